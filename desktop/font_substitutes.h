// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The form asks for "MS Sans Serif", a bitmap face that Qt does not draw.
// Where no scalable face of that name is found, one with Cyrillic glyphs
// and similar widths stands in, so captions fit their labels: on Linux a
// common sans-serif face (font_substitutes_unix.cpp), on Windows the
// TrueType faces Windows itself puts in its place (font_substitutes_win.cpp).
void installFontSubstitutes();
