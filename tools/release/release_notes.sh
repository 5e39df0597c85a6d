#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the release notes, in Markdown, to standard output: the version,
# its date and its news from debian/changelog's top entry, then how to
# install the release and check what was downloaded.
#
#   tools/release/release_notes.sh BASE_URL FINGERPRINT
set -euo pipefail
usage="usage: release_notes.sh BASE_URL FINGERPRINT"
base_url=${1:?$usage}
fingerprint=${2:?$usage}
changelog=$(dirname "$0")/../../debian/changelog
version=$("$(dirname "$0")/version.sh")
date=$(date -u -d "@$(dpkg-parsechangelog -l "$changelog" -S Timestamp)" +%F)
# The top entry's lines between its heading and its signature, as a list.
news=$(awk 'NR > 1 && /^ -- / { exit } NR > 2 && /^  / { print substr($0, 3) }' "$changelog")

cat <<NOTES
# Orvekta $version

Released on $date.

## What is new

$news

## Installing on Debian

Debian 12 (bookworm), Debian 13 (trixie) and unstable (sid) have packages
for amd64, and for arm64, armhf, ppc64el, riscv64 and s390x where they were
built. As root, add the key and the source, then install:

    wget -O /usr/share/keyrings/orvekta-archive-keyring.gpg ${base_url}orvekta-archive-keyring.gpg
    wget -O /etc/apt/sources.list.d/orvekta.sources ${base_url}orvekta.sources
    apt update && apt install orvekta

orvekta.sources names Debian 13 (\`Suites: trixie\`); on Debian 12 write
\`Suites: bookworm\` there, on unstable \`Suites: sid\`. GNOME Software and
KDE Discover list the program as Орвекта.

## Installing on Windows

Download \`windows/orvekta-$version-setup.exe\` (it installs for you alone,
without administrator rights, and adds Орвекта to the Start menu) or the
portable \`windows/orvekta-$version-windows-x86_64.zip\`, which runs from any
folder.

## Checking the downloads

\`SHA256SUMS\` lists the SHA-256 sum of every file of the release, and
\`SHA256SUMS.asc\` is its signature by the release key, whose fingerprint is
\`$fingerprint\`:

    gpg --verify SHA256SUMS.asc SHA256SUMS
    sha256sum --check --ignore-missing SHA256SUMS

On Windows, \`certutil -hashfile orvekta-$version-setup.exe SHA256\` in a
command prompt or \`Get-FileHash orvekta-$version-setup.exe\` in PowerShell
prints the sum to compare with its line in \`SHA256SUMS\`.

## Building from the source

\`source/orvekta-$version.tar.xz\` is the source; \`source/\` also holds the
Debian source package (\`dpkg-source -x orvekta_*.dsc\`). The README in the
source says how to build and test it.
NOTES
