// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

// The layout file gives colours by name and fonts by character height in
// pixels, as the classic toolkit does.  This builds the form with setupUi,
// reads the dynamic properties "color", "fontColor" and "fontHeight" of the
// form, as the layout sets them, and of every child, and applies them as
// palette roles and pixel-sized fonts.  Labels then grow where the font in
// use needs more room for their captions.
void applyDesignProperties(QWidget *form, const std::function<void()> &setupUi);
