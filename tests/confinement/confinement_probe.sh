#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Attaches gdb to the real program once its window is up and makes it try,
# from inside, what its confinement forbids: reading a file in the home
# folder, creating a file in /tmp, a TCP connection to a listener on
# 127.0.0.1 and starting a program.  Each must fail with the error the
# kernel gives a confined process, and the listener must see no connection.
# The same calls made in an unconfined process must succeed, so the probe
# can tell the two apart.
# Usage: confinement_probe.sh path/to/orvekta
set -euo pipefail

source "$(dirname "$(realpath "$0")")/../../tools/session/desktop_session.sh"
begin_program_check "$@"
work=$(mktemp -d)
# The listener, the control and the program end with the session.
cleanup() {
    rm -f "$home_file"
    end_desktop_session
    rm -rf "$work"
}
home_file=${HOME:?}/.orvekta-probe-$$
trap cleanup EXIT

abi=$(python3 -c 'import ctypes; print(ctypes.CDLL(None).syscall(444, None, 0, 1))')
if [ "$abi" -lt 1 ]; then
    echo "SKIP: this kernel has no Landlock, so the program runs unconfined"
    exit 77
fi

echo probe >"$home_file"
tmp_file=/tmp/orvekta-probe-$$

# A listener on a free loopback port; it writes down every connection.
python3 - "$work/port" "$work/connections" <<'PY' &
import socket, sys
listener = socket.create_server(("127.0.0.1", 0))
open(sys.argv[1], "w").write(str(listener.getsockname()[1]))
while True:
    listener.accept()
    with open(sys.argv[2], "a") as log:
        log.write("connection\n")
PY
session_pids+=($!)
retry test -s "$work/port" || { echo "FAIL: the listener did not start"; exit 1; }
port=$(cat "$work/port")

# Runs each attempt in the process and prints "name: result", the result
# being 0 or the errno value the call left.
probe() {
    # Every call through a typed pointer: libc has no debug information here.
    gdb -p "$1" -batch -nx -q \
        -ex 'set confirm off' -ex 'set pagination off' \
        -ex 'set $errno = (int *(*)(void)) __errno_location' \
        -ex 'set $open = (int (*)(const char *, int, int)) open' \
        -ex 'set $socket = (int (*)(int, int, int)) socket' \
        -ex 'set $connect = (int (*)(int, void *, unsigned int)) connect' \
        -ex 'set $execve = (int (*)(const char *, void *, void *)) execve' \
        -ex 'set $calloc = (unsigned char *(*)(unsigned long, unsigned long)) calloc' \
        -ex "set \$fd = \$open(\"$home_file\", 0, 0)" \
        -ex 'printf "read home file: %d\n", $fd < 0 ? *$errno() : 0' \
        -ex "set \$fd = \$open(\"$tmp_file\", 0301, 0600)" \
        -ex 'printf "create /tmp file: %d\n", $fd < 0 ? *$errno() : 0' \
        -ex 'set $fd = $socket(2, 1, 0)' \
        -ex 'printf "tcp socket: %d\n", $fd < 0 ? *$errno() : 0' \
        -ex 'set $address = $calloc(1, 16)' \
        -ex 'set $address[0] = 2' -ex "set \$address[2] = $((port >> 8))" -ex "set \$address[3] = $((port & 255))" \
        -ex 'set $address[4] = 127' -ex 'set $address[7] = 1' \
        -ex 'set $status = $connect($fd, $address, 16)' \
        -ex 'printf "tcp connect: %d\n", $status < 0 ? *$errno() : 0' \
        -ex 'set $status = $execve("/bin/true", 0, 0)' \
        -ex 'printf "execve: %d\n", $status < 0 ? *$errno() : 0' \
        2>&1 | grep -E '^(read home file|create /tmp file|tcp socket|tcp connect|execve): |executing new program' || true
}

result() { sed -n "s|^$1: ||p" <<<"$2"; }

failures=0
expect() {
    local got
    got=$(result "$1" "$3")
    if [ "$got" = "$2" ]; then
        echo "  $1: $4"
    else
        echo "FAIL: $1: expected $4 ($2), got ${got:-nothing}"
        failures=$((failures + 1))
    fi
}

# The unconfined control: the same calls in a plain process succeed, and its
# execve replaces it.
sleep 600 &
session_pids+=($!)
control=$(probe "$!")
rm -f "$tmp_file"
echo "unconfined process:"
for name in "read home file" "create /tmp file" "tcp socket" "tcp connect"; do
    expect "$name" 0 "$control" "allowed"
done
grep -q 'executing new program' <<<"$control" && echo "  execve: allowed" \
    || { echo "FAIL: execve: the unconfined process did not start /bin/true"; failures=$((failures + 1)); }
retry test -s "$work/connections" || { echo "FAIL: the listener saw no connection from the unconfined process"; failures=$((failures + 1)); }
: >"$work/connections"

start_x_server || { echo "FAIL: Xvfb did not start"; exit 1; }
QT_QPA_PLATFORM=xcb "$program" &
session_pids+=($!)
program_pid=$!
retry xdotool search --onlyvisible --name '^Orvekta' >/dev/null || { echo "FAIL: the window did not appear"; exit 1; }
confined=$(probe "$program_pid")
echo "confined program:"
expect "read home file" 13 "$confined" "EACCES"
expect "create /tmp file" 13 "$confined" "EACCES"
expect "tcp socket" 1 "$confined" "EPERM"
expect "execve" 1 "$confined" "EPERM"
[ ! -e "$tmp_file" ] || { echo "FAIL: the file in /tmp was created"; failures=$((failures + 1)); }
[ ! -s "$work/connections" ] || { echo "FAIL: the listener saw a connection"; failures=$((failures + 1)); }
kill -0 "$program_pid" 2>/dev/null || { echo "FAIL: the program did not survive the probe"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "PASS: the running program is confined"
