#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares the CPU and the wake-ups of programs once their animation is
# over with those of a bare window running a 10 ms timer, on a private
# Xvfb.  All start together; then they take turns, each running alone over
# a window of time while the others are stopped, the order rotated every
# round so a drift in the machine's load weighs on all alike.  Prints each
# round and every program's medians.
# Usage: idle_cost.sh SECONDS ROUNDS path/to/bare_timer_window PROGRAM...
set -eu

usage="usage: $0 SECONDS ROUNDS path/to/bare_timer_window PROGRAM..."
seconds=${1:?$usage}
rounds=${2:?$usage}
shift 2
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
programs=("$@")
settle=15

source "$(dirname "$(realpath "$0")")/bench_session.sh"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    end_desktop_session
}
start_bench_display cleanup

for program in "${programs[@]}"; do
    "$program" >/dev/null 2>&1 &
    pids+=($!)
done
# Long enough for an animation of 702 ticks at 10 ms to end.
sleep "$settle"
for pid in "${pids[@]}"; do
    if ! kill -STOP "$pid" 2>/dev/null; then
        echo "a measured program did not keep running" >&2
        exit 1
    fi
done

# Nanoseconds the process has run on a CPU and the times it has gone to
# sleep and woken, all its threads together.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d\n", sum }'
}
sleeps() {
    cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { sum += $2 } END { printf "%d\n", sum }'
}

# CPU nanoseconds and wake-ups of the process over one window while it
# runs alone.  The moment after it resumes, when its overdue timer fires,
# is left out.
measure() {
    local cpu wakes
    kill -CONT "$1"
    sleep 0.2
    cpu=$(cpu_ns "$1")
    wakes=$(sleeps "$1")
    sleep "$seconds"
    cpu=$(($(cpu_ns "$1") - cpu))
    wakes=$(($(sleeps "$1") - wakes))
    kill -STOP "$1"
    echo "$cpu $wakes"
}

count=${#programs[@]}
declare -A cpu wakes ratios
for round in $(seq "$rounds"); do
    for offset in $(seq 0 $((count - 1))); do
        index=$(((round + offset) % count))
        read -r c w < <(measure "${pids[$index]}")
        cpu[$index]=$c
        wakes[$index]="${wakes[$index]:-} $w"
    done
    line="round $round:"
    for index in $(seq 0 $((count - 1))); do
        ratio=$(awk -v p="${cpu[$index]}" -v b="${cpu[0]}" 'BEGIN { printf "%.3f", p / b }')
        ratios[$index]="${ratios[$index]:-} $ratio"
        line="$line $(basename "${programs[$index]}") $(awk -v p="${cpu[$index]}" 'BEGIN { printf "%.1f", p / 1e6 }') ms ${ratio}x,"
    done
    echo "${line%,} of CPU in $seconds s"
done

median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for index in $(seq 0 $((count - 1))); do
    r=$(echo "${ratios[$index]}" | median)
    w=$(echo "${wakes[$index]}" | median)
    awk -v n="${programs[$index]}" -v r="$r" -v w="$w" -v s="$seconds" -v k="$rounds" 'BEGIN {
        printf "idle: %s %.2fx the bare CPU, %.0f wake-ups a second (medians of %d rounds)\n", n, r, w / s, k }'
done
