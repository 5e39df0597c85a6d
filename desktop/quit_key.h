// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The desktop's quit key closes the window, as Alt+F4 does: Ctrl+Q on
// GNOME and KDE.  Windows has no such key; Alt+F4 stays its way.
void letQuitKeyClose(QWidget *window);
