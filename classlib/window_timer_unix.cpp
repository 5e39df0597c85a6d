// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_timer.h"

// Qt's precise timers keep to the millisecond here and raise nothing in
// the system; the floor is all that makes them window timers.
void WindowTimer::startSystemTimer()
{
    m_timerId = startTimer(tickInterval(), Qt::PreciseTimer);
}

void WindowTimer::stopSystemTimer()
{
    killTimer(m_timerId);
    m_timerId = 0;
}
