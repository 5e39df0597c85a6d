#!/usr/bin/env bash
# Builds Orvekta and opens its window.  Without a display it runs the
# program under Xvfb and saves a screenshot to build/orvekta.png instead.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_packages.sh run
tools/build.sh -DORVEKTA_BUILD_TESTS=OFF -DORVEKTA_BUILD_BENCHMARKS=OFF -DORVEKTA_WERROR=OFF

program=build/program/orvekta
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

work=$(mktemp -d)
program_pid=
xvfb_pid=
trap 'kill $program_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
# -displayfd picks a free display; -noreset keeps the server up between clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=:$(head -n 1 "$work/display")
"$program" &
program_pid=$!
# By then the window is drawn and the letters are on their way.
sleep 3
import -window root build/orvekta.png
echo "No display: ran Orvekta under Xvfb; screenshot saved to $(pwd)/build/orvekta.png"
