#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Three copies of the release, each with one file changed after signing,
# served beside it: the suite's Release (with no InRelease, so that apt
# must read Release and Release.gpg), its InRelease, and the package.  A
# user who adds each in turn in ROOT, a bare root of SUITE, must be refused
# by apt, and nothing may be installed.  Runs in the network namespace of
# tools/release/loopback_host.sh, which serves SITE_DIR at SITE_URL.
#
#   tools/release/tamper_check.sh SUITE ROOT RELEASE_DIR SITE_DIR SITE_URL HOSTS_FILE
set -euo pipefail
usage="usage: tamper_check.sh SUITE ROOT RELEASE_DIR SITE_DIR SITE_URL HOSTS_FILE"
[ $# -eq 6 ] || { echo "$usage" >&2; exit 2; }
suite=$1 root=$2 release=$3 site=$4 site_url=$5 hosts_file=$6
here=$(dirname "$(realpath "$0")")
source "$here/user_root.sh"
dists=debian/dists/$suite

# copy_release NAME: a copy of what apt reads of the release in SITE_DIR/NAME.
copy_release() {
    rm -rf "${site:?}/$1"
    mkdir "$site/$1"
    cp -a "$release/debian" "$release/orvekta.sources" "$release/orvekta-archive-keyring.gpg" "$site/$1/"
}

# change_file FILE: FILE, a file of a copy, replaced by one whose first
# hash line (Release, InRelease) or middle byte (a package) differs.
change_file() {
    local file=$1 size
    cp --remove-destination "$file" "$file.new"
    case $file in
        *.deb)
            size=$(stat -c %s "$file")
            head -c $((size / 2)) "$file" | tail -c 1 | tr '\000-\377' '\001-\377\000' \
                | dd of="$file.new" bs=1 seek=$((size / 2 - 1)) conv=notrunc status=none ;;
        *)
            awk '!done && /^ [0-9a-f]+ +[0-9]+ / { sub(/^ ./, substr($0, 2, 1) == "a" ? " b" : " a"); done = 1 } 1' \
                "$file" >"$file.new" ;;
    esac
    ! cmp -s "$file" "$file.new" || fail "could not change $file"
    mv "$file.new" "$file"
}

copy_release changed-Release
rm "$site/changed-Release/$dists/InRelease"
change_file "$site/changed-Release/$dists/Release"
copy_release changed-InRelease
change_file "$site/changed-InRelease/$dists/InRelease"
copy_release changed-package
package=$(listed Filename "$release" "$suite")
change_file "$site/changed-package/debian/$package"

cp "$hosts_file" "$root/etc/hosts"
apt_in_root "$root" update >/dev/null || fail "apt-get update failed before the release was added"
before=$(chroot "$root" dpkg-query -W)
for copy in changed-Release changed-InRelease changed-package; do
    echo "=== $copy"
    add_release "$root" "$site/$copy" "$site_url/$copy" "$suite"
    rm -f "$root"/var/lib/apt/lists/127.0.0.1_*
    # A good package kept from an earlier run must not stand in for the changed one.
    rm -f "$root"/var/cache/apt/archives/orvekta_* "$root".archives/orvekta_*
    apt_in_root "$root" update || true
    refusal=$apt_output
    if apt_in_root "$root" install -y orvekta; then
        fail "apt installed orvekta from the release with $copy"
    fi
    grep -qE 'BADSIG|signatures were invalid|is not signed|Hash Sum mismatch|unexpected size' \
        <<<"$refusal$apt_output" || fail "apt gave no reason for refusing the release with $copy"
    [ "$(chroot "$root" dpkg-query -W)" = "$before" ] || fail "packages were installed from the release with $copy"
    echo "apt refused the release with $copy; nothing was installed."
done
