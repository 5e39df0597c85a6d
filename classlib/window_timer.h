// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

// The form's timer, as the window timers of the system the form was
// designed on: ticks come through the thread's event loop every interval
// milliseconds, but never more often than every minimumInterval, however
// short the interval asked for.  interval() keeps what was asked.  A tick
// waits behind its window's paint, as a timer message waits behind a paint
// message: from the moment the window shows until it has painted, ticks
// are dropped.
class WindowTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int minimumInterval = 10;

    explicit WindowTimer(QObject *parent = nullptr);
    ~WindowTimer() override;

    int interval() const { return m_interval; }
    // A running timer starts counting its new interval afresh.
    void setInterval(int msec);
    // The interval the ticks come at: the asked one, raised to the floor.
    int tickInterval() const;

    bool isActive() const { return m_timerId != 0; }
    int timerId() const { return m_timerId; }
    void start();
    void stop();

signals:
    void timeout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // The system's side, one file per system: a timer that sends this
    // object a QTimerEvent with m_timerId every tickInterval().
    void startSystemTimer();
    void stopSystemTimer();

    int m_interval = 1000;
    int m_timerId = 0;
    bool m_awaitingPaint = false;
};
