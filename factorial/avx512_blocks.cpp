// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "avx512_blocks.h"

// GCC 12's AVX-512 intrinsics start from an undefined register, which its
// own uninitialized-use warnings flag.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#pragma GCC diagnostic pop

#include <array>
#include <bit>

// A block is eight groups, one in each 64-bit lane, in the order they stand
// in the string, read from and written to the 64 bytes that end with it.
// Every byte move is a single vpermb, and the digits of each two-digit pair
// come from a table.
namespace {

#define AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512ifma,avx512vnni")))

using Bytes = std::array<char, 64>;

template <int Width>
struct Block {
    static constexpr int pad = 8 - Width;          // zeros in front of a group in its lane
    static constexpr int lead = 64 - 8 * Width;    // bytes in front of the block
    static constexpr std::uint64_t base = Width == 6 ? 1000000 : 10000000;

    // Product / base as ((product >> Width) * magic) >> 52, exact for every
    // product of the allowed terms.
    static constexpr std::uint64_t odd = base >> Width;
    static constexpr int valueBits = std::bit_width((base * avx2MaxTerm - 1) >> Width);
    static constexpr std::uint64_t magic = ((std::uint64_t(1) << 52) + odd - 1) / odd;
    static_assert((magic * odd - (std::uint64_t(1) << 52)) << valueBits <= (std::uint64_t(1) << 52));

