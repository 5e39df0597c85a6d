# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmarks that time programs as X clients of a private
# Xvfb: the desktop session's helpers, and the server and session bus
# started for them.

source "$(dirname "${BASH_SOURCE[0]}")/../tools/session/desktop_session.sh"

# Starts a D-Bus session of the run's own, with a runtime folder of its own
# as a login has, and has every program the benchmark starts use it.  With
# no session bus, libdbus would start dbus-launch --autolaunch in each start
# of a bare Qt program, which the confined program cannot do, and the time
# of it would be counted in the floor's start-up alone.
start_bench_bus() {
    export XDG_RUNTIME_DIR=$session_work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    dbus-daemon --session --nofork --print-address=3 3>"$session_work/bus" >/dev/null 2>&1 &
    session_pids+=($!)
    retry test -s "$session_work/bus" || return 1
    export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$session_work/bus")
}

# Starts the X server and the session bus and has Qt's programs use them, or
# ends the script.  Both end with the script: CLEANUP, end_desktop_session
# unless given, is its EXIT trap, and must end the session when it is
# another.
start_bench_display() {
    trap "${1:-end_desktop_session}" EXIT
    start_x_server || { echo "Xvfb did not start" >&2; exit 1; }
    start_bench_bus || { echo "the D-Bus session did not start" >&2; exit 1; }
    export QT_QPA_PLATFORM=xcb
}
