// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Computes 2000! once with the named kernel ("avx2" or "portable"), for
// counting the instructions of a single call.  Exits with 77 when the
// processor cannot run that kernel.

#include "step_factorial.h"

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const bool portable = argc > 1 && std::strcmp(argv[1], "portable") == 0;
    const GroupKernel kernel = portable ? GroupKernel::Portable : GroupKernel::Avx2;
    if (!groupKernelRuns(kernel))
        return 77;
    std::printf("%zu digits\n", StepFactorial(2000, 1, kernel).size());
    return 0;
}
