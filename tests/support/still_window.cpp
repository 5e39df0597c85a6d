// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "still_window.h"

#include "factorial3.h"
#include "window_timer.h"

#include <QTest>

bool openStillWindow()
{
    initializeWindowUnit();
    // Stopped before the wait below runs the event loop, where a first tick could otherwise slip
    // in.
    Form1->Timer1->stop();
    Form1->show();
    return QTest::qWaitForWindowExposed(Form1);
}
