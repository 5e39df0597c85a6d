#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Adds one suite to the release's apt repository, unsigned:
#
#   tools/release/apt_repository.sh REPO_DIR SUITE FILE...
#
# FILE are the suite's .deb files, its .dsc with the .debian.tar.xz, and the
# .orig.tar.xz.  They go to REPO_DIR/pool/SUITE/main/o/orvekta/, a pool of
# the suite's own; the versions differ between suites too
# (tools/package/build_package.sh --suite).  Then REPO_DIR/dists/SUITE/ gets,
# for component main, Packages for each architecture the suite has a .deb
# of, Sources, DEP-11 metadata and icons (tools/release/dep11.sh, from the
# amd64 package), each plain, .gz and .xz, each also under by-hash/SHA256/,
# and the Release file that lists their SHA256 sums, dated
# SOURCE_DATE_EPOCH.  apt-ftparchive (apt-utils) writes the indices.
set -euo pipefail
usage="usage: apt_repository.sh REPO_DIR SUITE FILE..."
[ $# -ge 3 ] || { echo "$usage" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
repo=$1 suite=$2
shift 2
pool=pool/$suite/main/o/orvekta
dist=dists/$suite
mkdir -p "$repo/$pool"
cp "$@" "$repo/$pool/"
cd "$repo"
rm -rf "$dist"

mapfile -t architectures < <(for deb in "$pool"/*.deb; do dpkg-deb -f "$deb" Architecture; done | LC_ALL=C sort -u)
compressed() {
    gzip -9n <"$1" >"$1.gz"
    xz -T1 -6 <"$1" >"$1.xz"
}
for arch in "${architectures[@]}"; do
    mkdir -p "$dist/main/binary-$arch"
    apt-ftparchive -qq --arch "$arch" packages "$pool" >"$dist/main/binary-$arch/Packages"
    compressed "$dist/main/binary-$arch/Packages"
done
mkdir -p "$dist/main/source"
apt-ftparchive -qq sources "$pool" >"$dist/main/source/Sources"
compressed "$dist/main/source/Sources"
"$here/dep11.sh" "$(ls "$pool"/*_amd64.deb)" "$dist/main/dep11" "orvekta-$suite-main" "${architectures[@]}"

options=()
for field in Origin=Orvekta Label=Orvekta "Suite=$suite" "Codename=$suite" Components=main \
    "Architectures=${architectures[*]}" "Description=Orvekta for Debian $suite" Acquire-By-Hash=yes \
    "Date=$(LC_ALL=C date -R -u -d "@${SOURCE_DATE_EPOCH:?}")"; do
    options+=(-o "APT::FTPArchive::Release::$field")
done
apt-ftparchive "${options[@]}" -o APT::FTPArchive::MD5=false -o APT::FTPArchive::SHA1=false \
    -o APT::FTPArchive::SHA512=false release "$dist" >"Release.$suite"
mv "Release.$suite" "$dist/Release"

# Each index under its hash too, so that an update never reads one that is
# halfway replaced.
awk '/^SHA256:/ { listed = 1; next } /^[^ ]/ { listed = 0 } listed { print $1, $3 }' "$dist/Release" \
    | while read -r sum path; do
        mkdir -p "$dist/$(dirname "$path")/by-hash/SHA256"
        cp "$dist/$path" "$dist/$(dirname "$path")/by-hash/SHA256/$sum"
    done
