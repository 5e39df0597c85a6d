// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "group_passes.h"

#include <bit>
#include <utility>

namespace {

// The high 64 bits of a * b, from 32-bit multiplies.
constexpr std::uint64_t multiplyHigh(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t low32 = 0xFFFFFFFF;
    const std::uint64_t low = (a & low32) * (b & low32);
    const std::uint64_t middle = (a >> 32) * (b & low32) + (low >> 32);
    const std::uint64_t otherMiddle = (a & low32) * (b >> 32) + (middle & low32);
    return (a >> 32) * (b >> 32) + (middle >> 32) + (otherMiddle >> 32);
}

// t / Base for t below 2^63 as t times the reciprocal rounded up to 64 bits,
// 2^(63 + bits) / Base, shifted down, which is exact below 2^63.
template <std::uint64_t Base>
constexpr std::uint64_t quotientByReciprocal(std::uint64_t t)
{
    constexpr int bits = std::bit_width(Base - 1);
    constexpr std::uint64_t half = std::uint64_t(1) << 63;
    constexpr std::uint64_t rest = (half % Base) << bits;
    constexpr std::uint64_t reciprocal = (half / Base << bits) + rest / Base + (rest % Base != 0);
    return multiplyHigh(t, reciprocal) >> (bits - 1);
}

template <std::uint64_t Base>
constexpr bool quotientsHold()
{
    constexpr std::uint64_t top = (std::uint64_t(1) << 63) - 1;
    for (const std::uint64_t t : {std::uint64_t(0), Base - 1, Base, top / Base * Base - 1, top / Base * Base, top}) {
        if (quotientByReciprocal<Base>(t) != t / Base)
            return false;
    }
    return true;
}
static_assert(quotientsHold<groupBase(6)>() && quotientsHold<groupBase(7)>());

// t / Base for t below 2^63. Compilers divide by a constant with a multiply
// where the processor has 64-bit registers, but call a library routine for
// it on 32-bit ones, which the reciprocal spares.
template <std::uint64_t Base>
constexpr std::uint64_t quotient(std::uint64_t t)
{
    if constexpr (sizeof(void *) >= sizeof(std::uint64_t))
        return t / Base;
    else
        return quotientByReciprocal<Base>(t);
}

// One link of a carry chain: group = (group * factor + carry) mod base,
// carry = the quotient.
template <std::uint64_t Base>
void multiplyGroup(std::uint32_t &group, std::uint64_t factor, std::uint64_t &carry)
{
    const std::uint64_t t = group * factor + carry;
    carry = quotient<Base>(t);
    group = std::uint32_t(t - carry * Base);
}

// Adds carry (below 2^63 minus the base) to the groups from group on.
template <std::uint64_t Base>
void addCarry(std::uint32_t *group, std::uint64_t carry)
{
    for (; carry != 0; ++group) {
        carry += *group;
        const std::uint64_t next = quotient<Base>(carry);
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
