// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "group_passes.h"
#include "vector_groups.h"

// GCC 12's AVX-512 intrinsics start from an undefined register, which its
// own uninitialized-use warnings flag.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#pragma GCC diagnostic pop

// Eight groups at a time, one in each lane of a register of doubles, worked
// as in the AVX2 pass.
namespace {

#define AVX512 __attribute__((target("avx512f")))

template <int Width>
AVX512 std::size_t multiplyBlocks(std::uint32_t *groups, std::size_t count, std::uint64_t factor)
{
    using G = VectorGroups<Width>;
    const __m512d term = _mm512_set1_pd(double(factor));
    const __m512d base = _mm512_set1_pd(G::base);
    const __m512d reciprocal = _mm512_set1_pd(G::reciprocal);
    const __m512d nudge = _mm512_set1_pd(G::nudge);
    // The quotients of the block before, whose last goes into this block's
    // first group.
    __m512i before = _mm512_setzero_si512();
    const std::size_t end = (count + 7) / 8 * 8;
    for (std::size_t i = 0; i < end; i += 8) {
        auto *block = reinterpret_cast<__m256i *>(groups + i);
        const __m512d product = _mm512_mul_pd(_mm512_cvtepu32_pd(_mm256_loadu_si256(block)), term);
        const __m512d quotient = _mm512_roundscale_pd(_mm512_add_pd(_mm512_mul_pd(product, reciprocal), nudge),
                                                      _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        const __m512d remainder = _mm512_sub_pd(product, _mm512_mul_pd(quotient, base));
        const __m512i quotients = _mm512_castpd_si512(quotient);
        const __m512d fromRight = _mm512_castsi512_pd(_mm512_alignr_epi64(quotients, before, 7));
        _mm256_storeu_si256(block, _mm512_cvtpd_epu32(_mm512_add_pd(remainder, fromRight)));
        before = quotients;
    }
    const __m512i last = _mm512_alignr_epi64(before, before, 7);
    return topGroup(groups, end, std::uint32_t(_mm512_cvtsd_f64(_mm512_castsi512_pd(last))));
}

} // namespace

std::size_t multiplyGroupsAvx512(std::uint32_t *groups, std::size_t count, std::uint64_t factor, int width)
{
    return width == 6 ? multiplyBlocks<6>(groups, count, factor) : multiplyBlocks<7>(groups, count, factor);
}
