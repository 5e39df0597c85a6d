// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

// How one letter box of the advertisement moves.  Up to its switch point
// it follows the spiral at its phase (the tick minus its offset); after
// that it runs straight along x = 0 to its home.  It is only moved on
// ticks where its move condition holds, which keeps it at home once the
// return path has gone past.
struct LetterPath
{
    int phaseOffset;
    int switchPoint;
    int (*returnPath)(int n);
    bool (*moves)(int n, int y);
};

// Edit4 to Edit10, top to bottom.
extern const std::array<LetterPath, 7> letterPaths;
