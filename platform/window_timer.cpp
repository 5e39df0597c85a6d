// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_timer.h"

#include <QTimerEvent>

#include <algorithm>

WindowTimer::WindowTimer(QObject *parent)
    : QObject(parent)
{
}

WindowTimer::~WindowTimer()
{
    stop();
}

void WindowTimer::setInterval(int msec)
{
    m_interval = msec;
    // A running timer is restarted, so the new interval counts from now; a stopped one only
    // remembers it.
    if (isActive()) {
        stopSystemTimer();
        startSystemTimer();
    }
}

int WindowTimer::tickInterval() const
{
    return std::max(m_interval, minimumInterval);
}

void WindowTimer::start()
{
    // Ending the running system timer first keeps a repeated start from leaving two behind.
    stop();
    startSystemTimer();
}

void WindowTimer::stop()
{
    if (isActive())
        stopSystemTimer();
}

void WindowTimer::timerEvent(QTimerEvent *event)
{
    // Ids other than the timer's own go to the base class.
    if (event->timerId() == m_timerId)
        emit timeout();
    else
        QObject::timerEvent(event);
}
