// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// HexPairValue against reading the two characters by hand.
//
// Input: two bytes choosing the pixel x, then the row text.
#include "fuzz_input.h"
#include "hex_pair_value.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace {

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// "$" and the pair: the first bad digit ends the number.
int reference(char16_t high, char16_t low)
{
    if (hexDigit(high) < 0)
        return 0;
    if (hexDigit(low) < 0)
        return hexDigit(high);
    return hexDigit(high) * 16 + hexDigit(low);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return 0;
    const std::u16string text = textFromBytes(data + 2, size - 2);
    // An allocation of exactly the row, so that any read outside it is caught.
    const std::vector<char16_t> row(text.begin(), text.end());
    const int pixels = int(row.size() / 2);
    const int x = 1 + (data[0] << 8 | data[1]) % pixels;
    const int expected = reference(row[2 * x - 2], row[2 * x - 1]);

    // Twice with the same work text, as a row table reuses it.
    QString work;
    for (int call = 0; call < 2; ++call) {
        const qint32 actual = HexPairValue(QStringView(row.data(), qsizetype(row.size())), x, work);
        if (actual != expected) {
            mismatch("HexPairValue of pixel " + std::to_string(x) + " in" + codeUnits(text) + " gave "
                     + std::to_string(actual) + ", expected " + std::to_string(expected));
        }
    }
    return 0;
}
