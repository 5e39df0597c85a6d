// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Where a multiplication pass stands, working from the right: the digits not
// yet read end at end, the product written so far starts at out, and carry
// goes into the next group.
struct GroupPass {
    const char *end;
    char *out;
    std::uint64_t carry;
};

// The largest term the AVX2 blocks take: products then stay below 2^35.
constexpr std::uint64_t avx2MaxTerm = 2000;

// Whether this build has the AVX2 blocks and the processor runs them.
bool avx2BlocksRun();

// Multiplies blocks of four groups (width 6 or 7) by term with AVX2, from the
// right, while the digits down to first hold a whole block and room to read
// in front of it, and returns where the pass then stands. The characters just
// in front of the written product are overwritten; the groups that follow,
// at least one, write over them.
GroupPass multiplyBlocksAvx2(const char *first, GroupPass pass, std::uint64_t term, int width);
