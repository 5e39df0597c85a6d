// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Tells Qt that the program's windows are light, whatever the desktop's
// colour scheme, so that what Qt draws itself (a Windows 11 title bar,
// a style's dark-mode shades) is light too.  Qt 6.8 can be told; before
// it there is nothing to tell.
void requestLightColorScheme();
