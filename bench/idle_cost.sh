#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the CPU the program uses once its animation is over with the CPU
# of a bare window running the same 1 ms timer, on a private Xvfb.  Both
# start together; then they take turns, each running alone over a window of
# time while the other is stopped, the order swapped every round so a drift
# in the machine's load weighs on both alike.  Prints each round and the
# median ratio.
# Usage: idle_cost.sh path/to/orvekta path/to/bare_timer_window [seconds [rounds]]
set -eu

usage="usage: $0 path/to/orvekta path/to/bare_timer_window [seconds [rounds]]"
program=${1:?$usage}
bare=${2:?$usage}
seconds=${3:-2}
rounds=${4:-15}
settle=5

source "$(dirname "$(realpath "$0")")/../tests/desktop_session.sh"
program_pid=
bare_pid=
cleanup() {
    local pid
    for pid in $program_pid $bare_pid; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    end_desktop_session
}
trap cleanup EXIT
start_x_server || { echo "Xvfb did not start" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb

"$program" >/dev/null 2>&1 &
program_pid=$!
"$bare" >/dev/null 2>&1 &
bare_pid=$!
sleep "$settle"
for pid in "$program_pid" "$bare_pid"; do
    if ! kill -STOP "$pid" 2>/dev/null; then
        echo "a measured program did not keep running" >&2
        exit 1
    fi
done

# Nanoseconds the process has run on a CPU, all its threads together.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d\n", sum }'
}

# CPU nanoseconds the process uses over one window while it runs alone.
# The moment after it resumes, when its overdue timer fires, is left out.
measure() {
    kill -CONT "$1"
    sleep 0.2
    before=$(cpu_ns "$1")
    sleep "$seconds"
    after=$(cpu_ns "$1")
    kill -STOP "$1"
    echo $((after - before))
}

ratios=""
round=1
while [ "$round" -le "$rounds" ]; do
    if [ $((round % 2)) -eq 1 ]; then
        program_ns=$(measure "$program_pid")
        bare_ns=$(measure "$bare_pid")
    else
        bare_ns=$(measure "$bare_pid")
        program_ns=$(measure "$program_pid")
    fi
    ratio=$(awk -v p="$program_ns" -v b="$bare_ns" 'BEGIN { printf "%.3f", p / b }')
    awk -v r="$round" -v p="$program_ns" -v b="$bare_ns" -v s="$seconds" -v q="$ratio" 'BEGIN {
        printf "round %d: program %.1f ms, bare timer %.1f ms of CPU in %s s: %sx\n", r, p / 1e6, b / 1e6, s, q }'
    ratios="$ratios $ratio"
    round=$((round + 1))
done
echo "$ratios" | tr ' ' '\n' | sed '/^$/d' | sort -n |
    awk '{ r[NR] = $1 } END { m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2;
          printf "idle cost: %.2fx the bare 1 ms timer (median of %d rounds)\n", m, NR }'
