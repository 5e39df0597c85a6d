#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# lintian on the packages a .changes file lists, as the release checks ask:
#
#   tools/package/lintian_clean.sh CHANGES...
#
# Every tag is shown; errors and warnings fail.  A lintian older than the
# Standards-Version (Debian 12's and 13's, before 4.7.4) says so in a
# warning of its own, newer-standards-version, which is about lintian, not
# the package, and is left out there.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: lintian_clean.sh CHANGES..." >&2; exit 2; }
control=$(dirname "$0")/../../debian/control
options=()
standards=$(sed -n 's/^Standards-Version: //p' "$control")
if ! grep -qE "\"version\" : \"${standards//./\\.}(\\.[0-9]+)?\"" /usr/share/lintian/data/debian-policy/releases.json; then
    echo "This lintian predates Standards-Version $standards."
    options+=(--suppress-tags newer-standards-version)
fi
lintian --pedantic --display-info --display-experimental --fail-on error,warning "${options[@]}" "$@"
echo "lintian $(lintian --print-version): no error, no warning"
