// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widget_style.h"

// Windows' own controls, drawn through its visual styles on Windows 10 and
// 11 alike; Qt 6.8 would pick its windows11 style on Windows 11, whose
// fields have no room for four digits at the designed sizes.
const char *systemStyleName()
{
    return "windowsvista";
}
