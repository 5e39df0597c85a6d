// SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Timings of the factorial engine next to GMP computing the same decimal
// strings, for scale, and of the number field's handler end to end. The
// engine's rows carry xGMP, their time over GMP's for the same case, and the
// curve rows (n from 100 to 2000) feed bench/plot_factorial.sh. Each kernel
// is also timed on its own, beside Python's str(math.factorial(n)) in the
// same run.

#include "factorial3.h"
#include "step_factorial.h"
#include "window_timer.h"


#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Decimal text of z into a buffer sized for it once, outside the timed loop.
class GmpText
{
public:
    explicit GmpText(std::size_t digits) : m_text(digits + 2) {}
    const char *operator()(const mpz_t z) { return mpz_get_str(m_text.data(), 10, z); }

private:
    std::vector<char> m_text;
};

// The stepped factorial with GMP, as decimal text.
class GmpFactorial
{
public:
    GmpFactorial(int n, int step)
        : m_n(static_cast<unsigned long>(n)), m_step(static_cast<unsigned long>(step)),
          m_text(StepFactorial(n, step).size())
    {
        mpz_init(m_product);
    }
    ~GmpFactorial() { mpz_clear(m_product); }
    GmpFactorial(const GmpFactorial &) = delete;
    GmpFactorial &operator=(const GmpFactorial &) = delete;

    const char *operator()()
    {
        if (m_step == 1) {
            mpz_fac_ui(m_product, m_n);
        } else {
            mpz_set_ui(m_product, 1);
            for (unsigned long b = 1; b <= m_n; b += m_step)
                mpz_mul_ui(m_product, m_product, b);
        }
        return m_text(m_product);
    }

private:
    unsigned long m_n;
    unsigned long m_step;
    GmpText m_text;
    mpz_t m_product;
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Median wall time of one GMP run, over eleven batches of about 2 ms.
double gmpSeconds(int n, int step)
{
    GmpFactorial gmp(n, step);
    int batch = 1;
    for (auto start = Clock::now(); Clock::now() - start < std::chrono::milliseconds(2); ++batch)
        benchmark::DoNotOptimize(gmp());
    std::vector<double> seconds;
    for (int round = 0; round < 11; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < batch; ++i)
            benchmark::DoNotOptimize(gmp());
        seconds.push_back(secondsSince(start) / batch);
    }
    std::nth_element(seconds.begin(), seconds.begin() + 5, seconds.end());
    return seconds[5];
}

void stepFactorial(benchmark::State &state)
{
    const int n = int(state.range(0));
    const int step = int(state.range(1));
    const double gmp = gmpSeconds(n, step);
    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(StepFactorial(n, step));
    state.counters["xGMP"] = secondsSince(start) / double(state.iterations()) / gmp;
    state.counters["digits"] = double(StepFactorial(n, step).size());
}

// The engine with a given kernel, as on processors that have no faster one.
void stepFactorialWith(benchmark::State &state, GroupKernel kernel)
{
    if (!groupKernelRuns(kernel)) {
        state.SkipWithError("this processor cannot run the kernel");
        return;
    }
    const int n = int(state.range(0));
    const int step = int(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(StepFactorial(n, step, kernel));
}

// Python's str(math.factorial(n)), timed by Python's timeit over a batch of
// at least 0.2 s; each iteration runs one batch and counts its time per call.
void pythonFactorial(benchmark::State &state)
{
    const std::string call = "str(math.factorial(" + std::to_string(state.range(0)) + "))";
    const std::string command = "/usr/bin/python3 -X int_max_str_digits=0 -c 'import math, timeit; t = timeit.Timer(\""
                                + call + "\", globals=globals()); number = t.autorange()[0]; print(t.timeit(number) / number)'";
    for (auto _ : state) {
        FILE *python = popen(command.c_str(), "r");
        double seconds = 0;
        const bool read = python != nullptr && std::fscanf(python, "%lf", &seconds) == 1;
        if (python == nullptr || pclose(python) != 0 || !read) {
            state.SkipWithError("/usr/bin/python3 did not time the call");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void gmpStepFactorial(benchmark::State &state)
{
    GmpFactorial gmp(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(gmp());
}

void multiplyGroups(benchmark::State &state)
{
    const std::string digits = StepFactorial(1999, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(MultiplyGroups(digits, 2000, 7));
}

// The same single multiplication with GMP, from decimal text to decimal text.
void gmpMultiplyGroups(benchmark::State &state)
{
    const std::string digits = StepFactorial(1999, 1);
    GmpText text(digits.size() + 4);
    mpz_t product;
    mpz_init(product);
    for (auto _ : state) {
        mpz_set_str(product, digits.c_str(), 10);
        mpz_mul_ui(product, product, 2000);
        benchmark::DoNotOptimize(text(product));
    }
    mpz_clear(product);
}

// Each iteration changes Edit1 to another text for 2000, so every change
// runs the whole handler: parsing, 2000! and both result fields.
void edit1Change(benchmark::State &state)
{
    initializeWindowUnit();
    Form1->Timer1->stop();
    const QString texts[] = {QStringLiteral("2000"), QStringLiteral(" 2000")};
    int next = 0;
    for (auto _ : state) {
        Form1->Edit1->setText(texts[next]);
        next ^= 1;
    }
    state.counters["digits"] = double(Form1->Edit3->text().toInt());
    finalizeWindowUnit();
}

void factorialCases(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"n", "step"})
        ->Args({2000, 1})
        ->Args({2000, 2})
        ->Args({2000, 3})
        ->Args({1000, 1})
        ->Args({165, 1})
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
}

void curveCases(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"n", "step"})->ArgsProduct({benchmark::CreateDenseRange(100, 2000, 100), {1}})
        ->Unit(benchmark::kMicrosecond)->UseRealTime();
}

} // namespace

BENCHMARK(stepFactorial)->Apply(factorialCases);
BENCHMARK_CAPTURE(stepFactorialWith, Portable, GroupKernel::Portable)->Apply(factorialCases);
BENCHMARK_CAPTURE(stepFactorialWith, Avx2, GroupKernel::Avx2)->Apply(factorialCases);
BENCHMARK_CAPTURE(stepFactorialWith, Avx512, GroupKernel::Avx512)->Apply(factorialCases);
BENCHMARK(pythonFactorial)->ArgName("n")->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(gmpStepFactorial)->Apply(factorialCases);
BENCHMARK(stepFactorial)->Name("curve/engine")->Apply(curveCases);
BENCHMARK(gmpStepFactorial)->Name("curve/gmp")->Apply(curveCases);
BENCHMARK(multiplyGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK(gmpMultiplyGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK(edit1Change)->Unit(benchmark::kMicrosecond);
