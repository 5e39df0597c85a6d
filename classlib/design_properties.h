// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// The layout file gives colours by name and fonts by character height in
// pixels, as the classic toolkit does.  These read the dynamic properties
// "color", "fontColor" and "fontHeight" of the form and of every child
// and apply them as palette roles and pixel-sized fonts.  Labels then grow
// where the font in use needs more room for their captions.
void ApplyDesignProperties(QWidget *form);
