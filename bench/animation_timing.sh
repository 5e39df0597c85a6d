#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs animation_timing builds on one private Xvfb server (1024x768, 24
# bits), taking turns, a round of each at a time.
# Usage: animation_timing.sh ROUNDS path/to/animation_timing...
set -euo pipefail

rounds=${1:?usage: $0 ROUNDS path/to/animation_timing...}
shift
[ $# -ge 1 ] || { echo "usage: $0 ROUNDS path/to/animation_timing..." >&2; exit 2; }
source "$(dirname "$(realpath "$0")")/../tools/session/desktop_session.sh"
# A runtime folder of its own, as a login has.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'end_desktop_session; rm -rf "$XDG_RUNTIME_DIR"' EXIT
start_x_server || { echo "Xvfb did not start" >&2; exit 1; }
for round in $(seq "$rounds"); do
    for program in "$@"; do
        echo "round $round, $program:"
        QT_QPA_PLATFORM=xcb "$program" 1
    done
done
