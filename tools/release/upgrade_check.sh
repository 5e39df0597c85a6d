#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# A user of Debian SUITE who installed the previous version from its own
# repository (PREVIOUS_DIR, laid out as a release, tools/release/
# signed_repository.sh) turns to the release's: `apt-get upgrade` must bring
# the version the release lists, and purging it must leave none of its
# files behind.  ROOT is a bare root of SUITE.  Runs in the network
# namespace of tools/release/loopback_host.sh, which serves SITE_DIR at
# SITE_URL; both folders must be in SITE_DIR.
#
#   tools/release/upgrade_check.sh SUITE ROOT PREVIOUS_DIR RELEASE_DIR SITE_URL HOSTS_FILE
set -euo pipefail
usage="usage: upgrade_check.sh SUITE ROOT PREVIOUS_DIR RELEASE_DIR SITE_URL HOSTS_FILE"
[ $# -eq 6 ] || { echo "$usage" >&2; exit 2; }
suite=$1 root=$2 previous=$3 release=$4 site_url=$5 hosts_file=$6
here=$(dirname "$(realpath "$0")")
source "$here/user_root.sh"

cp "$hosts_file" "$root/etc/hosts"
add_release "$root" "$previous" "$site_url/$(basename "$previous")" "$suite"
apt_in_root "$root" update >/dev/null || fail "apt-get update failed with the previous version's sources"
apt_in_root "$root" install -y orvekta >/dev/null || fail "apt-get install orvekta failed from the previous version's repository"
old=$(listed Version "$previous" "$suite")
[ "$(installed_version "$root")" = "$old" ] || fail "orvekta $old is not installed from the previous version's repository"
echo "Installed orvekta $old from its own repository"

add_release "$root" "$release" "$site_url/$(basename "$release")" "$suite"
apt_in_root "$root" update || fail "apt-get update failed with the release's sources"
apt_in_root "$root" upgrade -y || fail "apt-get upgrade failed"
new=$(listed Version "$release" "$suite")
[ "$(installed_version "$root")" = "$new" ] || fail "apt-get upgrade left orvekta $(installed_version "$root"), not $new"
echo "apt-get upgrade brought orvekta $old to $new"

files=$(chroot "$root" dpkg-query -L orvekta)
apt_in_root "$root" purge -y orvekta || fail "apt-get purge orvekta failed"
left=$(while read -r path; do
    [ -d "$root$path" ] || [ ! -e "$root$path" ] || echo "$path"
done <<<"$files")
left+=$(find "$root" -xdev -path "$root/var/lib/apt" -prune -o -path "$root/var/cache/apt" -prune \
    -o -name '*orvekta*' ! -path "$root/etc/apt/sources.list.d/orvekta.sources" \
    ! -path "$root/usr/share/keyrings/orvekta-archive-keyring.gpg" -printf '/%P\n')
[ -z "$left" ] || fail "purging orvekta left files behind: $left"
[ -z "$(chroot "$root" dpkg-query -W -f='${Status}' orvekta 2>/dev/null)" ] || fail "dpkg still knows orvekta after the purge"
echo "apt-get purge orvekta left none of its files behind."
