// Timings of the factorial engine next to GMP computing the same decimal
// strings, for scale, and of the number field's handler end to end.

#include "factorial3.h"
#include "step_factorial.h"

#include <QTimer>

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <string>
#include <vector>

namespace {

void stepFactorial(benchmark::State &state)
{
    const int n = int(state.range(0));
    const int step = int(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(StepFactorial(n, step));
    state.counters["digits"] = double(StepFactorial(n, step).size());
}

// Decimal text of z into a buffer sized for it once, outside the timed loop.
class GmpText
{
public:
    explicit GmpText(std::size_t digits) : m_text(digits + 2) {}
    const char *operator()(const mpz_t z) { return mpz_get_str(m_text.data(), 10, z); }

private:
    std::vector<char> m_text;
};

void gmpStepFactorial(benchmark::State &state)
{
    const auto n = static_cast<unsigned long>(state.range(0));
    const auto step = static_cast<unsigned long>(state.range(1));
    GmpText text(StepFactorial(int(n), int(step)).size());
    mpz_t product;
    mpz_init(product);
    for (auto _ : state) {
        if (step == 1) {
            mpz_fac_ui(product, n);
        } else {
            mpz_set_ui(product, 1);
            for (unsigned long b = 1; b <= n; b += step)
                mpz_mul_ui(product, product, b);
        }
        benchmark::DoNotOptimize(text(product));
    }
    mpz_clear(product);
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
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(stepFactorial)->Apply(factorialCases);
BENCHMARK(gmpStepFactorial)->Apply(factorialCases);
BENCHMARK(multiplyGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK(gmpMultiplyGroups)->Unit(benchmark::kMicrosecond);
BENCHMARK(edit1Change)->Unit(benchmark::kMicrosecond);
