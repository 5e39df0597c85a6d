#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the DEP-11 metadata of one suite of the release's apt repository,
# from the AppStream file the package installs, with AppStream's own
# composer (appstreamcli compose, package appstream-compose):
#
#   tools/release/dep11.sh DEB DEP11_DIR ORIGIN ARCH...
#
# DEP11_DIR gets Components-ARCH.yml for each ARCH (the package installs
# the same metainfo on each) and icons-48x48.tar, icons-64x64.tar and
# icons-128x128.tar, the cached icons the software centres show, each also
# gzipped.  apt fetches DEP-11 only where Release lists the uncompressed
# names, as Debian's archive does, so both are kept.  The
# composer reads a folder, so it does not know the package's name, which
# DEP-11 needs: it is added here, with the origin the icons are filed
# under.  The screenshot keeps the URL the metainfo gives, which the
# repository serves.  Dates and owners are fixed, so the same package
# gives the same bytes.
set -euo pipefail
usage="usage: dep11.sh DEB DEP11_DIR ORIGIN ARCH..."
[ $# -ge 4 ] || { echo "$usage" >&2; exit 2; }
deb=$1 dep11=$2 origin=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

package=$(dpkg-deb -f "$deb" Package)
dpkg-deb -x "$deb" "$work/root"
appstreamcli compose --no-net --no-color --origin="$origin" --result-root="$work/result" \
    --data-dir="$work/data" --icons-dir="$work/icons" --hints-dir="$work/hints" "$work/root" >&2
zcat "$work/data/$origin.xml.gz" \
    | sed -E -e "s|<components version=\"([^\"]*)\"[^>]*>|<components version=\"\\1\" origin=\"$origin\">|" \
        -e "s|^( *)<id>([^<]*)</id>\$|&\\n\\1<pkgname>$package</pkgname>|" \
    | awk '!/<pkgname>/ || !seen++' >"$work/catalog.xml"
appstreamcli convert --format=yaml "$work/catalog.xml" "$work/Components.yml" >&2

mkdir -p "$dep11"
for arch in "$@"; do
    cp "$work/Components.yml" "$dep11/Components-$arch.yml"
    gzip -9nk "$dep11/Components-$arch.yml"
done
for size in 48x48 64x64 128x128; do
    (cd "$work/icons/$size" && find . -type f -printf '%P\n' | LC_ALL=C sort \
        | tar --create --format=gnu --owner=0 --group=0 --numeric-owner --mode=u=rw,go=r \
            --mtime="@${SOURCE_DATE_EPOCH:?}" --files-from=-) >"$dep11/icons-$size.tar"
    gzip -9nk "$dep11/icons-$size.tar"
done
