#ifndef DIGIT_GROUPS_H
#define DIGIT_GROUPS_H

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// Reading and writing decimal digit groups of up to eight characters without
// a loop over the characters.
namespace DigitGroups {

static_assert(std::endian::native == std::endian::little,
              "groups are read with the first character in the lowest byte");

// Value of the count (1 to 8) digits that end at end. The eight bytes in front
// of end must be readable and be digits.
inline std::uint32_t readBefore(const char *end, int count)
{
    std::uint64_t chunk;
    std::memcpy(&chunk, end - 8, 8);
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

inline constexpr auto digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = char('0' + i / 10);
        pairs[2 * i + 1] = char('0' + i % 10);
    }
    return pairs;
}();

inline void writePair(char *to, std::uint32_t value)
{
    std::memcpy(to, digitPairs.data() + 2 * value, 2);
}

// Writes value (below 10^Width) as exactly Width digits ending at end.
template <int Width>
inline void writePadded(char *end, std::uint32_t value)
{
    static_assert(Width == 6 || Width == 7);
    const std::uint32_t high = value / 10000;
    const std::uint32_t low = value % 10000;
    writePair(end - 4, low / 100);
    writePair(end - 2, low % 100);
    if constexpr (Width == 7) {
        end[-7] = char('0' + high / 100);
        writePair(end - 6, high % 100);
    } else {
        writePair(end - 6, high);
    }
}

// Writes value without leading zeros so that it ends at end; returns its
// first character.
inline char *writeUnpadded(char *end, std::uint64_t value)
{
    for (; value >= 100; value /= 100) {
        end -= 2;
        writePair(end, std::uint32_t(value % 100));
    }
    if (value >= 10) {
        end -= 2;
        writePair(end, std::uint32_t(value));
    } else {
        *--end = char('0' + value);
    }
    return end;
}

} // namespace DigitGroups

#endif // DIGIT_GROUPS_H
