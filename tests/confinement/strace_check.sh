#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program on a private X server under strace for a few
# seconds, types into it, and checks that it touched only what Qt, X and
# fontconfig need to start: no file of the user's, nothing written outside
# /dev, /proc and the runtime directory, and no socket but local ones: X,
# the name service cache, the system bus and the test's own session and
# accessibility buses.
# Usage: strace_check.sh path/to/orvekta
set -euo pipefail

source "$(dirname "$(realpath "$0")")/../../tools/session/desktop_session.sh"
begin_program_check "$@"
work=$(mktemp -d)
program_pid=
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    end_desktop_session
    rm -rf "$work"
}
trap cleanup EXIT

start_x_server || { echo "FAIL: Xvfb did not start"; exit 1; }
# With a screen reader's accessibility bus up, Qt connects to it as well.
start_accessibility_bus || { echo "FAIL: the accessibility bus did not start"; exit 1; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_QPA_PLATFORM=xcb
# A desktop session always has a home; a bare CI shell may not.
[ -n "${HOME:-}" ] || export HOME=$(getent passwd "$(id -u)" | cut -d: -f6)

log=$work/strace.log
# A fresh working directory, so that nothing of the caller's is at hand.
mkdir "$work/cwd"
(cd "$work/cwd" && exec strace -f -qq -e trace=%file,%network -o "$log" "$program") &
strace_pid=$!

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Orvekta' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.2
done
if [ -z "$window" ]; then
    echo "FAIL: the window did not appear"
    exit 1
fi
program_pid=$(xdotool getwindowpid "$window")

# Edit1 has the focus at start.
xdotool windowfocus "$window" type --delay 100 '25x'
xdotool key --delay 100 BackSpace BackSpace Delete
sleep 3
if ! kill "$program_pid"; then
    echo "FAIL: the program ended by itself"
    exit 1
fi
wait "$strace_pid" || true
program_pid=

home=$HOME
config=${XDG_CONFIG_HOME:-$home/.config}
cache=${XDG_CACHE_HOME:-$home/.cache}
data=${XDG_DATA_HOME:-$home/.local/share}
runtime=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -un)}
xauthority=${XAUTHORITY:-$home/.Xauthority}
program_dir=$(dirname "$program")

