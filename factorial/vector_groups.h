// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "group_passes.h"

// What the vector passes share. They work in doubles: a group (below twice
// the base) times the factor (at most half of it) is below base^2 <= 10^14,
// so below 2^53 and exact, and so are the quotient, the remainder and their
// sums.
template <int Width>
struct VectorGroups {
    static constexpr double base = double(groupBase(Width));
    static constexpr double reciprocal = 1 / base;
    // A product over the base is a whole number plus a multiple of 1 / base
    // below 1, and the product by the rounded reciprocal is off by a few
    // 2^-29 at most; half of 1 / base added before rounding down gives the
    // exact quotient.
    static constexpr double nudge = 0.5 / base;
};

// Ends a pass: the quotient out of the top lane goes into the group at end.
inline std::size_t topGroup(std::uint32_t *groups, std::size_t end, std::uint32_t quotient)
{
    groups[end] = quotient;
    return usedGroups(groups, end + 1);
}
