// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzz_input.h"

#include <array>
#include <cstdio>
#include <cstdlib>

// Supplies what the fuzz targets share: text made from raw bytes, one code unit for each byte, a
// hexadecimal dump of such text, and the abort that ends a run.
std::u16string textFromBytes(const std::uint8_t *data, std::size_t size)
{
    static constexpr std::array<char16_t, 8> highBytes = {0x01, 0x04, 0x06, 0x09, 0x20, 0x30, 0xD8, 0xFF};
    std::u16string text(size, u'\0');
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        // Byte 0xE5 picks entry 6, 0xD8, and low byte 0x35, giving 0xD835.
        text[i] = b < 0x80 ? char16_t(b) : char16_t(highBytes[(b >> 4) & 7] << 8 | (0x30 + (b & 0x0F)));
    }
    return text;
}

std::string codeUnits(std::u16string_view text)
{
    std::string units;
    for (const char16_t unit : text) {
        // A space, four digits and the terminator take six bytes.
        char hex[8];
        std::snprintf(hex, sizeof hex, " %04X", unsigned(unit));
        units += hex;
    }
    return units;
}

void mismatch(const std::string &what)
{
    std::fprintf(stderr, "MISMATCH: %s\n", what.c_str());
    std::abort();
}
