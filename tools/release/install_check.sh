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
# A software centre has apt fetch the DEP-11 icons too, which AppStream's
# own apt configuration leaves out.
cat >"$root/etc/apt/apt.conf.d/60software-centre-icons" <<'ICONS'
Acquire::IndexTargets::deb::DEP-11-icons-small::DefaultEnabled "true";
Acquire::IndexTargets::deb::DEP-11-icons::DefaultEnabled "true";
Acquire::IndexTargets::deb::DEP-11-icons-large::DefaultEnabled "true";
ICONS

add_release "$root" "$release" "$url" "$suite"
echo "# /etc/apt/sources.list.d/orvekta.sources"
cat "$root/etc/apt/sources.list.d/orvekta.sources"
apt_in_root "$root" update || fail "apt-get update failed with the release's sources"
! grep -E '^(W|E): ' <<<"$apt_output" || fail "apt-get update warned of the release's repository"
# What a software centre finds before the package is installed: AppStream's
# cache made from the repository's DEP-11 data.  The Russian name is
# searched for as a Russian user's desktop does, in that language.
appstream() {
    echo "# appstreamcli $*"
    appstream_output=$(in_root "$root" env LANGUAGE="$language" appstreamcli "$@" 2>&1) \
        || { echo "$appstream_output"; return 1; }
    echo "$appstream_output"
}
language=en
appstream refresh-cache --force || fail "appstreamcli refresh-cache failed"
for search in ru:Орвекта en:factorial; do
    language=${search%%:*}
    appstream search "${search#*:}" || fail "appstreamcli search ${search#*:} failed"
    grep -q "$id" <<<"$appstream_output" || fail "appstreamcli search ${search#*:} does not find $id"
done
language=en
appstream get --details "$id" || fail "appstreamcli get $id failed"
details=$appstream_output
grep -q '^Package: orvekta$' <<<"$details" || fail "AppStream does not give orvekta as $id's package"
icon=$(sed -n 's/^Icon: *//p' <<<"$details" | head -n 1)
[[ $icon == *.png ]] || fail "$id has no cached icon, only '$icon'"
cached=$(find "$root/var/lib" "$root/var/cache" -path '*icons*' -name "$icon" 2>/dev/null | head -n 1)
[ -n "$cached" ] || fail "the cached icon $icon is not in AppStream's cache"
echo "Icon in the cache: ${cached#"$root"} ($(file -b -L "$cached"))"
base=$(sed -n 's/^URIs: *//p' "$release/orvekta.sources")
screenshot=$(sed -n 's/^Default Screenshot URL: *//p' <<<"$details")
[[ $screenshot == "$base"/* ]] || fail "the screenshot '$screenshot' is not in the repository at $base"
curl -fsS -o "$root.screenshot" "$url/debian/${screenshot#"$base"/}" \
    || fail "the repository does not serve the screenshot ${screenshot#"$base"/}"
cmp -s "$root.screenshot" "$release/debian/${screenshot#"$base"/}" || fail "the screenshot served is not the release's"
echo "Screenshot served by the repository: $screenshot ($(file -b "$root.screenshot"))"

# The package itself must come from the repository, not from apt's cache
# of an earlier run.
rm -f "$root"/var/cache/apt/archives/orvekta_* "$root".archives/orvekta_*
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
# What it prints goes to /root/program.log in the root, apart from what the
# shells around it may say of its end.
in_root "$root" sh -c 'install -d -m 700 -o user -g user /tmp/runtime && exec setpriv --reuid=user --regid=user \
    --init-groups env HOME=/home/user USER=user XDG_RUNTIME_DIR=/tmp/runtime DISPLAY="$1" orvekta \
    >/root/program.log 2>&1' program "$DISPLAY" 2>/dev/null &
program_pid=$!
find_window() {
    window=$(timeout 5 xdotool search --onlyvisible --name '^Orvekta' | head -n 1) && [ -n "$window" ]
}
retry find_window || { cat "$root/root/program.log"; fail "no window titled Orvekta appeared"; }
echo "Window: $(xdotool getwindowname "$window")"
# The program itself, the process in the root that shows the window.  A
# process's root is told by its folder's device and inode: the path that
# /proc gives is another where this check runs in a root itself, as in CI.
program_in_root() {
    local link here
    here=$(stat -c %d:%i "$root")
    for link in /proc/[0-9]*/root; do
        [ "$(stat -L -c %d:%i "$link" 2>/dev/null)" = "$here" ] || continue
        link=${link%/root}
        [ "$(cat "$link/comm" 2>/dev/null)" != orvekta ] || echo "${link#/proc/}"
    done
}
program=$(program_in_root)
[ -n "$program" ] || fail "the window's program is not running in the root"
kill -0 "$program" 2>/dev/null || fail "the program ended on its own"
kill "$program"
wait "$program_pid" 2>/dev/null || true
program_pid=
[ ! -s "$root/root/program.log" ] || { cat "$root/root/program.log"; fail "the program printed to its terminal"; }
echo "The program opened its window and printed nothing."

