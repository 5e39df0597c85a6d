// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "group_product.h"

#include "digit_groups.h"
#include "group_passes.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <vector>

namespace {

// The length of the zero suffix: one zero more after each term that leaves
// the working number (the product without the suffix) ending in 0. A product
// ends in as many zeros as it has factors 2 or factors 5, whichever are
// fewer, so counting those tells without the digits.
class ZeroSuffix
{
public:
    void addTerm(int term)
    {
        m_twos += std::countr_zero(unsigned(term));
        for (; term % 5 == 0; term /= 5)
            ++m_fives;
        if (std::min(m_twos, m_fives) > m_length)
            ++m_length;
    }
    std::size_t length() const { return std::size_t(m_length); }

private:
    int m_twos = 0;
    int m_fives = 0;
    int m_length = 0;
};

// Every term has at most as many digits as n, and each factor adds at most
// its own digit count to the product.
std::size_t productDigitBound(int n, int step)
{
    const std::size_t terms = std::size_t(n - 1) / std::size_t(step) + 1;
    return terms * std::to_string(n).size() + 1;
}

// The groups (each below the base) as decimal text, followed by zeros.
std::string groupsAsText(const std::uint32_t *groups, std::size_t count, int width, std::size_t zeros)
{
    // Each group is written as eight digits; the group on its left writes over
    // the leading zeros.
    const std::size_t groupDigits = count * std::size_t(width);
    std::string text(8 + groupDigits + zeros, '0');
    char *end = text.data() + 8 + groupDigits;
    for (std::size_t i = 0; i + 1 < count; ++i, end -= width)
        DigitGroups::writeEight(end, groups[i]);
    const char *first = DigitGroups::writeUnpadded(end, groups[count - 1]);
    text.erase(0, std::size_t(first - text.data()));
    return text;
}

} // namespace

std::string productInGroups(int n, int step, int width, bool setZerosAside, GroupKernel kernel)
{
    const GroupMultiplier pass = groupMultiplier(kernel, width);
    assert(pass.maxFactor >= 2000);
    std::vector<std::uint32_t> buffer(productDigitBound(n, step) / std::size_t(width) + 1 + groupRoom);
    // The working number starts at 1. Groups of zeros the suffix has taken
    // whole drop out at the low end.
    std::uint32_t *groups = buffer.data();
    groups[0] = 1;
    std::size_t count = 1;
    std::size_t dropped = 0;
    ZeroSuffix suffix;

    for (int b = 1; b <= n;) {
        // As many terms at once as the pass's factor takes.
        std::uint64_t factor = 1;
        for (; b <= n && factor * std::uint64_t(b) <= pass.maxFactor; b += step) {
            factor *= std::uint64_t(b);
            if (setZerosAside)
                suffix.addTerm(b);
        }
        count = pass.multiply(groups, count, factor, width);
        // After a pass the lowest group is below the base, so it is zero when
        // the suffix covers it; one group a pass keeps up with the suffix.
        if (setZerosAside && suffix.length() >= (dropped + 1) * std::size_t(width)) {
            assert(groups[0] == 0 && count > 1);
            ++groups;
            --count;
            ++dropped;
        }
    }
    count = settleGroups(groups, count, width);
    return groupsAsText(groups, count, width, dropped * std::size_t(width));
}
