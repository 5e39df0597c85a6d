// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <cstring>

// Reading and writing decimal digit groups of up to eight characters without
// a loop over the characters.
namespace DigitGroups {

// The eight characters at bytes as one number with the first character in
// the lowest byte, whatever the byte order; compilers make it a single load
// (with a byte swap on big-endian processors).
inline std::uint64_t readLittleEndian(const char *bytes)
{
    unsigned char b[8];
    std::memcpy(b, bytes, 8);
    return std::uint64_t(b[0]) | std::uint64_t(b[1]) << 8 | std::uint64_t(b[2]) << 16 | std::uint64_t(b[3]) << 24
           | std::uint64_t(b[4]) << 32 | std::uint64_t(b[5]) << 40 | std::uint64_t(b[6]) << 48
           | std::uint64_t(b[7]) << 56;
}

// Value of the count (1 to 8) digits that end at end. The eight bytes in front
// of end must be readable and be digits.
inline std::uint32_t readBefore(const char *end, int count)
{
    std::uint64_t chunk = readLittleEndian(end - 8);
    // Digit values, with the bytes in front of the group cleared to zero.
    chunk = (chunk - 0x3030303030303030) & (~std::uint64_t(0) << (8 * (8 - count)));
    // Two-digit values in bytes 0, 2, 4 and 6, then combined into one value.
    chunk = chunk * 10 + (chunk >> 8);
    constexpr std::uint64_t pairMask = 0x000000FF000000FF;
    constexpr std::uint64_t outerScale = 100 + (1000000ULL << 32);
    constexpr std::uint64_t innerScale = 1 + (10000ULL << 32);
    return std::uint32_t(((chunk & pairMask) * outerScale
                          + ((chunk >> 16) & pairMask) * innerScale) >> 32);
}

// Value of the count (1 to 8) digits that start at first, with nothing
// readable around them.
inline std::uint32_t readShort(const char *first, int count)
{
    char padded[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
    std::memcpy(padded + 8 - count, first, count);
    return readBefore(padded + 8, count);
}

// The four digits of every number below 10000.
alignas(64) inline constexpr auto digitQuads = [] {
    std::array<char, 4 * 10000> quads{};
    for (int i = 0; i < 10000; ++i) {
        quads[4 * i] = char('0' + i / 1000);
        quads[4 * i + 1] = char('0' + i / 100 % 10);
        quads[4 * i + 2] = char('0' + i / 10 % 10);
        quads[4 * i + 3] = char('0' + i % 10);
    }
    return quads;
}();

// Writes value (below 10^8) as eight digits ending at end. A group of fewer
// digits leaves zeros in front of it, which the next group written to its left
// overwrites.
inline void writeEight(char *end, std::uint32_t value)
{
    std::memcpy(end - 8, digitQuads.data() + 4 * (value / 10000), 4);
    std::memcpy(end - 4, digitQuads.data() + 4 * (value % 10000), 4);
}

// Writes value (below 10^8) without leading zeros so that it ends at end, and
// returns its first character. The eight characters in front of end are
// written in any case.
inline char *writeUnpadded(char *end, std::uint32_t value)
{
    writeEight(end, value);
    char *first = end - 8;
    while (first < end - 1 && *first == '0')
        ++first;
    return first;
}

} // namespace DigitGroups
