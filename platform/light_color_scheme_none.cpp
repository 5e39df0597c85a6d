// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "light_color_scheme.h"

// Qt before 6.8 takes no colour scheme from the program.
void requestLightColorScheme() {}
