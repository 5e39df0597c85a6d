# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the real program: a private X server and,
# for a screen reader, the accessibility bus, inside the D-Bus session the
# test runs in.  Both end with the script (end_desktop_session, from its
# EXIT trap).

session_pids=()
session_work=$(mktemp -d)

# Whether the process is a child of this script still running: once one has
# ended, another process anywhere on the machine may be given its number.
is_running_child() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "$(cut -d ' ' -f 2 <<<"$stat")" = "$$" ]
}

# Last started, first ended: clients before the servers they use.
end_desktop_session() {
    local i pid
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        pid=${session_pids[i]}
        if is_running_child "$pid"; then
            kill "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$session_work"
}

# The start of a script that checks the real program, whose path is its
# first argument: sets program to the path in full and, where the script
# runs in no D-Bus session, runs it again in one of its own, since the buses
# it starts belong to a session.
begin_program_check() {
    # Neither the usage message nor the new session goes through the
    # script's EXIT trap.
    if [ $# -eq 0 ] || [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        rm -rf "$session_work"
    fi
    program=$(realpath "${1:?usage: $0 path/to/orvekta}")
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec dbus-run-session -- "$0" "$@"
}

# Retries a command every 0.1 s for up to sixty seconds.
retry() {
    local attempt
    for attempt in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a free display (-displayfd picks one), with a screen of
# the size given (1024x768 when none is), and exports DISPLAY.
# -noreset: the server stays as it is when its last client leaves, so probes
# that come and go cannot make it refuse the program during a reset.
start_x_server() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 3>"$session_work/display" >/dev/null 2>&1 &
    session_pids+=($!)
    retry test -s "$session_work/display" || return 1
    export DISPLAY=:$(head -n 1 "$session_work/display")
}

bus_has_owner() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# Starts the accessibility bus as a desktop does (at-spi2-core's autostart
# entry), turns accessibility on as a desktop does while a screen reader
# runs, and sets accessibility_bus to its address.  at-spi2-core 2.62 no
# longer takes the switches --a11y and --screen-reader; the IsEnabled
# property is what every release reads.  The launcher keeps its settings in
# memory, so that the user's own stay as they were.
# The bus's socket is XDG_RUNTIME_DIR/at-spi/bus_N, N the display.  Every
# private network namespace gets display :0, and a bus daemon takes over a
# socket path already in use, so with the user's runtime folder a second
# session would take this one's bus from its program and registry: the
# launcher gets a runtime folder of this session's own, as each login has.
start_accessibility_bus() {
    mkdir -m 700 "$session_work/runtime"
    XDG_RUNTIME_DIR=$session_work/runtime GSETTINGS_BACKEND=memory \
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    session_pids+=($!)
    retry bus_has_owner org.a11y.Bus || return 1
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || return 1
    accessibility_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress | tr -d ' ')
    [ -n "$accessibility_bus" ]
}
