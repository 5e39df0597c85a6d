#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs a source tree as the release's source tarball, which is also the
# Debian source package's .orig.tar.xz:
#
#   tools/package/source_tarball.sh SOURCE_DIR TARBALL
#
# The files git knows (tracked, and new ones it does not ignore; every file
# when SOURCE_DIR is not a git clone) go under orvekta-VERSION/, VERSION
# being the upstream part of debian/changelog's top entry.  The same files
# give the same bytes: names sorted, owner root, modes from the owner's bits
# whatever the umask, every date the changelog's (SOURCE_DATE_EPOCH), xz on
# one thread.
set -euo pipefail
usage="usage: source_tarball.sh SOURCE_DIR TARBALL"
source_dir=$(cd "${1:?$usage}" && pwd -P)
tarball=${2:?$usage}
changelog=$source_dir/debian/changelog
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
version=${version%-*}
epoch=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)

source_files() {
    if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
        git -C "$source_dir" ls-files -z --cached --others --exclude-standard
    else
        (cd "$source_dir" && find . \( -type f -o -type l \) -printf '%P\0')
    fi
}

source_files | LC_ALL=C sort -z \
    | tar -C "$source_dir" --create --format=gnu --owner=0 --group=0 --numeric-owner \
        --mode=go=u,go-w --mtime="@$epoch" --transform="flags=r;s,^,orvekta-$version/," \
        --null --no-recursion --files-from=- \
    | xz -T1 -6 >"$tarball.part"
mv "$tarball.part" "$tarball"
