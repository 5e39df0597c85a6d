// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The layout file gives colours by name and fonts by character height in
// pixels, as the classic toolkit does.  These read the dynamic properties
// "color", "fontColor" and "fontHeight" of the form and of every child
// and apply them as palette roles and pixel-sized fonts.  Labels then grow
// where the font in use needs more room for their captions.
void applyDesignProperties(QWidget *form);

// The form asks for "MS Sans Serif", a bitmap face that Qt does not draw.
// Where no scalable face of that name is found, one with Cyrillic glyphs
// and similar widths stands in, so captions fit their labels: on Linux a
// common sans-serif face (design_properties_unix.cpp), on Windows the
// TrueType faces Windows itself puts in its place (design_properties_win.cpp).
void installFontSubstitutes();
