#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Orvekta and opens its window.  Without a display it runs the
# program under Xvfb and saves a screenshot to build/orvekta.png instead.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup/install_packages.sh run
tools/setup/build.sh -DORVEKTA_BUILD_TESTS=OFF -DORVEKTA_BUILD_BENCHMARKS=OFF -DORVEKTA_WERROR=OFF

program=build/program/orvekta
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

# No desktop: the window goes on a private Xvfb, in a D-Bus session and a
# runtime folder of its own, as a login gives them.
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec tools/session/private_session.sh "$0" "$@"
source tools/session/desktop_session.sh
program_pid=
trap 'kill $program_pid 2>/dev/null || true; end_desktop_session' EXIT
start_x_server || { echo "Xvfb did not start" >&2; exit 1; }
"$program" &
program_pid=$!
# By then the window is drawn and the letters are on their way.
sleep 3
import -window root build/orvekta.png
echo "No display: ran Orvekta under Xvfb; screenshot saved to $(pwd)/build/orvekta.png"
