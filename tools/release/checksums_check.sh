#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a release folder's SHA256SUMS as a user who downloaded it would:
# it names every file of the folder, each file matches its sum, and its
# signature SHA256SUMS.asc verifies with the published key.  Then a copy
# with one file changed must fail the sums, and one with a sum changed must
# fail the signature.
#
#   tools/release/checksums_check.sh RELEASE_DIR
set -euo pipefail
release=$(realpath "${1:?usage: checksums_check.sh RELEASE_DIR}")
here=$(dirname "$(realpath "$0")")
source "$here/user_root.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keyring=$release/orvekta-archive-keyring.gpg

verify() {
    gpgv --keyring "$keyring" "$1/SHA256SUMS.asc" "$1/SHA256SUMS"
}

cd "$release"
listed=$(awk '{ sub(/^\*/, "", $2); print $2 }' SHA256SUMS | LC_ALL=C sort)
present=$(find . -type f ! -name SHA256SUMS ! -name SHA256SUMS.asc -printf '%P\n' | LC_ALL=C sort)
[ "$listed" = "$present" ] || { diff <(echo "$listed") <(echo "$present") || true; fail "SHA256SUMS does not list the folder's files"; }
echo "# sha256sum --check SHA256SUMS"
sha256sum --check --strict --quiet SHA256SUMS || fail "a file does not match SHA256SUMS"
echo "$(wc -l <SHA256SUMS) files match SHA256SUMS"
echo "# gpgv --keyring orvekta-archive-keyring.gpg SHA256SUMS.asc SHA256SUMS"
verify "$release" || fail "SHA256SUMS.asc does not verify with orvekta-archive-keyring.gpg"

# A changed file, the first one listed, one byte of it, checked against
# its line of SHA256SUMS.
file=$(head -n 1 <<<"$listed")
mkdir -p "$work/changed-file/$(dirname "$file")" "$work/changed-sums"
cp "$file" "$work/changed-file/$file"
if [ "$(head -c 1 "$file")" = X ]; then byte=Y; else byte=X; fi
printf '%s' "$byte" | dd of="$work/changed-file/$file" conv=notrunc status=none
grep -F "  $file" SHA256SUMS | grep -E "^[0-9a-f]{64}  \*?$file\$" >"$work/changed-file/SHA256SUMS"
[ -s "$work/changed-file/SHA256SUMS" ] || fail "no line of SHA256SUMS for $file"
(cd "$work/changed-file" && sha256sum --check --strict --quiet SHA256SUMS >/dev/null 2>&1) \
    && fail "SHA256SUMS still checks with $file changed"
echo "With $file changed, sha256sum --check fails."
cp SHA256SUMS SHA256SUMS.asc "$work/changed-sums/"
sed -i '1s/^./X/' "$work/changed-sums/SHA256SUMS"
verify "$work/changed-sums" 2>/dev/null && fail "the signature still verifies with SHA256SUMS changed"
echo "With SHA256SUMS changed, gpgv fails."
