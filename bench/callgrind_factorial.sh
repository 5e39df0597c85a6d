#!/bin/sh
# Prints the instructions executed inside one StepFactorial(2000, 1) call.
# Collection is switched on only while StepFactorial runs (callees included),
# so program start-up and the printing are not counted.
# Usage: callgrind_factorial.sh path/to/factorial_once
set -eu

driver=${1:?usage: $0 path/to/factorial_once}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

valgrind --tool=callgrind --toggle-collect='StepFactorial*' \
    --callgrind-out-file="$out" "$driver" >/dev/null 2>&1
instructions=$(sed -n 's/^summary: *//p' "$out")
echo "StepFactorial(2000, 1): $instructions instructions"
