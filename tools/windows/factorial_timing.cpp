// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Times StepFactorial(2000, 1) with the fastest kernel the processor has:
// the median of 201 calls, after 20 calls to warm up.  Built for Linux and
// for Windows alike, to compare the Windows build under Wine with the
// Linux one (tools/windows/factorial_timing.sh).

#include "step_factorial.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main()
{
    using Clock = std::chrono::steady_clock;
    std::size_t digits = 0;
    for (int i = 0; i < 20; ++i)
        digits = StepFactorial(2000, 1).size();
    std::vector<double> times;
    for (int i = 0; i < 201; ++i) {
        const auto start = Clock::now();
        digits = StepFactorial(2000, 1).size();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + 100, times.end());
    std::printf("StepFactorial(2000, 1): %zu digits, median %.0f us\n", digits, times[100]);
    return digits == 5736 ? 0 : 1;
}
