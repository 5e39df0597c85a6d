// Computes 2000! once, for counting the instructions of a single call.

#include "step_factorial.h"

#include <cstdio>

int main()
{
    std::printf("%zu digits\n", StepFactorial(2000, 1).size());
    return 0;
}
