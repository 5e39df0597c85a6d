// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel_reference.h"

#include <cstdint>
#include <vector>

namespace PanelReference {

namespace {

int digitValue(QChar c, int base)
{
    // 99 is beyond either base, so a character that is no digit ends as -1, as does a letter in
    // base 10: 'a' is 10, which is not below 10.
    int value = 99;
    if (c >= u'0' && c <= u'9')
        value = c.unicode() - '0';
    else if (c >= u'a' && c <= u'f')
        value = c.unicode() - 'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c.unicode() - 'A' + 10;
    return value < base ? value : -1;
}

} // namespace

qint32 textToInt(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';

    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        i += 1;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }

    // The largest values that may take another digit. The test comes before the multiplication, so
    // the result fits 32 unsigned bits: 214748364 * 10 + 9 = 2147483649, and 268435455 * 16 + 15 =
    // 4294967295.
    const std::uint32_t limit = base == 10 ? 214748364u : 268435455u;
    std::uint32_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0 || magnitude > limit)
            return qint32(magnitude); // stopped early: the sign is dropped
        magnitude = magnitude * std::uint32_t(base) + std::uint32_t(digit);
    }
    return qint32(negative ? 0u - magnitude : magnitude);
}

int stepFor(const QString &text)
{
    const qint32 value = textToInt(text);
    return value < 1 ? 1 : value > 1000 ? 1000 : value;
}

bool stepIsRewritten(const QString &text)
{
    return textToInt(text) > 1000;
}

int numberFor(const QString &text)
{
    const qint32 value = textToInt(text);
    // 2000 is the largest number computed; 2001 and above all give the marker 2001.
    return value < 1 ? 1 : value >= 2001 ? 2001 : value;
}

// The step must be at least 1, or the loop would not advance; stepFor() ensures that. The result
// refers into the hash, and a later call that inserts may move it, so copy it if it must last.
const QString &SteppedFactorials::digits(int n, int step)
{
    const std::pair key(n, step);
    const auto known = m_known.constFind(key);
    if (known != m_known.cend())
        return *known;

    // Little-endian limbs of nine decimal digits each.
    constexpr std::uint64_t limbBase = 1000000000;
    std::vector<std::uint64_t> limbs{1};
    for (int term = 1; term <= n; term += step) {
        std::uint64_t carry = 0;
        for (std::uint64_t &limb : limbs) {
            const std::uint64_t product = limb * std::uint64_t(term) + carry;
            limb = product % limbBase;
            carry = product / limbBase;
        }
        // The carry stays below the term, so one new limb is enough to hold it.
        if (carry > 0)
            limbs.push_back(carry);
    }

    QString text = QString::number(limbs.back());
    // Limbs below the top one need their leading zeros: 21! ends in the limbs 51, 90942171 and
    // 709440000, and the middle one must print as 090942171.
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb)
        text += QStringLiteral("%1").arg(*limb, 9, 10, QChar(u'0'));
    return *m_known.insert(key, text);
}

} // namespace PanelReference
