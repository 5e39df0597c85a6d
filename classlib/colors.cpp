// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "colors.h"

#include <array>
#include <utility>

QColor colorToQColor(TColor color)
{
    // The high byte must be exactly 0xFF; any other value there is ignored and the low three bytes
    // are read as a plain colour.
    if ((color & 0xFF000000u) == 0xFF000000u)
        return systemColorShade(SystemColor(color & 0xFF));
    return QColor(redByte(color), greenByte(color), blueByte(color));
}

// Alpha is dropped and the high byte stays 0, so a system colour converted to QColor and back
// becomes a fixed shade: QColor(166, 202, 240) gives 0xF0CAA6.
TColor colorFromQColor(const QColor &color)
{
    const QRgb rgb = color.rgb();
    return TColor(qBlue(rgb)) << 16 | TColor(qGreen(rgb)) << 8 | TColor(qRed(rgb));
}

TColor colorFromName(QStringView name)
{
    // A constant added to colors.h is found by name only once it is listed here too.
    static constexpr std::array<std::pair<const char16_t *, TColor>, 11> colors{{
        {u"clBlack", clBlack},
        {u"clWhite", clWhite},
        {u"clRed", clRed},
        {u"clLime", clLime},
        {u"clYellow", clYellow},
        {u"clAqua", clAqua},
        {u"clSkyBlue", clSkyBlue},
        {u"clBtnFace", clBtnFace},
        {u"clWindow", clWindow},
        {u"clWindowText", clWindowText},
        {u"clActiveCaption", clActiveCaption},
    }};
    for (const auto &[colorName, color] : colors) {
        // The comparison is exact and case-sensitive, so "claqua" falls through to clBlack.
        if (name == QStringView(colorName))
            return color;
    }
    return clBlack;
}
