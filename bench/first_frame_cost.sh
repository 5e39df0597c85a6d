#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Compares start-ups to the first painted frame on a private Xvfb, all in
# one D-Bus session: each program (built with first_frame.cpp, which prints
# the moment its first window has painted and ends it) is started in turn,
# the order rotated every round, so a drift in the machine's load weighs on
# all alike.  The first two are the floors, the bare window and the form
# alone.  Prints each round and every program's median over each floor's.
# Usage: first_frame_cost.sh ROUNDS path/to/bare_fields_first_frame path/to/qt_form_first_frame PROGRAM...
set -eu

usage="usage: $0 ROUNDS path/to/bare_fields_first_frame path/to/qt_form_first_frame PROGRAM..."
rounds=${1:?$usage}
shift
[ $# -ge 3 ] || { echo "$usage" >&2; exit 2; }
programs=("$@")

source "$(dirname "$(realpath "$0")")/bench_session.sh"
start_bench_display

# Milliseconds from launch to the first painted frame, to a tenth.
first_frame_ms() {
    local start end
    start=$(date +%s%N)
    end=$(timeout 60 "$1" 2>/dev/null) || { echo "$1 painted no frame" >&2; exit 1; }
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) / 1e6 }'
}

declare -A times
count=${#programs[@]}
for round in $(seq "$rounds"); do
    line="round $round:"
    for offset in $(seq 0 $((count - 1))); do
        index=$(((round + offset) % count))
        ms=$(first_frame_ms "${programs[$index]}")
        times[$index]="${times[$index]:-} $ms"
    done
    for index in $(seq 0 $((count - 1))); do
        line="$line $(basename "${programs[$index]}") $(echo "${times[$index]}" | awk '{ print $NF }') ms,"
    done
    echo "${line%,}"
done

median() { tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
bare=$(echo "${times[0]}" | median)
form=$(echo "${times[1]}" | median)
for index in $(seq 0 $((count - 1))); do
    m=$(echo "${times[$index]}" | median)
    awk -v n="${programs[$index]}" -v m="$m" -v b="$bare" -v f="$form" 'BEGIN {
        printf "median to the first painted frame: %s %.1f ms, %.2fx the bare window, %.2fx the form\n", n, m, m / b, m / f }'
done
