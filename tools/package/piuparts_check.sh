#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# piuparts on the package, as Debian's QA runs it, in a bare root unpacked
# from a base tarball (tools/package/base_root.sh): the package is installed,
# removed and purged, and nothing may be left behind nor any maintainer
# script fail.  Then the previous version, which apt finds in a repository
# of its own inside the root as it would find it in the archive, is
# installed and upgraded to this one, removed and purged.  Needs root.
#
#   tools/package/piuparts_check.sh BASE_TARBALL PACKAGE.deb PREVIOUS.deb
set -euo pipefail
usage="usage: piuparts_check.sh BASE_TARBALL PACKAGE.deb PREVIOUS.deb"
[ $# -eq 3 ] || { echo "$usage" >&2; exit 2; }
base=$(realpath "$1")
package=$(realpath "$2")
previous=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/piuparts.XXXXXX")
trap 'rm -rf --one-file-system "$work"' EXIT

root=$work/root
mkdir "$root"
tar -C "$root" -xf "$base"
mkdir "$root/srv/previous"
cp "$previous" "$root/srv/previous/"
(cd "$root/srv/previous" && dpkg-scanpackages --multiversion . >Packages 2>/dev/null)
echo 'deb [trusted=yes] file:/srv/previous ./' >"$root/etc/apt/sources.list.d/previous.list"
suite=$(apt-get indextargets --no-release-info --format '$(RELEASE)' | grep -v -e - | head -n 1)
echo "Previous version: $(dpkg-deb -f "$previous" Version), in the root's own repository"

# The sources stay those of the root; a mirror's copy of testing or
# unstable may be past the date in its Release file.
exec piuparts --existing-chroot="$root" --hard-link --keep-sources-list --distribution="$suite" \
    --no-check-valid-until --tmpdir="$work" "$package"
