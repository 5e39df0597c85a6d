// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "step_factorial.h"

#include "avx512_blocks.h"
#include "digit_groups.h"
#include "group_product.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace {

// Room a product may need in front of it beyond the length of the multiplied
// string: the padding of a short leftmost group, a carry of up to six digits
// and the zeros an eight-digit write leaves in front of a shorter group.
constexpr std::size_t productGrowth = 24;

// Below this length the AVX2 blocks alone are faster, as measured on Zen 4.
constexpr std::size_t avx512MinDigits = 256;

// Writes digits * term so that it ends at out and returns its first character.
// The buffer in front of out must hold digits.size() + productGrowth characters.
template <int Width>
char *multiplyInto(std::string_view digits, std::uint64_t term, GroupKernel kernel, char *out)
{
    constexpr std::uint64_t base = Width == 6 ? 1000000 : 10000000;
    const char *first = digits.data();
    // The vector blocks take the groups on the right, AVX-512 ones before
    // AVX2 ones; the loops below do the rest.
    GroupPass pass{first + digits.size(), out, 0};
    if (kernel == GroupKernel::Avx512 && term <= avx2MaxTerm && digits.size() >= avx512MinDigits)
        pass = multiplyBlocksAvx512(first, pass, term, Width);
    if (kernel != GroupKernel::Portable && term <= avx2MaxTerm)
        pass = multiplyBlocksAvx2(first, pass, term, Width);
    auto [end, write, carry] = pass;

    // While eight characters are left, the group has digits in front of it,
    // so it is padded, and the eight-byte load before its end stays inside.
    for (; end - first >= 8; end -= Width, write -= Width) {
        const std::uint64_t t = DigitGroups::readBefore(end, Width) * term + carry;
        carry = t / base;
        DigitGroups::writeEight(write, std::uint32_t(t - carry * base));
    }

    while (end != first) {
        const int count = int(std::min<std::ptrdiff_t>(Width, end - first));
        end -= count;
        const std::uint64_t t = DigitGroups::readShort(end, count) * term + carry;
        carry = t / base;
        const auto group = std::uint32_t(t - carry * base);
        if (end != first || carry != 0) {
            DigitGroups::writeEight(write, group);
            write -= Width;
        } else {
            write = DigitGroups::writeUnpadded(write, group);
        }
    }
    if (carry != 0)
        write = DigitGroups::writeUnpadded(write, std::uint32_t(carry));
    return write;
}

char *multiplyInto(std::string_view digits, int term, int width, GroupKernel kernel, char *out)
{
    assert(term >= 1 && term <= 1000000 && (width == 6 || width == 7));
    return width == 6 ? multiplyInto<6>(digits, std::uint64_t(term), kernel, out)
                      : multiplyInto<7>(digits, std::uint64_t(term), kernel, out);
}

std::string productIn64Bits(int n, int step)
{
    std::int64_t product = 1;
    for (int b = 1; b <= n; b += step)
        product *= b;
    return std::to_string(product);
}

} // namespace

bool groupKernelRuns(GroupKernel kernel)
{
    switch (kernel) {
    case GroupKernel::Portable:
        return true;
    case GroupKernel::Avx2:
        return avx2BlocksRun();
    case GroupKernel::Avx512:
        return avx2BlocksRun() && avx512BlocksRun();
    }
    return false;
}

GroupKernel fastestGroupKernel()
{
    static const GroupKernel fastest = groupKernelRuns(GroupKernel::Avx512) ? GroupKernel::Avx512
        : groupKernelRuns(GroupKernel::Avx2)                                 ? GroupKernel::Avx2
                                                                             : GroupKernel::Portable;
    return fastest;
}

std::string StepFactorial(int n, int step, GroupKernel kernel)
{
    assert(step >= 1);
    if (n <= 20)
        return productIn64Bits(n, step);
    if (n <= 164)
        return productInGroups(n, step, 6, false, kernel);
    return productInGroups(n, step, 7, true, kernel);
}

std::string StepFactorial(int n, int step)
{
    return StepFactorial(n, step, fastestGroupKernel());
}

std::string MultiplyGroups(std::string_view digits, int term, int width, GroupKernel kernel)
{
    std::string product(digits.size() + productGrowth, '0');
    char *end = product.data() + product.size();
    const char *first = multiplyInto(digits, term, width, kernel, end);
    product.erase(0, std::size_t(first - product.data()));
    return product;
}

std::string MultiplyGroups(std::string_view digits, int term, int width)
{
    return MultiplyGroups(digits, term, width, fastestGroupKernel());
}
