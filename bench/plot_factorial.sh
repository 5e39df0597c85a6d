#!/bin/sh
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Plots the time of StepFactorial(n, 1) and of GMP (mpz_fac_ui and the decimal
# text) against n from 100 to 2000, from the curve rows of bench_factorial.
# Needs gnuplot (Debian: gnuplot-nox).
# Usage: plot_factorial.sh path/to/bench_factorial [out.png]
set -eu

bench=${1:?usage: $0 path/to/bench_factorial [out.png]}
png=${2:-doc/factorial_vs_gmp.png}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bench" --benchmark_filter='^curve/' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/runs.json"

# One line per median: the series (engine or gmp), n and the time in us.
awk -F'"' '
    /"name":/ { split($4, part, "/"); series = part[2]; n = substr(part[3], 3); median = ($4 ~ /_median$/) }
    /"real_time":/ && median { sub(/.*: */, ""); sub(/,$/, ""); print series, n, $0 }
' "$work/runs.json" >"$work/medians"
grep '^engine ' "$work/medians" | cut -d' ' -f2- >"$work/engine"
grep '^gmp ' "$work/medians" | cut -d' ' -f2- >"$work/gmp"

gnuplot <<PLOT
set terminal pngcairo size 800,500 font "sans,11"
set output "$png"
set title "StepFactorial(n, 1) next to GMP, median of 5 runs"
set xlabel "n"
set ylabel "time per call (µs)"
set logscale y
set grid
set key top left
plot "$work/engine" using 1:2 with linespoints title "StepFactorial (engine)", \
     "$work/gmp" using 1:2 with linespoints title "GMP mpz\\\\_fac\\\\_ui + mpz\\\\_get\\\\_str"
PLOT
echo "wrote $png"
