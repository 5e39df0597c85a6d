#!/bin/sh
# Prints the instructions executed inside one StepFactorial(2000, 1) call and
# fails when they exceed the limit. Collection is switched on only while
# StepFactorial(int, int) runs (callees included), so program start-up and the
# printing are not counted.
# Usage: callgrind_factorial.sh path/to/factorial_once [limit]
set -eu

driver=${1:?usage: $0 path/to/factorial_once [limit]}
limit=${2:-}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

valgrind --tool=callgrind --toggle-collect='StepFactorial*(int, int)' \
    --callgrind-out-file="$out" "$driver" >/dev/null 2>&1
instructions=$(sed -n 's/^summary: *//p' "$out")
echo "StepFactorial(2000, 1): $instructions instructions${limit:+ (limit $limit)}"
if [ -n "$limit" ] && [ "$instructions" -gt "$limit" ]; then
    echo "more than $limit instructions" >&2
    exit 1
fi
