// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "painters.h"

#include "factorial3.h"
#include "row_painter.h"

RowTable emblemRowTable;

namespace {

// After the first pass the emblem's rows are visited in pairs y and
// 90 - y, meeting at the middle row 45.
constexpr int emblemMirror = emblemHeight + 1;
constexpr int emblemMiddle = emblemMirror / 2;

// Odd pairs, the middle row, then even pairs: the odd rows, the middle
// one among them, take one byte and the even rows the other.
void paintPairedPass(Canvas &canvas, RowTable &table, PassRows rows, ColorByte oddByte, ColorByte evenByte)
{
    const RowSweep oddPairs{.first = 1, .last = emblemMiddle - 2, .step = 2, .mirror = emblemMirror};
    const RowSweep middle{.first = emblemMiddle, .last = emblemMiddle};
    const RowSweep evenPairs{.first = 2, .last = emblemMiddle - 1, .step = 2, .mirror = emblemMirror};

    table.assign(rows);
    paintRows(canvas, table, oddPairs, emblemWidth, PassMix::Add, oddByte);
    paintRows(canvas, table, middle, emblemWidth, PassMix::Add, oddByte);
    paintRows(canvas, table, evenPairs, emblemWidth, PassMix::Add, evenByte);
}

} // namespace

void paintEmblemPasses(Canvas &canvas, RowTable &table, const EmblemPasses &passes)
{
    table.assign(passes[0]);
    paintRows(canvas, table, {.first = 1, .last = emblemHeight}, emblemWidth, PassMix::Write, BlueByte);
    paintPairedPass(canvas, table, passes[1], RedByte, GreenByte);
    paintPairedPass(canvas, table, passes[2], GreenByte, RedByte);
}

void paintPortraitPasses(Canvas &canvas, RowTable &table, const PortraitPasses &passes)
{
    const RowSweep allRows{.first = 1, .last = portraitHeight};

    table.assign(passes[0]);
    paintRows(canvas, table, allRows, portraitWidth, PassMix::Write, BlueByte);
    table.assign(passes[1]);
    paintRows(canvas, table, allRows, portraitWidth, PassMix::Add, GreenByte);
}

void PaintEmblem()
{
    paintEmblemPasses(*Form1->Image2->canvas(), emblemRowTable, emblemRows);
}

void TForm1::reclama2()
{
    // A table of its own for this call, released however the call ends.
    RowTable table;
    paintPortraitPasses(*Image1->canvas(), table, portraitRows);
}
