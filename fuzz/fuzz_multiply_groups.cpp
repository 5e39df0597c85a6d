// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// MultiplyGroups against digit-by-digit long multiplication.
//
// Input: a flags byte (bit 0: width 7 instead of 6, bit 1: term up to
// 1000000 instead of the engine's terms up to 2000, bit 2: the portable
// kernel, else bit 3: the AVX2 kernel, instead of the fastest), three bytes
// of term, then the digits, each byte taken modulo 10.
#include "fuzz_input.h"
#include "step_factorial.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string reference(std::string_view digits, std::uint64_t term)
{
    // Lowest digit first, reversed at the end.
    const std::string lowFirst(digits.rbegin(), digits.rend());
    std::string product;
    std::uint64_t carry = 0;
    for (const char digit : lowFirst) {
        carry += std::uint64_t(digit - '0') * term;
        product += char('0' + carry % 10);
        carry /= 10;
    }
    for (; carry != 0; carry /= 10)
        product += char('0' + carry % 10);
    while (product.size() > 1 && product.back() == '0')
        product.pop_back();
    std::ranges::reverse(product);
    return product;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    const int width = data[0] & 1 ? 7 : 6;
    const int termLimit = data[0] & 2 ? 1000000 : 2000;
    const int term = 1 + int((data[1] << 16 | data[2] << 8 | data[3]) % termLimit);
    GroupKernel kernel = data[0] & 4 ? GroupKernel::Portable : data[0] & 8 ? GroupKernel::Avx2 : fastestGroupKernel();
    if (!groupKernelRuns(kernel))
        kernel = GroupKernel::Portable;

    std::size_t first = 4;
    while (first + 1 < size && data[first] % 10 == 0)
        ++first;
    // An allocation of exactly the digits, so that any read outside them is caught.
    std::vector<char> digits(size - first);
    std::transform(data + first, data + size, digits.begin(), [](std::uint8_t b) { return char('0' + b % 10); });
    const std::string_view text(digits.data(), digits.size());

    const std::string expected = reference(text, std::uint64_t(term));
    const std::string actual = MultiplyGroups(text, term, width, kernel);
    if (actual != expected) {
        mismatch(std::string(text) + " * " + std::to_string(term) + " in groups of " + std::to_string(width)
                 + " gave " + actual + ", expected " + expected);
    }
    return 0;
}
