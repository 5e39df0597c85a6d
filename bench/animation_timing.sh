#!/bin/sh
# Runs animation_timing on a private Xvfb server (1024x768, 24 bits).
# Usage: animation_timing.sh path/to/animation_timing [rounds]
set -eu

program=${1:?usage: $0 path/to/animation_timing [rounds]}
display=":$((200 + $$ % 300))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$program" "${2:-1}"
