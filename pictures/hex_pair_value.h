// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The value of pixel x (counted from 1) of a pixel row: the pair of digits
// at characters 2x-1 and 2x, read as "$" plus the pair in the work text.
// A bad digit ends the number, so "G5" is 0 and "5G" is 5.
qint32 HexPairValue(QStringView row, int x, QString &work);
