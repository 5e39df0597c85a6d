// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "row_painter.h"

#include "canvas.h"
#include "row_table.h"

namespace {

void paintPixel(Canvas &canvas, RowTable &table, int x, int y, PassMix mix, ColorByte byte)
{
    const TColor value = TColor(table.value(x, y)) * byte;
    // Adding equals setting the byte only while that byte is still 0; a second Add into it could
    // carry into the next byte.
    canvas.setPixel(x, y, mix == PassMix::Add ? canvas.pixel(x, y) + value : value);
}

} // namespace

void paintRows(Canvas &canvas, RowTable &table, RowSweep rows, int width, PassMix mix, ColorByte byte)
{
    for (int y = rows.first; y <= rows.last; y += rows.step) {
        for (int x = 1; x <= width; ++x) {
            paintPixel(canvas, table, x, y, mix, byte);
            // Mirror 0 means no partner row; with mirror 90, row 1 is paired with row 89.
            if (rows.mirror)
                paintPixel(canvas, table, x, rows.mirror - y, mix, byte);
        }
    }
}
