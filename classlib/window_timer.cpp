// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_timer.h"

#include <QEvent>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>

// Passes system timer events on as timeout(), except between the window's Show and its next Paint.
// The filter installed on the parent's window keeps the flag that timerEvent() tests; a parent
// that is no widget gets no filter here.
WindowTimer::WindowTimer(QObject *parent)
    : QObject(parent)
{
    if (auto *owner = qobject_cast<QWidget *>(parent))
        owner->window()->installEventFilter(this);
}

WindowTimer::~WindowTimer()
{
    stop();
}

void WindowTimer::setInterval(int msec)
{
    m_interval = msec;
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
    // A second start() replaces the running timer, so two never tick at once.
    stop();
    startSystemTimer();
}

void WindowTimer::stop()
{
    if (isActive())
        stopSystemTimer();
}

bool WindowTimer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        m_awaitingPaint = true;
    else if (event->type() == QEvent::Paint)
        m_awaitingPaint = false;
    // The base filter returns false, so the window still gets its events.
    return QObject::eventFilter(watched, event);
}

void WindowTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId)
        QObject::timerEvent(event);
    else if (!m_awaitingPaint)
        emit timeout();
}
