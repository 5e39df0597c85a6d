#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the start-up of the confined program with that of the same
# program unconfined, on a private Xvfb: the time from launch until its
# window is shown, over rounds that take turns, the order swapped every
# round.  Prints each round and the ratio of the medians.
# Usage: startup_cost.sh path/to/orvekta path/to/unconfined_orvekta [rounds]
set -eu

usage="usage: $0 path/to/orvekta path/to/unconfined_orvekta [rounds]"
confined=${1:?$usage}
unconfined=${2:?$usage}
rounds=${3:-20}

source "$(dirname "$(realpath "$0")")/bench_session.sh"
start_bench_display

# Milliseconds from launch until the window is shown.
startup_ms() {
    local start end pid
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^Orvekta' >/dev/null 2>&1; do :; done
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    retry bash -c '! xdotool search --onlyvisible --name "^Orvekta" >/dev/null 2>&1'
    echo $(((end - start) / 1000000))
}

confined_times=()
unconfined_times=()
for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
        c=$(startup_ms "$confined")
        u=$(startup_ms "$unconfined")
    else
        u=$(startup_ms "$unconfined")
        c=$(startup_ms "$confined")
    fi
    echo "round $round: confined $c ms, unconfined $u ms"
    confined_times+=("$c")
    unconfined_times+=("$u")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
c=$(median "${confined_times[@]}")
u=$(median "${unconfined_times[@]}")
awk -v c="$c" -v u="$u" 'BEGIN { printf "median start-up: confined %s ms, unconfined %s ms: %.3fx\n", c, u, c / u }'
