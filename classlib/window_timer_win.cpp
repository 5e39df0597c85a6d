// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_timer.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimerEvent>

#include <windows.h>

// Qt serves every timer of 20 ms or less with a multimedia timer of 1 ms
// resolution, which keeps the whole system's clock ticking at 1 ms.  A
// thread timer of the window manager's own, dispatched by Qt's event loop
// as any other message, ticks on the system's clock as it is.
namespace {

QHash<UINT_PTR, WindowTimer *> &runningTimers()
{
    static QHash<UINT_PTR, WindowTimer *> timers;
    return timers;
}

void CALLBACK deliverTick(HWND, UINT, UINT_PTR id, DWORD)
{
    if (WindowTimer *timer = runningTimers().value(id)) {
        QTimerEvent event(static_cast<int>(id));
        QCoreApplication::sendEvent(timer, &event);
    }
}

} // namespace

void WindowTimer::startSystemTimer()
{
    const UINT_PTR id = SetTimer(nullptr, 0, UINT(tickInterval()), deliverTick);
    runningTimers().insert(id, this);
    m_timerId = int(id);
}

void WindowTimer::stopSystemTimer()
{
    const auto id = UINT_PTR(m_timerId);
    KillTimer(nullptr, id);
    runningTimers().remove(id);
    m_timerId = 0;
}
