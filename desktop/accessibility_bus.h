// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Lets a screen reader started after the program find its window: Qt is to
// register the window with the accessibility bus whenever the bus comes up
// or is turned on.  Called before the QApplication is made.  Qt 6.4 looks at
// the bus's IsEnabled only when the bus appears, and is told to register
// whenever the bus is there (accessibility_bus_unix.cpp); Qt 6.8 follows
// IsEnabled itself, and Windows has no such bus (accessibility_bus_win.cpp).
// GTK, which Qt's gtk3 theme starts, is told to leave the windows to Qt.
void followAccessibilityBus();
