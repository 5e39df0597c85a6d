// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "group_passes.h"
#include "vector_groups.h"

#include <immintrin.h>

// Four groups at a time, one in each lane of a register of doubles. A group
// times the factor stays below 2^53 and so is exact; the quotient by the base
// comes from multiplying by its reciprocal, with half a unit of 1 / base added
// so that rounding cannot cross a whole number, and the remainder is exact.
namespace {

#define AVX2 __attribute__((target("avx2")))

template <int Width>
AVX2 std::size_t multiplyBlocks(std::uint32_t *groups, std::size_t count, std::uint64_t factor)
{
    using G = VectorGroups<Width>;
    const __m256d term = _mm256_set1_pd(double(factor));
    const __m256d base = _mm256_set1_pd(G::base);
    const __m256d reciprocal = _mm256_set1_pd(G::reciprocal);
    const __m256d nudge = _mm256_set1_pd(G::nudge);
    // Lane 0 holds the quotient of the group below the block, lanes 1 to 3
    // this block's quotients but the last.
    __m256d below = _mm256_setzero_pd();
    const std::size_t end = (count + 3) / 4 * 4;
    for (std::size_t i = 0; i < end; i += 4) {
        auto *block = reinterpret_cast<__m128i *>(groups + i);
        const __m256d product = _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_loadu_si128(block)), term);
        const __m256d quotient = _mm256_floor_pd(_mm256_add_pd(_mm256_mul_pd(product, reciprocal), nudge));
        const __m256d remainder = _mm256_sub_pd(product, _mm256_mul_pd(quotient, base));
        const __m256d turned = _mm256_permute4x64_pd(quotient, _MM_SHUFFLE(2, 1, 0, 3));
        _mm_storeu_si128(block, _mm256_cvtpd_epi32(_mm256_add_pd(remainder, _mm256_blend_pd(turned, below, 1))));
        below = turned;
    }
    return topGroup(groups, end, std::uint32_t(_mm256_cvtsd_f64(below)));
}

} // namespace

std::size_t multiplyGroupsAvx2(std::uint32_t *groups, std::size_t count, std::uint64_t factor, int width)
{
    return width == 6 ? multiplyBlocks<6>(groups, count, factor) : multiplyBlocks<7>(groups, count, factor);
}
