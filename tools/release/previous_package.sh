#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the previous version, the one debian/
# changelog names below this tree's, from the last commit whose changelog
# still carries it (found with git log), and prints the .deb's path.  The
# package is kept in CACHE_DIR by that commit, as a reproducible build of
# it gives the same file again.
#
#   tools/release/previous_package.sh OUT_DIR [CACHE_DIR]
set -euo pipefail
out=${1:?usage: previous_package.sh OUT_DIR [CACHE_DIR]}
cache=${2:-}
here=$(dirname "$(realpath "$0")")
repo=$(git -C "$here" rev-parse --show-toplevel)

# The version in the first line of a commit's debian/changelog.
version_at() {
    git -C "$repo" show "$1:debian/changelog" 2>/dev/null | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p'
}
previous=$(dpkg-parsechangelog -l "$repo/debian/changelog" --offset 1 --count 1 -S Version)
[ -n "$previous" ] || { echo "previous_package.sh: debian/changelog names no previous version" >&2; exit 1; }
commit=
for change in $(git -C "$repo" rev-list --first-parent HEAD -- debian/changelog); do
    if [ "$(version_at "$change^")" = "$previous" ]; then
        commit=$(git -C "$repo" rev-parse "$change^")
        break
    fi
done
[ -n "$commit" ] || { echo "previous_package.sh: no commit carries version $previous" >&2; exit 1; }
echo "previous_package.sh: $previous is the version of $(git -C "$repo" log -1 --format='%h (%s)' "$commit")" >&2

deb=orvekta_${previous}_$(dpkg --print-architecture).deb
if [ -n "$cache" ] && [ -f "$cache/$commit/$deb" ]; then
    echo "$cache/$commit/$deb"
    exit
fi
mkdir -p "$out/source"
git -C "$repo" archive "$commit" | tar -C "$out/source" -x
DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" "$here/../package/build_package.sh" "$out/source" "$out/build" \
    -- --build=binary >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log" >&2; exit 1; }
if [ -n "$cache" ]; then
    mkdir -p "$cache/$commit"
    cp "$out/build/$deb" "$cache/$commit/"
    echo "$cache/$commit/$deb"
else
    echo "$out/build/$deb"
fi
