// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Once the application object exists: makes the system palette
// (system_colors.h) the application's, tells Qt the windows are light,
// and puts the palette back whenever something else replaces it while the
// program runs (KDE's platform theme does when the user picks another
// colour scheme).
void keepSystemPalette();
