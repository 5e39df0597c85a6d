// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "avx2_blocks.h"

#include <immintrin.h>

#include <array>
#include <bit>

// A block is four groups, two in each 128-bit half of a register, one group
// in each 64-bit lane, in the order they stand in the string. Each half is
// read from the 16 bytes that end with its second group.
namespace {

#define AVX2 __attribute__((target("avx2")))

template <int Width>
struct Block {
    static constexpr int pad = 8 - Width;         // zeros in front of a group in its lane
    static constexpr int lead = 16 - 2 * Width;   // bytes of a half in front of its groups
    static constexpr std::uint64_t base = Width == 6 ? 1000000 : 10000000;

    // Product / base as ((product >> Width) * magic) >> shift, exact for
    // every product of the allowed terms, so that one 32 x 32-bit multiply
    // divides by the odd part 5^Width of the base.
    static constexpr std::uint64_t odd = base >> Width;
    static constexpr int valueBits = std::bit_width((base * avx2MaxTerm - 1) >> Width);
    static constexpr int shift = valueBits + std::bit_width(odd);
    static constexpr std::uint64_t magic = ((std::uint64_t(1) << shift) + odd - 1) / odd;
    static_assert(magic < (std::uint64_t(1) << 32)
                  && magic * odd - (std::uint64_t(1) << shift) <= (std::uint64_t(1) << (shift - valueBits)));

    // Byte moves that spread a half's two groups into padded lanes, and back.
    static constexpr auto spread = [] {
        std::array<char, 32> control{};
        for (int b = 0; b < 32; ++b) {
            const int k = b % 8;
            control[b] = char(k < pad ? 0x80 : lead + b % 16 / 8 * Width + k - pad);
        }
        return control;
    }();
    static constexpr auto gather = [] {
        std::array<char, 32> control{};
        for (int b = 0; b < 32; ++b) {
            const int i = b % 16 - lead;
            control[b] = char(i < 0 ? 0x80 : i / Width * 8 + pad + i % Width);
        }
        return control;
    }();
};

AVX2 __m256i load(const std::array<char, 32> &bytes)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes.data()));
}

// The four group values in their lanes, each as two four-digit halves: the
// leading half in the low 32 bits, the trailing one in the high 32 bits.
template <int Width>
AVX2 __m256i readBlock(const char *end)
{
    using B = Block<Width>;
    const __m256i text = _mm256_loadu2_m128i(reinterpret_cast<const __m128i *>(end - 16),
                                             reinterpret_cast<const __m128i *>(end - 2 * Width - 16));
    const __m256i digits = _mm256_shuffle_epi8(_mm256_sub_epi8(text, _mm256_set1_epi8('0')), load(B::spread));
    const __m256i pairs = _mm256_maddubs_epi16(digits, _mm256_set1_epi16(0x010A));
    return _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00010064));
}

// Writes the four groups (each below the base) so that they end at out:
// split into four-digit halves, then two-digit pairs, then digits, each by a
// multiply-high by the reciprocal.
template <int Width>
AVX2 void writeBlock(char *out, __m256i groups)
{
    const __m256i high = _mm256_srli_epi64(_mm256_mul_epu32(groups, _mm256_set1_epi32(int(0xD1B71759))), 45);
    const __m256i low = _mm256_sub_epi64(groups, _mm256_mul_epu32(high, _mm256_set1_epi64x(10000)));
    const __m256i quads = _mm256_add_epi64(high, _mm256_slli_epi64(low, 32));
    const __m256i hundreds = _mm256_srli_epi16(_mm256_mulhi_epu16(quads, _mm256_set1_epi16(5243)), 3);
    const __m256i rest = _mm256_sub_epi32(quads, _mm256_mullo_epi16(hundreds, _mm256_set1_epi16(100)));
    const __m256i pairs = _mm256_add_epi32(hundreds, _mm256_slli_epi32(rest, 16));
    // The tens in the low byte of each pair, the units in the high byte.
    const __m256i tens = _mm256_mulhi_epu16(pairs, _mm256_set1_epi16(6554));
    const __m256i digits = _mm256_sub_epi16(_mm256_slli_epi16(pairs, 8), _mm256_mullo_epi16(tens, _mm256_set1_epi16(2559)));
    const __m256i text = _mm256_shuffle_epi8(_mm256_add_epi8(digits, _mm256_set1_epi8('0')), load(Block<Width>::gather));
    // The right half first: the left half's store covers the bytes in front of it.
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out - 16), _mm256_extracti128_si256(text, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out - 2 * Width - 16), _mm256_castsi256_si128(text));
}

