#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs COMMAND in a network namespace of its own that has nothing but its
# loopback, where SITE_DIR is served over HTTP at http://127.0.0.1:8080/ as
# a static host serves files (python3's http.server, its log in
# STATE_DIR/server.log).  The Debian mirrors of this machine's apt sources
# are reached through it as well, each at a loopback address of its own
# that STATE_DIR/hosts (lines for a root's /etc/hosts) names: a relay over
# a Unix socket carries their connections to the mirror outside.  Needs root.
#
#   tools/release/loopback_host.sh SITE_DIR STATE_DIR COMMAND [ARGS...]
set -euo pipefail
usage="usage: loopback_host.sh SITE_DIR STATE_DIR COMMAND [ARGS...]"

# In the namespace: the relays' loopback ends, the server, then COMMAND.
serve() {
    local site=$1 work=$2 state=$3 number port
    pids=()
    shift 3
    ip link set lo up
    trap '[ ${#pids[@]} -eq 0 ] || kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null' EXIT
    while read -r number port; do
        socat "TCP-LISTEN:$port,bind=127.0.1.$number,fork,reuseaddr" "UNIX-CONNECT:$work/mirror-$number.sock" &
        pids+=($!)
    done < <(cat "$work/relays" 2>/dev/null)
    python3 -m http.server --bind 127.0.0.1 --directory "$site" 8080 >/dev/null 2>"$state/server.log" &
    pids+=($!)
    for _ in $(seq 100); do
        ! (exec 3<>/dev/tcp/127.0.0.1/8080) 2>/dev/null || break
        sleep 0.1
    done
    "$@" </dev/null
}
if [ "${1:-}" = --inside ]; then
    shift
    serve "$@"
    exit
fi

[ $# -ge 3 ] || { echo "$usage" >&2; exit 2; }
site=$(realpath "$1")
state=$2
shift 2
mkdir -p "$state"
hosts_file=$state/hosts
work=$(mktemp -d)
relays=()
cleanup() {
    [ ${#relays[@]} -eq 0 ] || kill "${relays[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The mirrors' hosts, from the URIs of this machine's sources.
mapfile -t mirrors < <(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null \
    | grep -v '^\s*#' | grep -Eo '\bhttps?://[^/ ]+' | sort -u)
: >"$hosts_file"
number=0
for mirror in "${mirrors[@]}"; do
    [[ $mirror == http://* ]] || { echo "loopback_host.sh: only http mirrors are relayed, not $mirror" >&2; exit 1; }
    host=${mirror#http://}
    [[ $host == *:* ]] || host=$host:80
    number=$((number + 1))
    socat "UNIX-LISTEN:$work/mirror-$number.sock,fork" "TCP:$host" 2>/dev/null &
    relays+=($!)
    for _ in $(seq 100); do
        [ ! -S "$work/mirror-$number.sock" ] || break
        sleep 0.1
    done
    echo "127.0.1.$number ${host%%:*}" >>"$hosts_file"
    echo "$number ${host##*:}" >>"$work/relays"
done

unshare --net "$(realpath "$0")" --inside "$site" "$work" "$state" "$@"
