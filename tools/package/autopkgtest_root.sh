#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the package's autopkgtest tests (debian/tests) on built packages, in a
# bare root unpacked from a base tarball (tools/package/base_root.sh): autopkgtest is
# installed there and runs the tests with its null virtualisation server
# inside the root twice: as a user of its own, as Debian's runners do for a
# test that does not declare needs-root, and as root, as a maintainer
# checking a build from a root shell does.  Both runs have an open-file
# hard limit below 65536, as many machines do, where a bus daemon started
# by root warns that it cannot raise its own.  The root is removed
# afterwards.  Needs root.
#
#   tools/package/autopkgtest_root.sh BASE_TARBALL SOURCE_DIR PACKAGE.deb...
#
# Exit status: both runs' autopkgtest statuses together, bit by bit (0
# passed, 2 a test skipped, 4 a test failed, 8 no tests ran, 12 and more a
# package or the testbed failed).
set -euo pipefail
usage="usage: autopkgtest_root.sh BASE_TARBALL SOURCE_DIR PACKAGE.deb..."
[ $# -ge 3 ] || { echo "$usage" >&2; exit 2; }
base=$(realpath "$1")
source_dir=$(realpath "$2")
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/autopkgtest.XXXXXX")
root=$work/root

mounts_in_root() {
    awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts | tac
}
cleanup() {
    local mount
    while read -r mount; do
        umount "$mount" 2>/dev/null || umount --lazy "$mount"
    done < <(mounts_in_root)
    # Never delete through a mount: it would reach this machine's /dev.
    [ -n "$(mounts_in_root)" ] || rm -rf --one-file-system "$work"
}
trap cleanup EXIT

mkdir "$root"
tar -C "$root" -xf "$base"
mkdir -p "$root/srv/debs" "$root/srv/source"
cp "$@" "$root/srv/debs/"
# The files git knows in a clone, every file in a copy made without git.
if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard \
        | tar -C "$source_dir" --create --null --files-from=- | tar -C "$root/srv/source" --extract --no-same-owner
else
    cp -a "$source_dir/." "$root/srv/source/"
fi
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# A private mount of the root keeps what is mounted inside from reaching
# this machine's own mount points.
mount --bind "$root" "$root"
mount --make-private "$root"
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
in_root apt-get install -y -q --no-install-recommends autopkgtest >"$work/setup.log" 2>&1 \
    || { tail -n 40 "$work/setup.log"; echo "autopkgtest could not be installed in the root" >&2; exit 16; }
in_root useradd --create-home --shell /bin/bash tester
echo "autopkgtest $(in_root dpkg-query -W -f='${Version}' autopkgtest) in a bare $(in_root sh -c '. /etc/os-release && echo "$PRETTY_NAME"') root"
# Both runs below, and all they start, have the low limit.
ulimit -n 4096
status=0
for user in tester root; do
    options=(--output-dir="/srv/out-$user")
    [ "$user" = root ] || options+=(--user="$user")
    run_status=0
    echo "autopkgtest as $user:"
    in_root sh -c 'exec autopkgtest "$@" /srv/debs/*.deb /srv/source -- null' sh "${options[@]}" || run_status=$?
    status=$((status | run_status))
    echo "autopkgtest summary as $user (status $run_status):"
    cat "$root/srv/out-$user/summary" 2>/dev/null || echo "none"
done
exit "$status"
