// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "group_kernel.h"

#include <string>
#include <string_view>

// Returns the product 1 * (1 + step) * (1 + 2 * step) * ... of all terms not
// above n as a decimal digit string. Requires 1 <= n <= 2000 and
// 1 <= step <= 1000. Products for n up to 20 are computed in 64 bits, larger
// ones by long multiplication in six-digit (n <= 164) or seven-digit groups,
// kept as numbers between terms and multiplied by several terms at once.
std::string StepFactorial(int n, int step);

// Multiplies a decimal digit string (no leading zeros) by term, group by group
// in base 10^width, and returns the product as a decimal digit string.
// Requires 1 <= term <= 1000000 and width 6 or 7.
std::string MultiplyGroups(std::string_view digits, int term, int width);

// The same with a given kernel, one that groupKernelRuns, for comparing them.
std::string StepFactorial(int n, int step, GroupKernel kernel);
std::string MultiplyGroups(std::string_view digits, int term, int width, GroupKernel kernel);
