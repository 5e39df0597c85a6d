#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a bare root of this machine's Debian release as a tarball, with
# mmdebstrap: minbase, this machine's apt sources, and its leave to use a
# Release file past its date where it has that leave (a mirror's copy of
# testing or unstable).  The package lists stay in it.  piuparts starts from
# the tarball, and the install check and autopkgtest unpack it.  Needs root.
#
#   tools/package/base_root.sh TARBALL
set -euo pipefail
tarball=${1:?usage: base_root.sh TARBALL}

sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ ! -s "$file" ] || sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || { echo "base_root.sh: this machine has no apt sources" >&2; exit 1; }
options=()
if apt-config dump Acquire::Check-Valid-Until | grep -qi '"false"'; then
    options+=(--aptopt='Acquire::Check-Valid-Until "false"')
fi

# The release the sources name (sid, not the codename its os-release gives).
suite=$(apt-get indextargets --no-release-info --format '$(RELEASE)' | grep -v -e - | head -n 1)
exec mmdebstrap --quiet --variant=minbase --skip=cleanup/apt/lists "${options[@]}" \
    "$suite" "$tarball" "${sources[@]}"
