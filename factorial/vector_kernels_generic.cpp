// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Processors other than x86-64 have no vector kernel: none runs, and the
// portable code stands in wherever one is asked for.

#include "avx512_blocks.h"
#include "group_passes.h"

bool avx2BlocksRun()
{
    return false;
}

bool avx512BlocksRun()
{
    return false;
}

GroupPass multiplyBlocksAvx2(const char *, GroupPass pass, std::uint64_t, int)
{
    return pass;
}

GroupPass multiplyBlocksAvx512(const char *, GroupPass pass, std::uint64_t, int)
{
    return pass;
}

std::size_t multiplyGroupsAvx2(std::uint32_t *groups, std::size_t count, std::uint64_t factor, int width)
{
    return multiplyGroupsPortable(groups, count, factor, width);
}

std::size_t multiplyGroupsAvx512(std::uint32_t *groups, std::size_t count, std::uint64_t factor, int width)
{
    return multiplyGroupsPortable(groups, count, factor, width);
}
