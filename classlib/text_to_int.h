// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

// Converts a text to a signed 32-bit integer the way the classic
// text-to-integer conversion does: optional leading blanks, one sign,
// a "$", "x", "X" or "0x" prefix for hexadecimal digits.  Digits are
// taken up to the first character that is not one; when the digits do
// not reach the end of the text the sign is dropped.  Anything else
// simply yields the value of the digits read so far, so "12abc" is 12
// and "abc" is 0.
qint32 textToInt(QStringView text);
