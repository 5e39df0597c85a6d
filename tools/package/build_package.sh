#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a copy of a source tree, never in the tree
# itself, so a build there is left alone:
#
#   tools/package/build_package.sh [--as USER] [SOURCE_DIR] OUT_DIR [-- DPKG_BUILDPACKAGE_OPTION...]
#
# The files git knows (tracked, and new ones it does not ignore; every file
# when SOURCE_DIR is not a git clone) are copied to OUT_DIR/orvekta-VERSION,
# dated now as a fresh clone's are, and dpkg-buildpackage leaves the source
# package (.dsc and .tar.xz, which lintian checks too), the .deb files, the
# .buildinfo and the .changes in OUT_DIR.  With --as (run as root), the copy
# belongs to USER and USER builds it, with an empty home of its own.
# DEB_BUILD_OPTIONS and the like pass through; parallel= defaults to the
# number of cores.  Options after -- go to dpkg-buildpackage in place of
# --build=full (-a ARCH -Pcross --build=any cross-builds the binary package
# alone).
set -euo pipefail
usage="usage: build_package.sh [--as USER] [SOURCE_DIR] OUT_DIR [-- DPKG_BUILDPACKAGE_OPTION...]"
user=
if [ "${1:-}" = --as ]; then
    user=${2:?$usage}
    shift 2
fi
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

# The files to build from: those git knows in a clone, all of them in a
# copy made without git.
source_files() {
    if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
        git -C "$source_dir" ls-files -z --cached --others --exclude-standard
    else
        (cd "$source_dir" && find . \( -type f -o -type l \) -print0)
    fi
}

mkdir -p "$out"
out=$(cd "$out" && pwd)
tree=$out/orvekta-$version
rm -rf --one-file-system "$tree"
mkdir "$tree"
source_files \
    | tar -C "$source_dir" --create --null --files-from=- --ignore-failed-read \
    | tar -C "$tree" --extract --no-same-owner --touch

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
