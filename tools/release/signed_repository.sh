#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# A small signed apt repository of one suite, laid out as a release's is
# (debian/dists/SUITE, debian/pool, orvekta.sources and the public key
# beside them), for a package that has no release of its own: the previous
# version, which the upgrade check installs first.  Signed with the first
# secret key in GNUPGHOME (tools/release/throwaway_key.sh makes one).
#
#   tools/release/signed_repository.sh SUITE BASE_URL OUT_DIR PACKAGE.deb...
set -euo pipefail
usage="usage: signed_repository.sh SUITE BASE_URL OUT_DIR PACKAGE.deb..."
[ $# -ge 4 ] || { echo "$usage" >&2; exit 2; }
suite=$1
base_url=$2
out=$3
shift 3
: "${GNUPGHOME:?signed_repository.sh: GNUPGHOME must hold the signing key}"

mkdir -p "$out/debian/pool/main" "$out/debian/dists/$suite/main/binary-amd64"
cp "$@" "$out/debian/pool/main/"
cd "$out/debian"
apt-ftparchive packages pool >"dists/$suite/main/binary-amd64/Packages"
gzip -9nk "dists/$suite/main/binary-amd64/Packages"
apt-ftparchive -o APT::FTPArchive::Release::Suite="$suite" -o APT::FTPArchive::Release::Codename="$suite" \
    -o APT::FTPArchive::Release::Components=main -o APT::FTPArchive::Release::Architectures=amd64 \
    release "dists/$suite" >"dists/$suite/Release.new"
mv "dists/$suite/Release.new" "dists/$suite/Release"
gpg --batch --yes --clearsign -o "dists/$suite/InRelease" "dists/$suite/Release"
gpg --batch --yes --detach-sign -o "dists/$suite/Release.gpg" "dists/$suite/Release"
gpg --batch --export >"$out/orvekta-archive-keyring.gpg"
cat >"$out/orvekta.sources" <<SOURCES
Types: deb
URIs: $base_url/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/orvekta-archive-keyring.gpg
SOURCES
