// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colors.h"

#include <cstdint>

class Canvas;
class RowTable;

// The colour byte a pass fills, as the factor its values are scaled by.
enum ColorByte : TColor { BlueByte = 0x10000, GreenByte = 0x100, RedByte = 1 };

// The first pass over a picture writes its pixels outright; later passes
// read each pixel and write back the sum, each filling a byte of its own.
enum class PassMix : std::uint8_t { Write, Add };

// Rows first, first + step, ... up to last.  With a mirror, each row y is
// painted together with row mirror - y, one pixel of each in turn.
struct RowSweep
{
    int first;
    int last;
    int step = 1;
    int mirror = 0;
};

// Paints pixels 1..width of the swept rows of the table at their own
// coordinates, so canvas column 0 and row 0 are never painted.
void paintRows(Canvas &canvas, RowTable &table, RowSweep rows, int width, PassMix mix, ColorByte byte);
