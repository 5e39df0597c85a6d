// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "painters.h"

#include "factorial3.h"
#include "row_painter.h"

RowTable EmblemRowTable;

namespace {

// After the first pass the emblem's rows are visited in pairs y and
// 90 - y, meeting at the middle row 45.
constexpr int EmblemMirror = EmblemHeight + 1;
constexpr int EmblemMiddle = EmblemMirror / 2;

// Odd pairs, the middle row, then even pairs: the odd rows, the middle
// one among them, take one byte and the even rows the other.
void paintPairedPass(Canvas &canvas, RowTable &table, PassRows rows, ColorByte oddByte, ColorByte evenByte)
{
    const RowSweep oddPairs{.first = 1, .last = EmblemMiddle - 2, .step = 2, .mirror = EmblemMirror};
    const RowSweep middle{.first = EmblemMiddle, .last = EmblemMiddle};
    const RowSweep evenPairs{.first = 2, .last = EmblemMiddle - 1, .step = 2, .mirror = EmblemMirror};

    table.assign(rows);
    PaintRows(canvas, table, oddPairs, EmblemWidth, PassMix::Add, oddByte);
    PaintRows(canvas, table, middle, EmblemWidth, PassMix::Add, oddByte);
    PaintRows(canvas, table, evenPairs, EmblemWidth, PassMix::Add, evenByte);
}

} // namespace

void PaintEmblemPasses(Canvas &canvas, RowTable &table, const EmblemPasses &passes)
{
    table.assign(passes[0]);
    PaintRows(canvas, table, {.first = 1, .last = EmblemHeight}, EmblemWidth, PassMix::Write, BlueByte);
    paintPairedPass(canvas, table, passes[1], RedByte, GreenByte);
    paintPairedPass(canvas, table, passes[2], GreenByte, RedByte);
}

void PaintPortraitPasses(Canvas &canvas, RowTable &table, const PortraitPasses &passes)
{
    const RowSweep allRows{.first = 1, .last = PortraitHeight};

    table.assign(passes[0]);
    PaintRows(canvas, table, allRows, PortraitWidth, PassMix::Write, BlueByte);
    table.assign(passes[1]);
    PaintRows(canvas, table, allRows, PortraitWidth, PassMix::Add, GreenByte);
}

void PaintEmblem()
{
    PaintEmblemPasses(*Form1->Image2->canvas(), EmblemRowTable, EmblemRows);
}

void TForm1::reclama2()
{
    // A table of its own for this call, released however the call ends.
    RowTable table;
    PaintPortraitPasses(*Image1->canvas(), table, PortraitRows);
}
