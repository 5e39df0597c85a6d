#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every suite that needs a display RUNS times in a row, three at a
# time, while stress-ng keeps twice the cores busy, and fails if any run
# fails.  The tests are
# built as ./test.sh builds them, in BUILD_DIR (build/ by default).  Each
# run has a private network namespace, with only loopback, so its X
# servers and buses meet no other on this machine.  Each run's log is
# kept in BUILD_DIR/soak/.
#
#   tools/checks/soak.sh RUNS [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
usage="usage: soak.sh RUNS [BUILD_DIR]"
runs=${1:?$usage}
build=${2:-build}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }
tools/setup/install_packages.sh test
tools/setup/build.sh --dir "$build" -DORVEKTA_BUILD_TESTS=ON -DORVEKTA_BUILD_BENCHMARKS=ON -DORVEKTA_WERROR=ON
build=$(realpath "$build")
logs=$build/soak
rm -rf "$logs"
mkdir -p "$logs"

# Without root, the namespace comes with a user namespace of the same user.
as_user=()
[ "$(id -u)" -eq 0 ] || as_user=(--map-current-user)

stress-ng --cpu "$(($(nproc) * 2))" --quiet &
stress_pid=$!
trap 'kill "$stress_pid" 2>/dev/null; wait "$stress_pid" 2>/dev/null' EXIT

load() { cut -d ' ' -f 1 /proc/loadavg; }
failed=0
lowest=
highest=
start=$SECONDS
for run in $(seq "$runs"); do
    log=$logs/run-$run.log
    run_start=$SECONDS
    status=passed
    unshare "${as_user[@]}" --net bash -c 'ip link set lo up && cd "$1" \
        && ctest --parallel 3 --output-on-failure --label-exclude "nodisplay|package|callgrind"' _ "$build" >"$log" 2>&1 \
        || status=FAILED
    seen=$(load)
    lowest=$(printf '%s\n' "$seen" ${lowest:+"$lowest"} | sort -g | head -n 1)
    highest=$(printf '%s\n' "$seen" ${highest:+"$highest"} | sort -g | tail -n 1)
    echo "run $run/$runs: $status in $((SECONDS - run_start)) s, load $seen"
    if [ "$status" = FAILED ]; then
        failed=$((failed + 1))
        sed -n '/tests passed, .* tests failed/,$p' "$log"
        echo "  the run's output: $log"
    fi
done
echo "Soak: $runs runs, $failed failed, load $lowest to $highest at the runs' ends," \
    "$((SECONDS - start)) s in all ($(nproc) cores, stress-ng on $(($(nproc) * 2)))"
[ "$failed" -eq 0 ]
