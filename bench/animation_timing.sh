#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs animation_timing builds on one private Xvfb server (1024x768, 24
# bits) in one D-Bus session, taking turns, a round of each at a time.
# Usage: animation_timing.sh ROUNDS path/to/animation_timing...
set -euo pipefail

rounds=${1:?usage: $0 ROUNDS path/to/animation_timing...}
shift
[ $# -ge 1 ] || { echo "usage: $0 ROUNDS path/to/animation_timing..." >&2; exit 2; }
source "$(dirname "$(realpath "$0")")/bench_session.sh"
start_bench_display
for round in $(seq "$rounds"); do
    for program in "$@"; do
        echo "round $round, $program:"
        "$program" 1
    done
done
