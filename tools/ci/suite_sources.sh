#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints this machine's apt sources with the names of SUITE in place of the
# machine's own release, for a bare root of SUITE made with mmdebstrap, and
# the ending (list or sources) mmdebstrap tells their format by:
#
#   tools/ci/suite_sources.sh SUITE FILE   # writes FILE.list or FILE.sources, prints its name
#
# Testing and unstable have no -updates or -security suites; the mirror's
# copies of them may be older than their Release files allow, which the
# root's apt is then told to accept (Acquire::Check-Valid-Until).
set -euo pipefail
suite=${1:?usage: suite_sources.sh SUITE FILE}
file=${2:?usage: suite_sources.sh SUITE FILE}
# In a root that tools/ci/in_clean_root.sh made (the release builds in
# roots of its own from one), mmdebstrap named the file.
sources=/etc/apt/sources.list.d/debian.sources
[ -s "$sources" ] || sources=$(find /etc/apt/sources.list.d -name '*.sources' -size +0 2>/dev/null | sort | head -n 1)
[ -s "$sources" ] || sources=/etc/apt/sources.list
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
out=$file.${sources##*.}
case $suite:${sources##*.} in
    forky:sources | sid:sources)
        awk -v suite="$suite" '$1 == "URIs:" { print "Types: deb"; print; print "Suites: " suite
            print "Components: main"; print "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"; exit }' \
            "$sources" ;;
    forky:list | sid:list)
        sed -E -n "0,/^deb\s.*\s$release\s/s/^(deb\s.*\s)$release(\s.*)/\1$suite\2/p" "$sources" ;;
    *) sed -E "s/\b$release\b/$suite/g" "$sources" ;;
esac >"$out"
echo "$out"
