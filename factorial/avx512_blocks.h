// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "avx2_blocks.h"

// Whether this build has the AVX-512 blocks and the processor runs them
// (AVX-512 F, BW, VBMI, IFMA and VNNI).
bool avx512BlocksRun();

// Multiplies blocks of eight groups (width 6 or 7) by term, at most
// avx2MaxTerm, from the right while 64 characters are left to read, and
// returns where the pass then stands. Like multiplyBlocksAvx2 it overwrites
// characters in front of the written product, which the groups that follow
// write over.
GroupPass multiplyBlocksAvx512(const char *first, GroupPass pass, std::uint64_t term, int width);
