// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "group_passes.h"

#include <utility>

namespace {

// One link of a carry chain: group = (group * factor + carry) mod base,
// carry = the quotient.
template <std::uint64_t Base>
void multiplyGroup(std::uint32_t &group, std::uint64_t factor, std::uint64_t &carry)
{
    const std::uint64_t t = group * factor + carry;
    carry = t / Base;
    group = std::uint32_t(t - carry * Base);
}

// Adds carry (below 2^63 minus the base) to the groups from group on.
template <std::uint64_t Base>
void addCarry(std::uint32_t *group, std::uint64_t carry)
{
    for (; carry != 0; ++group) {
        carry += *group;
        const std::uint64_t next = carry / Base;
        *group = std::uint32_t(carry - next * Base);
        carry = next;
    }
}

// The groups in as many runs as Run has indexes, each run with a carry chain
// of its own, side by side, so that the processor works on the chains at
// once; then each run's carry goes into the run above it. The last run takes
// up to Runs - 1 zero groups beyond count.
template <std::uint64_t Base, std::size_t... Run>
std::size_t multiplyRuns(std::uint32_t *groups, std::size_t count, std::uint64_t factor, std::index_sequence<Run...>)
{
    constexpr std::size_t runs = sizeof...(Run);
    const std::size_t length = (count + runs - 1) / runs;
    std::uint64_t carries[runs] = {};
    for (std::size_t i = 0; i < length; ++i)
        (multiplyGroup<Base>(groups[Run * length + i], factor, carries[Run]), ...);
    (addCarry<Base>(groups + (Run + 1) * length, carries[Run]), ...);
    // The last carry, below the factor, fills at most three groups.
    return usedGroups(groups, runs * length + 3);
}

template <std::uint64_t Base>
std::size_t settle(std::uint32_t *groups, std::size_t count)
{
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t value = groups[i] + carry;
        carry = value >= Base;
        groups[i] = value - carry * std::uint32_t(Base);
    }
    groups[count] = carry;
    return count + carry;
}

} // namespace

std::size_t multiplyGroupsPortable(std::uint32_t *groups, std::size_t count, std::uint64_t factor, int width)
{
    // Four chains keep a 64-bit multiplier busy on the processors measured.
    constexpr auto runs = std::make_index_sequence<4>();
    return width == 6 ? multiplyRuns<groupBase(6)>(groups, count, factor, runs)
                      : multiplyRuns<groupBase(7)>(groups, count, factor, runs);
}

std::size_t settleGroups(std::uint32_t *groups, std::size_t count, int width)
{
    return width == 6 ? settle<groupBase(6)>(groups, count) : settle<groupBase(7)>(groups, count);
}
