// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "system_colors.h"

#include <QColor>
#include <QString>

// A colour as the classic toolkit stores it: 0x00BBGGRR, red in the low
// byte.  Values with the high byte 0xFF name a system colour by its index.
using TColor = quint32;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clSkyBlue = 0xF0CAA6;

constexpr TColor systemColor(SystemColor color)
{
    return 0xFF000000u | TColor(color);
}

constexpr TColor clBtnFace = systemColor(SystemColor::BtnFace);
constexpr TColor clWindow = systemColor(SystemColor::Window);
constexpr TColor clWindowText = systemColor(SystemColor::WindowText);
constexpr TColor clActiveCaption = systemColor(SystemColor::ActiveCaption);

constexpr int redByte(TColor color) { return int(color & 0xFF); }
constexpr int greenByte(TColor color) { return int((color >> 8) & 0xFF); }
constexpr int blueByte(TColor color) { return int((color >> 16) & 0xFF); }

// Gives system colours their shades from the system colour table.
QColor colorToQColor(TColor color);
TColor colorFromQColor(const QColor &color);

// Looks up a colour by its constant's name ("clAqua"); unknown names give clBlack.
TColor colorFromName(QStringView name);
