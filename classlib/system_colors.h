// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>

// The system colours of the classic toolkit, by their Windows index
// (COLOR_BTNFACE is 15, and so on).  The form is designed in Windows'
// classic light shades, and it keeps them on every desktop, whatever the
// desktop's colour scheme says: a dark scheme would put white text on the
// form's aqua and yellow bands.
enum class SystemColor : quint8 {
    ActiveCaption = 2,
    Window = 5,
    WindowText = 8,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    BtnHighlight = 20,
    DkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBk = 24,
    HotLight = 26,
};

QColor systemColorShade(SystemColor color);

// The palette the controls draw with, made of the same shades, with every
// role of every group set, so that nothing of a platform theme's palette
// shows through.
QPalette systemPalette();
