#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on a private X server with the accessibility bus up
# and Debian's Orca reading it, speech off, and checks what Orca presents
# as the keyboard moves through the window (orca_presentation.py).
# Usage: orca_check.sh path/to/orvekta
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/../../tools/session/desktop_session.sh"
begin_program_check "$@"
trap end_desktop_session EXIT

command -v orca >/dev/null || { echo "FAIL: orca is not installed"; exit 1; }
start_x_server || { echo "FAIL: Xvfb did not start"; exit 1; }
start_accessibility_bus || { echo "FAIL: the accessibility bus did not start"; exit 1; }
/usr/bin/python3 "$here/orca_presentation.py" "$program" "$session_work"
