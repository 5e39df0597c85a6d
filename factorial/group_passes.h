// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "group_kernel.h"

#include <cstddef>
#include <cstdint>

// Multiplication passes over a number held as groups of width decimal digits
// (base 10^width, width 6 or 7), least significant first, the way
// StepFactorial keeps its working number between terms. A pass multiplies the
// count groups (at least one, the number not zero) by factor in place and
// returns the new count, the top group not zero. Behind the groups the buffer
// holds at least groupRoom zero groups, which a pass may work on as padding
// and carry into.
constexpr std::size_t groupRoom = 16;

constexpr std::uint64_t groupBase(int width)
{
    return width == 6 ? 1000000 : 10000000;
}

// The portable pass takes groups below the base and leaves them so. With
// factors up to this bound, a group times the factor plus a carry stays below
// 2^63.
constexpr std::uint64_t portableMaxFactor(int width)
{
    return (std::uint64_t(1) << 63) / groupBase(width);
}
std::size_t multiplyGroupsPortable(std::uint32_t *groups, std::size_t count, std::uint64_t factor, int width);

// The vector passes take factors up to half the base and groups below twice
// the base, and leave each group at most twice the base minus two: a group
// gets the remainder of its own product and the quotient of the one on its
// right, and carries nothing on. Where the build has no such kernel, the
// portable pass stands in.
constexpr std::uint64_t vectorMaxFactor(int width)
{
    return groupBase(width) / 2;
}
std::size_t multiplyGroupsAvx2(std::uint32_t *groups, std::size_t count, std::uint64_t factor, int width);
std::size_t multiplyGroupsAvx512(std::uint32_t *groups, std::size_t count, std::uint64_t factor, int width);

// A kernel's pass, the largest factor it takes and the bound its groups stay
// below.
struct GroupMultiplier {
    std::size_t (*multiply)(std::uint32_t *groups, std::size_t count, std::uint64_t factor, int width);
    std::uint64_t maxFactor;
    std::uint64_t groupLimit;
};

inline GroupMultiplier groupMultiplier(GroupKernel kernel, int width)
{
    switch (kernel) {
    case GroupKernel::Avx2:
        return {multiplyGroupsAvx2, vectorMaxFactor(width), 2 * groupBase(width)};
    case GroupKernel::Avx512:
        return {multiplyGroupsAvx512, vectorMaxFactor(width), 2 * groupBase(width)};
    case GroupKernel::Portable:
        break;
    }
    return {multiplyGroupsPortable, portableMaxFactor(width), groupBase(width)};
}

// The count of the groups below top without the zero groups on top, for
// ending a pass.
inline std::size_t usedGroups(const std::uint32_t *groups, std::size_t top)
{
    while (top > 1 && groups[top - 1] == 0)
        --top;
    return top;
}

// Carries what groups of at most twice the base minus two hold beyond the
// base, so that every group is below it, and returns the new count.
std::size_t settleGroups(std::uint32_t *groups, std::size_t count, int width);