# True when $1 is a directory above $2.
above() {
    [[ $2 == "$1"/* ]]
}

# Read-only use: system files, the program's own directory (Qt looks
# there for qt.conf and plugins), the directories above it and above the
# runtime directory (Qt resolves both paths), and the few per-user files
# X, Xcursor, xkbcommon, fontconfig and Qt consult.
readable() {
    case $1 in
        / | /usr | /usr/* | /lib | /lib/* | /lib64 | /lib64/* | /lib32 | /libx32 | /etc | /etc/*) return 0 ;;
        /proc/* | /sys/* | /dev/*) return 0 ;;
        /var/cache/fontconfig | /var/cache/fontconfig/* | /var/lib/dbus/machine-id) return 0 ;;
        # Qt 6.8 asks whether it runs in a Flatpak sandbox.
        /.flatpak-info) return 0 ;;
        "$runtime" | "$runtime"/* | "$xauthority") return 0 ;;
        "$program_dir" | "$program_dir"/*) return 0 ;;
        "$home"/.Xdefaults | "$home"/.Xdefaults-* | "$home"/.Xresources | "$home"/.XCompose) return 0 ;;
        "$home"/.icons | "$home"/.icons/* | "$data"/icons | "$data"/icons/*) return 0 ;;
        "$home"/.themes | "$home"/.themes/* | "$data"/themes | "$data"/themes/*) return 0 ;;
        "$home"/.fonts | "$home"/.fonts/* | "$home"/.fonts.conf | "$home"/.fonts.conf.d) return 0 ;;
        "$home"/.fontconfig | "$home"/.fontconfig/* | "$cache"/fontconfig | "$cache"/fontconfig/*) return 0 ;;
        "$config"/fontconfig | "$config"/fontconfig/* | "$data"/fonts | "$data"/fonts/*) return 0 ;;
        "$config"/QtProject | "$config"/QtProject/* | "$config"/XCompose) return 0 ;;
        "$config"/gtk-3.0 | "$config"/gtk-3.0/* | "$config"/kdeglobals) return 0 ;;
        "$config"/ibus/bus | "$config"/ibus/bus/*) return 0 ;;
    esac
    above "$1" "$program_dir" || above "$1" "$runtime"
}

# A sanitized build also writes its reports where ASAN_OPTIONS and
# UBSAN_OPTIONS say, making that folder first.
reports=()
for options in "${ASAN_OPTIONS:-}" "${UBSAN_OPTIONS:-}"; do
    [[ $options =~ (^|:)log_path=([^:]+) ]] && reports+=("$(dirname "${BASH_REMATCH[2]}")")
done

writable() {
    case $1 in
        /dev/* | /proc/* | "$runtime" | "$runtime"/*) return 0 ;;
    esac
    local folder
    for folder in "${reports[@]}"; do
        [[ $1 == "$folder"/* || $folder == "$1" || $folder == "$1"/* ]] && return 0
    done
    return 1
}

# The socket of a D-Bus address: a path, or an abstract name written with @.
bus_socket() {
    [[ $1 =~ ^unix:(path|abstract)=([^,;]+) ]] || return 0
    [ "${BASH_REMATCH[1]}" = path ] && echo "${BASH_REMATCH[2]}" || echo "@${BASH_REMATCH[2]}"
}
session_socket=$(bus_socket "$DBUS_SESSION_BUS_ADDRESS")
accessibility_socket=$(bus_socket "$accessibility_bus")

# Local sockets the program may reach: the X server, glibc's name service
# cache, the system bus and this session's bus and accessibility bus.
reachable() {
    case $1 in
        /tmp/.X11-unix/X* | @/tmp/.X11-unix/X*) return 0 ;;
        /var/run/nscd/socket | /run/nscd/socket) return 0 ;;
        /run/dbus/system_bus_socket | /var/run/dbus/system_bus_socket) return 0 ;;
        "$session_socket" | "$accessibility_socket") [ -n "$1" ] && return 0 ;;
    esac
    return 1
}

# Every distinct call once, without the process number and the result.
calls() {
    grep -E '^[0-9]+ +[a-z0-9_]+\(' "$1" | sed -E 's/^[0-9]+ +//; s/ += .*$//; s/0x[0-9a-f]+/0x/g' | sort -u
}

failures=0
fail() {
    echo "FAIL: $1: $2"
    failures=$((failures + 1))
}

if ! grep -Eq "^[0-9]+ +execve\\(\"$program\"" "$log" || ! grep -q 'sun_path=@*"/tmp/.X11-unix/X' "$log"; then
    echo "FAIL: the log shows no start of the program and no X connection"
    exit 1
fi

while IFS= read -r line; do
    call=${line%%(*}
    path=
    [[ $line =~ ^[^\"]*\"([^\"]*)\" ]] && path=${BASH_REMATCH[1]}
    case $call in
        socket)
            [[ $line == *"socket(AF_UNIX,"* ]] || fail "socket other than a local one" "$line"
            continue ;;
        connect | sendto | sendmsg)
            [[ $line == *sa_family=* ]] || continue
            address=
            [[ $line =~ sun_path=(@?)\"([^\"]*)\" ]] && address=${BASH_REMATCH[1]}${BASH_REMATCH[2]}
            [[ $line == *sa_family=AF_UNIX* ]] && reachable "$address" || fail "connection" "$line"
            continue ;;
        bind | listen | accept | accept4)
            fail "server socket" "$line"
            continue ;;
        execve)
            [[ $path == "$program" ]] || fail "program started" "$line"
            continue ;;
        mkdir | mkdirat | unlink | unlinkat | rmdir | rename | renameat | renameat2 | link | linkat | \
        symlink | symlinkat | chmod | fchmodat | chown | lchown | fchownat | truncate | utimensat | \
        utimes | mknod | mknodat | creat)
            writable "$path" || fail "change to a file" "$line"
            continue ;;
    esac
    [ -n "$path" ] || continue
    if [[ $path != /* ]]; then
        fail "relative path" "$line"
    elif [[ $line =~ O_WRONLY|O_RDWR|O_CREAT|O_TRUNC ]] && ! writable "$path"; then
        fail "file opened for writing" "$line"
    elif ! readable "$path" && ! writable "$path"; then
        fail "file outside the allowed places" "$line"
    fi
done < <(calls "$log" | grep -vE '^(recvmsg|recvfrom|getsockname|getpeername|getsockopt|setsockopt|shutdown|socketpair|getcwd)\(')

distinct=$(calls "$log" | wc -l)
if [ "$failures" -gt 0 ]; then
    echo "$failures of $distinct distinct calls broke the rules"
    # A real write of the program's, through fontconfig, which rewrites a
    # stale system cache where it may; the program must not make it.
    if grep -Eq '^[0-9]+ +(openat\(.*"/var/cache/fontconfig/.*O_(WRONLY|RDWR|CREAT)|(rename|link)\(.*"/var/cache/fontconfig/)' "$log"; then
        echo "fontconfig rewrote its system cache, which was stale on this machine"
    fi
    exit 1
fi
echo "PASS: $distinct distinct calls, all within the allowed places"
