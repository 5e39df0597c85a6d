// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_to_int.h"

#include <utility>

namespace {

// Reads a number from left to right: textToInt() passes blanks and a sign, isHexPrefix() moves the
// same position past a prefix and so settles the base, and digitValue() gives each further
// character's value, or -1 to end the reading.
int digitValue(QChar c, quint32 base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    return std::cmp_less(value, base) ? value : -1;
}

bool isHexPrefix(QStringView text, qsizetype &pos)
{
    if (pos >= text.size())
        return false;
    const QChar c = text[pos];
    if (c == u'$' || c == u'x' || c == u'X') {
        ++pos;
        return true;
    }
    // A lone "0" is left as a digit, so "012" is read in decimal as 12.
    if (c == u'0' && pos + 1 < text.size() && (text[pos + 1] == u'x' || text[pos + 1] == u'X')) {
        pos += 2;
        return true;
    }
    return false;
}

} // namespace

qint32 textToInt(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == u'-' || text[pos] == u'+')) {
        negative = text[pos] == u'-';
        ++pos;
    }

    const bool hex = isHexPrefix(text, pos);
    const quint32 base = hex ? 16 : 10;
    // Past this magnitude one more digit could overflow 32 bits.
    const quint32 limit = hex ? 268435455u : 214748364u;

    quint32 magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = digitValue(text[pos], base);
        // The limit is tested before multiplying: 214748364 still takes a 9, as 2147483649 fits 32
        // unsigned bits, but no digit after that.
        if (digit < 0 || magnitude > limit)
            return qint32(magnitude);
        magnitude = magnitude * base + quint32(digit);
    }
    // Unsigned negation wraps, so "-2147483648" gives the lowest qint32 without signed overflow.
    return qint32(negative ? 0u - magnitude : magnitude);
}
