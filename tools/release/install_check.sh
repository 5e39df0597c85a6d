#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# A user of Debian SUITE takes the release served at URL in ROOT, a bare
# root of that release, as README's "Installing" says: the software centre's
# AppStream first, then the key and orvekta.sources, `apt-get update` and
# `apt-get install orvekta`.  The package must be the one the suite lists,
# for the root's architecture, from the release's repository; the program,
# run by a user on an X server, must open its window and print nothing; and
# appstreamcli must find it by its Russian name and by "factorial", with its
# icon in the cache and its screenshot served by the repository.  Runs in
# the network namespace of tools/release/loopback_host.sh, whose HOSTS_FILE
# reaches the Debian mirror.
#
#   tools/release/install_check.sh SUITE ROOT RELEASE_DIR URL HOSTS_FILE
set -euo pipefail
usage="usage: install_check.sh SUITE ROOT RELEASE_DIR URL HOSTS_FILE"
[ $# -eq 5 ] || { echo "$usage" >&2; exit 2; }
suite=$1 root=$2 release=$3 url=$4 hosts_file=$5
here=$(dirname "$(realpath "$0")")
source "$here/user_root.sh"
source "$here/../session/desktop_session.sh"
id=example.orvekta.orvekta
program_pid=
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    end_desktop_session
}
trap cleanup EXIT

cp "$hosts_file" "$root/etc/hosts"
apt_in_root "$root" update >/dev/null || fail "apt-get update failed before the release was added"
apt_in_root "$root" install -y --no-install-recommends appstream >/dev/null || fail "could not install appstream"

add_release "$root" "$release" "$url" "$suite"
echo "# /etc/apt/sources.list.d/orvekta.sources"
cat "$root/etc/apt/sources.list.d/orvekta.sources"
apt_in_root "$root" update || fail "apt-get update failed with the release's sources"
! grep -E '^(W|E): ' <<<"$apt_output" || fail "apt-get update warned of the release's repository"
apt_in_root "$root" install -y orvekta || fail "apt-get install orvekta failed"

expected=$(listed Version "$release" "$suite")
architecture=$(chroot "$root" dpkg --print-architecture)
[ -n "$expected" ] || fail "the $suite suite lists no orvekta for amd64"
[ "$(installed_version "$root")" = "$expected" ] \
    || fail "orvekta $(installed_version "$root") is installed, not $expected, the version $suite lists"
grep -qF " $url/debian $suite/main $architecture orvekta $architecture $expected [" <<<"$apt_output" \
    || fail "apt did not fetch orvekta $expected for $architecture from $url/debian $suite"
echo "Installed orvekta $expected ($architecture) from $url/debian $suite"

# The user runs the program on an X server, in a runtime folder of their own.
chroot "$root" useradd --create-home --uid 1000 user
start_x_server || fail "Xvfb did not start"
in_root "$root" sh -c 'install -d -m 700 -o user -g user /tmp/runtime && exec setpriv --reuid=user --regid=user \
    --init-groups env HOME=/home/user USER=user XDG_RUNTIME_DIR=/tmp/runtime DISPLAY="$1" orvekta' \
    program "$DISPLAY" >"$root.program.log" 2>&1 &
program_pid=$!
find_window() {
    window=$(timeout 5 xdotool search --onlyvisible --name '^Orvekta' | head -n 1) && [ -n "$window" ]
}
retry find_window || { cat "$root.program.log"; fail "no window titled Orvekta appeared"; }
echo "Window: $(xdotool getwindowname "$window")"
xdotool windowclose "$window"
wait "$program_pid" || true
program_pid=
[ ! -s "$root.program.log" ] || { cat "$root.program.log"; fail "the program printed to its terminal"; }
echo "The program opened its window and printed nothing."

# What a software centre reads: AppStream's cache made from the
# repository's DEP-11 data.
appstream() {
    echo "# appstreamcli $*"
    appstream_output=$(in_root "$root" appstreamcli "$@" 2>&1) || { echo "$appstream_output"; return 1; }
    echo "$appstream_output"
}
appstream refresh-cache --force || fail "appstreamcli refresh-cache failed"
for term in Орвекта factorial; do
    appstream search "$term" || fail "appstreamcli search $term failed"
    grep -q "$id" <<<"$appstream_output" || fail "appstreamcli search $term does not find $id"
done
appstream get --details "$id" || fail "appstreamcli get $id failed"
metadata=$(in_root "$root" appstreamcli dump "$id")
icon=$(grep -o '<icon type="cached"[^>]*>[^<]*' <<<"$metadata" | head -n 1 | sed 's/.*>//')
[ -n "$icon" ] || fail "the component has no cached icon"
cached=$(find "$root/var/lib/swcatalog/icons" "$root/var/lib/app-info/icons" -name "$icon" 2>/dev/null | head -n 1)
[ -n "$cached" ] || fail "the cached icon $icon is not in AppStream's cache"
echo "Icon in the cache: ${cached#"$root"}"
base=$(sed -n 's/^URIs: *//p' "$release/orvekta.sources")
screenshot=$(grep -o '<image type="source"[^>]*>[^<]*' <<<"$metadata" | head -n 1 | sed 's/.*>//')
[[ $screenshot == "$base"/* ]] || fail "the screenshot '$screenshot' is not in the repository at $base"
curl -fsS -o "$root.screenshot" "$url/debian/${screenshot#"$base"/}" \
    || fail "the repository does not serve the screenshot ${screenshot#"$base"/}"
cmp -s "$root.screenshot" "$release/debian/${screenshot#"$base"/}" || fail "the screenshot served is not the release's"
echo "Screenshot served by the repository: $screenshot ($(file -b "$root.screenshot"))"
