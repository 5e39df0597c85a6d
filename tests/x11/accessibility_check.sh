#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on a private X server with the accessibility bus up,
# as a desktop with a screen reader does, and reads its window over AT-SPI
# with Debian's python3-pyatspi (accessibility_tree.py); one copy of the
# program is started before the bus.
# Usage: accessibility_check.sh path/to/orvekta
set -euo pipefail

here=$(dirname "$(realpath "$0")")
source "$here/../../tools/session/desktop_session.sh"
begin_program_check "$@"
trap end_desktop_session EXIT

faketime=$(compgen -G "/usr/lib/*/faketime/libfaketime.so.1" | head -n 1) \
    || { echo "FAIL: libfaketime is not installed"; exit 1; }
start_x_server || { echo "FAIL: Xvfb did not start"; exit 1; }
# As when a screen reader starts after log-in: the program's window is shown
# first, and only then does the accessibility bus come up and turn on.
# Debian's python, which has the AT-SPI bindings; not one found on PATH.
/usr/bin/python3 "$here/accessibility_tree.py" --exec "$program" "$faketime" &
session_pids+=($!)
early_program=$!
until xdotool search --onlyvisible --pid "$early_program" --name '^Orvekta' >/dev/null; do
    kill -0 "$early_program" 2>/dev/null || { echo "FAIL: the program ended before its window showed"; exit 1; }
    sleep 0.1
done
start_accessibility_bus || { echo "FAIL: the accessibility bus did not start"; exit 1; }
/usr/bin/python3 "$here/accessibility_tree.py" "$program" "$faketime" "$early_program"
