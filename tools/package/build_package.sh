#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a copy of a source tree, never in the tree
# itself, so a build there is left alone:
#
#   tools/package/build_package.sh [--as USER] [--suite SUITE] [SOURCE_DIR] OUT_DIR [-- DPKG_BUILDPACKAGE_OPTION...]
#
# The upstream tarball OUT_DIR/orvekta_VERSION.orig.tar.xz is made from the
# files git knows (tools/package/source_tarball.sh), unless OUT_DIR holds
# one already, and unpacked to OUT_DIR/orvekta-VERSION-REVISION, dated now
# as a fresh clone's files are; dpkg-buildpackage leaves the source package
# (.dsc, .orig.tar.xz and .debian.tar.xz, which lintian checks too), the .deb
# files, the .buildinfo and the .changes in OUT_DIR.  With --suite, the
# package is built for that Debian release: for a stable one, the copy's
# changelog gets an entry of its own with a version below unstable's, as
# Debian's own stable updates have (1.1-1~deb12u1 < 1.1-1~deb13u1 < 1.1-1),
# so that one repository holds a build for each release and upgrading the
# release upgrades the package; the entry is a second newer, as lintian asks.  With --as (run as root), the copy belongs
# to USER and USER builds it, with an empty home of its own.
# DEB_BUILD_OPTIONS and the like pass through; parallel= defaults to the
# number of cores.  Options after -- go to dpkg-buildpackage in place of
# --build=full (-a ARCH -Pcross --build=any cross-builds the binary package
# alone).
set -euo pipefail
usage="usage: build_package.sh [--as USER] [--suite SUITE] [SOURCE_DIR] OUT_DIR [-- DPKG_BUILDPACKAGE_OPTION...]"
user=
suite=
while true; do
    case ${1:-} in
        --as) user=${2:?$usage}; shift 2 ;;
        --suite) suite=${2:?$usage}; shift 2 ;;
        *) break ;;
    esac
done
places=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    places+=("$1")
    shift
done
[ $# -eq 0 ] || shift
[ $# -gt 0 ] || set -- --build=full
case ${#places[@]} in
    1) source_dir=$(dirname "$0")/../.. ;;
    2) source_dir=${places[0]} ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
out=${places[-1]}
source_dir=$(cd "$source_dir" && pwd -P)
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)

# The stable releases' numbers, for their builds' versions.
case $suite in
    bookworm) release_number=12 ;;
    trixie) release_number=13 ;;
    *) release_number= ;;
esac

mkdir -p "$out"
out=$(cd "$out" && pwd)
orig=$out/orvekta_${version%-*}.orig.tar.xz
[ -s "$orig" ] || "$(dirname "$0")/source_tarball.sh" "$source_dir" "$orig"
tree=$out/orvekta-$version
rm -rf --one-file-system "$tree"
mkdir "$tree"
tar -C "$tree" --extract --file="$orig" --strip-components=1 --no-same-owner --touch

if [ -n "$release_number" ]; then
    changelog=$tree/debian/changelog
    {
        echo "orvekta ($version~deb${release_number}u1) $suite; urgency=medium"
        echo
        echo "  * Built for Debian $release_number ($suite)."
        echo
        echo " -- $(dpkg-parsechangelog -l "$changelog" -S Maintainer)  $(date -R -u -d "@$(($(dpkg-parsechangelog -l "$changelog" -S Timestamp) + 1))")"
        echo
        cat "$changelog"
    } >"$changelog.new"
    mv "$changelog.new" "$changelog"
fi

case " ${DEB_BUILD_OPTIONS:-} " in
    *" parallel="*) ;;
    *) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)" ;;
esac
cd "$tree"
if [ -z "$user" ]; then
    exec dpkg-buildpackage -us -uc "$@"
fi
group=$(id -gn "$user")
mkdir "$out/home"
chown -R "$user:$group" "$out"
HOME=$out/home exec setpriv --reuid="$user" --regid="$group" --clear-groups -- dpkg-buildpackage -us -uc "$@"
