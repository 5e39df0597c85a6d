#!/usr/bin/env bash
# Builds Orvekta and opens its window.  Without a display it runs the
# program under Xvfb and saves a screenshot to build/orvekta.png instead.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_packages.sh
tools/build.sh

program=build/program/orvekta
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$program"
fi

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill "$program_pid" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY="$display" "$program" &
program_pid=$!
sleep 3
DISPLAY="$display" import -window root build/orvekta.png
echo "No display: ran Orvekta under Xvfb; screenshot saved to $(pwd)/build/orvekta.png"
