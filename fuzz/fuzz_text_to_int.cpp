// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// textToInt against a model of its six rules, written from the rules alone.
#include "fuzz_input.h"
#include "text_to_int.h"

#include <QStringView>

#include <cstdint>
#include <string>
#include <utility>

namespace {

int digitOf(char16_t c, int base)
{
    const std::u16string_view digits = u"0123456789abcdef";
    const char16_t lower = c >= u'A' && c <= u'F' ? char16_t(c - u'A' + u'a') : c;
    // npos, past every base, gives -1 too.
    const std::size_t at = digits.find(lower);
    return std::cmp_less(at, base) ? int(at) : -1;
}

// The 32 bits of value, read as a signed integer.
std::int32_t asSigned32(std::int64_t value)
{
    value %= 0x100000000LL;
    if (value < 0)
        value += 0x100000000LL;
    return std::int32_t(value >= 0x80000000LL ? value - 0x100000000LL : value);
}

std::int32_t reference(std::u16string_view text)
{
    if (text.empty()) // rule 1
        return 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') // rule 2
        ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) // rule 3
        minus = text[i++] == u'-';
    int base = 10; // rule 4
    if (text.substr(i, 1) == u"$" || text.substr(i, 1) == u"x" || text.substr(i, 1) == u"X") {
        base = 16;
        i += 1;
    } else if (text.substr(i, 2) == u"0x" || text.substr(i, 2) == u"0X") {
        base = 16;
        i += 2;
    }
    const std::int64_t limit = base == 10 ? 214748364 : 268435455; // reading stops early past these
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitOf(text[i], base);
        if (digit < 0 || magnitude > limit)
            return asSigned32(magnitude); // rule 6, stopped early
        magnitude = magnitude * base + digit;
    }
    return asSigned32(minus ? -magnitude : magnitude); // rule 6, reached the end
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::u16string text = textFromBytes(data, size);
    const std::int32_t expected = reference(text);
    const qint32 actual = textToInt(QStringView(text.data(), qsizetype(text.size())));
    if (actual != expected) {
        mismatch("textToInt of" + codeUnits(text) + " gave " + std::to_string(actual)
                 + ", expected " + std::to_string(expected));
    }
    return 0;
}
