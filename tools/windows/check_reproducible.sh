#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows zip and installer a second time, in another folder,
# with another umask and time zone, and fails unless both are the same
# bytes as those tools/windows/build_windows.sh left in OUT_DIR:
#
#   tools/windows/check_reproducible.sh OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
out=$(cd "${1:?usage: check_reproducible.sh OUT_DIR}" && pwd)
version=$("$source_dir/tools/release/version.sh")
again=$out/again
(umask 077 && TZ=Pacific/Kiritimati "$source_dir/tools/windows/build_windows.sh" "$again" >/dev/null)
status=0
for file in "orvekta-$version-windows-x86_64.zip" "orvekta-$version-setup.exe"; do
    if cmp -s "$out/$file" "$again/$file"; then
        echo "ok: $file is the same bytes twice"
    else
        echo "check_reproducible.sh: $file differs between two builds" >&2
        diff -r "$out/orvekta-$version-windows-x86_64" "$again/orvekta-$version-windows-x86_64" >&2 || true
        status=1
    fi
done
exit "$status"
