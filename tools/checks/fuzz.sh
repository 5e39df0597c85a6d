#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang in the given folder (build-fuzz by
# default) and runs them side by side for a bounded time, each starting from
# its seed corpus in fuzz/corpus/.  A crash, sanitizer report or mismatch
# fails the run; the input that caused it is kept in <folder>/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-30}
targets=(text_to_int multiply_groups hex_pair_value)

tools/setup/build.sh --dir "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DORVEKTA_FUZZ=ON -DORVEKTA_WERROR=ON -DORVEKTA_BUILD_TESTS=OFF -DORVEKTA_BUILD_BENCHMARKS=OFF \
    --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$build/artifacts"

# Fuzzes one target; its output goes to a log of its own.
fuzz() {
    local target=$1 corpus=$build/corpus/$1
    # New inputs go to a scratch corpus; the seeds in the repo stay as they are.
    mkdir -p "$corpus"
    timeout --kill-after=10 $((seconds + 60)) "$build/fuzz/fuzz_$target" \
        -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "$corpus" "fuzz/corpus/$target" >"$build/fuzz_$target.log" 2>&1
}

# The targets run side by side, each on a core of its own where there are enough.
echo "Fuzzing ${targets[*]} for $seconds s"
pids=()
for target in "${targets[@]}"; do
    fuzz "$target" &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    target=${targets[i]}
    log=$build/fuzz_$target.log
    if wait "${pids[i]}"; then
        echo "$target: $(grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$log" | tr -s ' \n' ' ')"
    else
        tail -n 40 "$log"
        echo "fuzz_$target failed; see $log" >&2
        status=1
    fi
done
exit "$status"
