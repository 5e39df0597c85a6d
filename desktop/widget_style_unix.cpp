// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widget_style.h"

// Qt's own style, built into it: the same on every desktop, and its
// fields leave the designed 33 x 21 room for four digits.
const char *systemStyleName()
{
    return "Fusion";
}
