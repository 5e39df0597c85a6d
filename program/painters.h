// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "picture_rows.h"
#include "row_table.h"

class Canvas;

// The emblem's row table.  PaintEmblem leaves the third pass in it until
// the window unit's shut-down releases it.
extern RowTable emblemRowTable;

// Paints the emblem into Image2 of Form1; start-up calls it once.
void PaintEmblem();

// The two painters' passes, over any rows of their pictures' sizes.
void paintEmblemPasses(Canvas &canvas, RowTable &table, const EmblemPasses &passes);
void paintPortraitPasses(Canvas &canvas, RowTable &table, const PortraitPasses &passes);