// Lets the groups that reached the base wrap below it and carry one into the
// group on their left, and returns the one the leftmost carries out. Needed
// about once in a few thousand groups.
template <int Width>
AVX2 std::uint64_t wrapGroups(__m256i &groups)
{
    alignas(32) std::uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i *>(lanes), groups);
    std::uint64_t wrap = 0;
    for (int k = 3; k >= 0; --k) {
        lanes[k] += wrap;
        wrap = lanes[k] >= Block<Width>::base;
        lanes[k] -= wrap * Block<Width>::base;
    }
    groups = _mm256_load_si256(reinterpret_cast<const __m256i *>(lanes));
    return wrap;
}

// The groups of a block with the carries settled, and the carry out of the
// block in lane 3 of carry, which on entry holds the carry into the block.
template <int Width>
AVX2 __m256i settleBlock(const char *end, __m256i term, __m256i termTimes10000, __m256i &carry)
{
    using B = Block<Width>;
    const __m256i halves = readBlock<Width>(end);
    const __m256i product = _mm256_add_epi64(_mm256_mul_epu32(halves, termTimes10000),
                                             _mm256_mul_epu32(_mm256_srli_epi64(halves, 32), term));
    const __m256i quotient = _mm256_srli_epi64(
        _mm256_mul_epu32(_mm256_srli_epi64(product, Width), _mm256_set1_epi64x(B::magic)), B::shift);
    // Each group gets the quotient of the group on its right; the rightmost
    // gets the block's carry, and the leftmost's goes on.
    const __m256i fromRight = _mm256_permute4x64_epi64(quotient, _MM_SHUFFLE(0, 3, 2, 1));
    __m256i groups = _mm256_add_epi64(_mm256_sub_epi64(product, _mm256_mul_epu32(quotient, _mm256_set1_epi64x(B::base))),
                                      _mm256_blend_epi32(fromRight, carry, 0xC0));
    carry = fromRight;
    const __m256i wraps = _mm256_cmpgt_epi64(groups, _mm256_set1_epi64x(B::base - 1));
    if (!_mm256_testz_si256(wraps, wraps))
        carry = _mm256_add_epi64(carry, _mm256_set_epi64x(std::int64_t(wrapGroups<Width>(groups)), 0, 0, 0));
    return groups;
}

// Settles a run of blocks into a row first and writes them out after, which
// keeps each loop short enough for the processor to overlap many blocks.
template <int Width>
AVX2 GroupPass multiplyBlocks(const char *first, GroupPass pass, std::uint64_t term)
{
    constexpr int rowBlocks = 64;
    const __m256i factor = _mm256_set1_epi64x(std::int64_t(term));
    const __m256i leadingFactor = _mm256_set1_epi64x(std::int64_t(term * 10000));
    __m256i carry = _mm256_set_epi64x(std::int64_t(pass.carry), 0, 0, 0);
    __m256i row[rowBlocks];
    while (pass.end - first >= 2 * Width + 16) {
        int count = 0;
        for (; count < rowBlocks && pass.end - first >= 2 * Width + 16; ++count, pass.end -= 4 * Width)
            row[count] = settleBlock<Width>(pass.end, factor, leadingFactor, carry);
        for (int k = 0; k < count; ++k, pass.out -= 4 * Width)
            writeBlock<Width>(pass.out, row[k]);
    }
    pass.carry = std::uint64_t(_mm256_extract_epi64(carry, 3));
    return pass;
}

} // namespace

bool avx2BlocksRun()
{
    return __builtin_cpu_supports("avx2");
}

GroupPass multiplyBlocksAvx2(const char *first, GroupPass pass, std::uint64_t term, int width)
{
    return width == 6 ? multiplyBlocks<6>(first, pass, term) : multiplyBlocks<7>(first, pass, term);
}
