#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the upgrade of the Windows program from the release before this
# one, under Wine:
#
#   tools/windows/check_upgrade.sh OUT_DIR
#
# The release before is the second entry of debian/changelog.  The last
# commit that carries it as the first is checked out into a git worktree
# and built there with its own tools/windows/build_windows.sh, into
# OUT_DIR/previous.  In a fresh Wine prefix its installer installs it, then
# the installer that build_windows.sh left in OUT_DIR installs this version
# over it; the check fails unless the Apps list then holds one entry, of
# this version, and unless the uninstall leaves the user's profile as it was
# before the first install, without an entry in the Apps list.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
out=$(cd "${1:?usage: check_upgrade.sh OUT_DIR}" && pwd)
version=$("$source_dir/tools/release/version.sh")
previous=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -o 1 -c 1 -S Version)
if [ -z "$previous" ]; then
    echo "check_upgrade.sh: debian/changelog names no release before $version" >&2
    exit 2
fi

top_version() {
    git -C "$source_dir" show "$1:debian/changelog" 2>/dev/null | sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p'
}
commit=
for candidate in $(git -C "$source_dir" rev-list --first-parent HEAD); do
    if [ "$(top_version "$candidate")" = "$previous" ]; then
        commit=$candidate
        break
    fi
done
if [ -z "$commit" ]; then
    echo "check_upgrade.sh: no commit carries $previous" >&2
    exit 2
fi
echo "== $previous, built from $(git -C "$source_dir" log -1 --format='%h %s' "$commit")"
previous_out=$out/previous
tree=$out/previous-tree
git -C "$source_dir" worktree remove --force "$tree" 2>/dev/null || rm -rf "$tree"
git -C "$source_dir" worktree add --detach "$tree" "$commit" >/dev/null
"$tree/tools/windows/build_windows.sh" "$previous_out" >/dev/null
git -C "$source_dir" worktree remove --force "$tree"

. "$source_dir/tools/session/desktop_session.sh"
. "$here/wine_session.sh"
. "$here/installer_session.sh"
trap end_wine_session EXIT
start_wine_session
install_paths
before=$(profile_files)

echo "== $previous installed, then $version over it"
# The installer and the Apps list name the version without its Debian revision.
wine "$previous_out/orvekta-${previous%-*}-setup.exe" /S && wineserver -w
check_uninstall_entry Орвекта "${previous%-*}" >/dev/null
echo "ok: $previous is installed"
wine "$out/orvekta-$version-setup.exe" /S && wineserver -w
mapfile -t entries < <(uninstall_entries)
printf '  %s\n' "${entries[@]}"
status=0
ours=0
for entry in "${entries[@]}"; do
    if wine reg query "$uninstall_root\\$entry" /v Publisher 2>/dev/null | tr -d '\r' |
        grep -q 'REG_SZ *Orvekta developers$'; then
        ours=$((ours + 1))
    fi
done
if [ "$ours" -eq 1 ] && check_uninstall_entry Орвекта "$version"; then
    echo "ok: the Apps list holds one entry of the program, $version"
else
    echo "check_upgrade.sh: the Apps list holds $ours entries of the program, or not $version" >&2
    status=1
fi

echo "== the uninstall"
wine "$install_dir/uninstall.exe" /S
wineserver -w
retry test ! -e "$install_dir" || true
if [ -n "$(uninstall_entry)" ] || [ "$(profile_files)" != "$before" ]; then
    echo "check_upgrade.sh: the uninstall left behind:" >&2
    diff <(echo "$before") <(profile_files) >&2 || true
    uninstall_entry >&2
    status=1
else
    echo "ok: the uninstall leaves the profile as it was before $previous, without the entry"
fi
exit "$status"