    // Each group's digits into its lane (the pad bytes get weight zero), and
    // the weights that make two-digit pairs of them.
    static constexpr Bytes spread = [] {
        Bytes control{};
        for (int b = 0; b < 64; ++b)
            control[b] = char(b % 8 < pad ? 0 : lead + b / 8 * Width + b % 8 - pad);
        return control;
    }();
    static constexpr Bytes weights = [] {
        Bytes control{};
        for (int b = 0; b < 64; ++b)
            control[b] = char(b % 8 < pad ? 0 : b % 2 == 0 ? 10 : 1);
        return control;
    }();
    // What the '0' of each character adds to a four-digit half: lead, trail.
    static constexpr std::uint32_t zeros(int half)
    {
        std::uint32_t sum = 0;
        for (int b = 4 * half; b < 4 * half + 4; ++b)
            sum += std::uint32_t(weights[b] * (b % 4 < 2 ? 100 : 1) * '0');
        return sum;
    }
    // Added to the halves to take those away again.
    static constexpr std::uint64_t unzero = std::uint64_t(0U - zeros(1)) << 32 | (0U - zeros(0));
    // Picks each character from the tens (below 64) or units (64 and up)
    // of the pairs: pair 3 - i / 2 of a lane holds its padded digits i, i + 1.
    static constexpr Bytes gather = [] {
        Bytes control{};
        for (int b = lead; b < 64; ++b) {
            const int lane = (b - lead) / Width;
            const int i = (b - lead) % Width + pad;
            control[b] = char(lane * 8 + 2 * (3 - i / 2) + (i % 2) * 64);
        }
        return control;
    }();
};

// The tens and the units digit of every pair value below 100, as characters.
alignas(64) constexpr auto pairDigits = [] {
    std::array<std::array<char, 128>, 2> table{};
    for (int v = 0; v < 128; ++v) {
        table[0][v] = char('0' + v / 10 % 10);
        table[1][v] = char('0' + v % 10);
    }
    return table;
}();

AVX512 __m512i load(const char *bytes)
{
    return _mm512_loadu_si512(bytes);
}

// The eight group values in their lanes, each as two four-digit halves: the
// leading half in the low 32 bits, the trailing one in the high 32 bits.
template <int Width>
AVX512 __m512i readBlock(const char *end)
{
    using B = Block<Width>;
    const __m512i text = _mm512_permutexvar_epi8(load(B::spread.data()), load(end - 64));
    const __m512i pairs = _mm512_maddubs_epi16(text, load(B::weights.data()));
    return _mm512_dpwssd_epi32(_mm512_set1_epi64(std::int64_t(B::unzero)), pairs, _mm512_set1_epi32(0x00010064));
}

// Writes the eight groups (each below the base) as the 8 * Width characters
// that end at out: split into four-digit halves and two-digit pairs by
// multiplying by reciprocals, then the pairs' digits from the tables.
template <int Width>
AVX512 void writeBlock(char *out, __m512i groups)
{
    // Leading half in the high 32 bits, trailing half in the low ones.
    const __m512i high = _mm512_srli_epi64(_mm512_mul_epu32(groups, _mm512_set1_epi32(int(0xD1B71759))), 45);
    const __m512i quads = _mm512_add_epi64(groups, _mm512_mul_epu32(high, _mm512_set1_epi64((1LL << 32) - 10000)));
    // Each half's last two digits in its low 16 bits, its first two above.
    const __m512i hundreds = _mm512_srli_epi16(_mm512_mulhi_epu16(quads, _mm512_set1_epi16(5243)), 3);
    const __m512i pairs = _mm512_add_epi32(quads, _mm512_mullo_epi32(hundreds, _mm512_set1_epi32(65536 - 100)));
    const __m512i tens = _mm512_permutex2var_epi8(load(pairDigits[0].data()), pairs, load(pairDigits[0].data() + 64));
    const __m512i units = _mm512_permutex2var_epi8(load(pairDigits[1].data()), pairs, load(pairDigits[1].data() + 64));
    _mm512_storeu_si512(out - 64, _mm512_permutex2var_epi8(tens, load(Block<Width>::gather.data()), units));
}

// Lets the groups that reached the base wrap below it and carry one into the
// group on their left, and returns the one the leftmost carries out.
template <int Width>
AVX512 std::uint64_t wrapGroups(__m512i &groups)
{
    alignas(64) std::uint64_t lanes[8];
    _mm512_store_si512(lanes, groups);
    std::uint64_t wrap = 0;
    for (int k = 7; k >= 0; --k) {
        lanes[k] += wrap;
        wrap = lanes[k] >= Block<Width>::base;
        lanes[k] -= wrap * Block<Width>::base;
    }
    groups = _mm512_load_si512(lanes);
    return wrap;
}

// Multiplies one block with the carry into it in lane 0 of carry, which
// then holds the carry out of it.
template <int Width>
AVX512 void multiplyBlock(const char *end, char *out, __m512i term, __m512i termTimes10000, __m512i &carry)
{
    using B = Block<Width>;
    const __m512i halves = readBlock<Width>(end);
    const __m512i product = _mm512_madd52lo_epu64(_mm512_mul_epu32(halves, termTimes10000),
                                                  _mm512_srli_epi64(halves, 32), term);
    const __m512i quotient = _mm512_madd52hi_epu64(_mm512_setzero_si512(), _mm512_srli_epi64(product, Width),
                                                   _mm512_set1_epi64(B::magic));
    // Each group gets the quotient of the group on its right, the rightmost
    // the carry into the block.
    __m512i groups = _mm512_add_epi64(_mm512_sub_epi64(product, _mm512_mul_epu32(quotient, _mm512_set1_epi64(B::base))),
                                      _mm512_alignr_epi64(carry, quotient, 1));
    carry = quotient;
    if (_mm512_cmpgt_epu64_mask(groups, _mm512_set1_epi64(B::base - 1)) != 0)
        carry = _mm512_add_epi64(carry, _mm512_maskz_set1_epi64(1, std::int64_t(wrapGroups<Width>(groups))));
    writeBlock<Width>(out, groups);
}

template <int Width>
AVX512 GroupPass multiplyBlocks(const char *first, GroupPass pass, std::uint64_t term)
{
    const __m512i factor = _mm512_set1_epi64(std::int64_t(term));
    const __m512i leadingFactor = _mm512_set1_epi64(std::int64_t(term * 10000));
    __m512i carry = _mm512_maskz_set1_epi64(1, std::int64_t(pass.carry));
    for (; pass.end - first >= 64; pass.end -= 8 * Width, pass.out -= 8 * Width)
        multiplyBlock<Width>(pass.end, pass.out, factor, leadingFactor, carry);
    pass.carry = std::uint64_t(_mm_cvtsi128_si64(_mm512_castsi512_si128(carry)));
    return pass;
}

} // namespace

bool avx512BlocksRun()
{
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512ifma")
        && __builtin_cpu_supports("avx512vnni");
}

GroupPass multiplyBlocksAvx512(const char *first, GroupPass pass, std::uint64_t term, int width)
{
    return width == 6 ? multiplyBlocks<6>(first, pass, term) : multiplyBlocks<7>(first, pass, term);
}
