#!/bin/sh
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the instructions executed inside one StepFactorial(2000, 1) call with
# the given kernel and fails when they exceed the limit; exits with 77 when
# the processor cannot run the kernel. Collection is switched on only while
# StepFactorial runs (callees included), so program start-up and the printing
# are not counted.
# Usage: callgrind_factorial.sh path/to/factorial_once avx2|portable [limit]
set -eu

usage="usage: $0 path/to/factorial_once avx2|portable [limit]"
driver=${1:?$usage}
kernel=${2:?$usage}
limit=${3:-}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

status=0
valgrind --tool=callgrind --toggle-collect='StepFactorial*(int, int, GroupKernel)' \
    --callgrind-out-file="$out" "$driver" "$kernel" >/dev/null 2>&1 || status=$?
if [ "$status" -eq 77 ]; then
    echo "this processor has no $kernel kernel"
    exit 77
fi
[ "$status" -eq 0 ] || exit "$status"
instructions=$(sed -n 's/^summary: *//p' "$out")
echo "StepFactorial(2000, 1) with the $kernel kernel: $instructions instructions${limit:+ (limit $limit)}"
if [ -n "$limit" ] && [ "$instructions" -gt "$limit" ]; then
    echo "more than $limit instructions" >&2
    exit 1
fi
