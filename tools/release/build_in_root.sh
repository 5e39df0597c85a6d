#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release's Debian packages for one Debian release, in a bare
# root of that release (tools/ci/in_clean_root.sh runs it in the clone):
#
#   tools/release/build_in_root.sh SUITE <orvekta_VERSION.orig.tar.xz >built.tar
#
# The upstream tarball comes on standard input, so that every release's
# source package has the same one; the build dependencies (and ccache, whose
# folder in_clean_root.sh keeps) are installed, the package is built for
# SUITE (tools/package/build_package.sh --suite, its suites included) and
# the source package, the .deb files and the .changes and .buildinfo leave
# as a tarball on standard output.  Everything else goes to standard error.
set -euo pipefail
suite=${1:?usage: build_in_root.sh SUITE <ORIG_TARBALL >BUILT_TAR}
cd "$(dirname "$0")/../.."
out=$(mktemp -d)
cat >"$out/orig.tar.xz"
{
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends dpkg-dev ccache >/dev/null
    apt-get build-dep -y -qq --no-install-recommends ./ >/dev/null
    version=$(dpkg-parsechangelog -S Version)
    mv "$out/orig.tar.xz" "$out/orvekta_${version%-*}.orig.tar.xz"
    CMAKE_CXX_COMPILER_LAUNCHER=ccache tools/package/build_package.sh --suite "$suite" . "$out"
} >&2
cd "$out"
tar --create --format=gnu ./*.dsc ./*.debian.tar.xz ./*.deb ./*.changes ./*.buildinfo
