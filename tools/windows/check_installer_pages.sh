#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the installer that tools/windows/build_windows.sh left in OUT_DIR and
# its uninstaller through their pages under Wine, as a Russian and as an
# English Windows user, and checks each page's texts, the finish pages'
# picture, the Apps-list entry, the shortcut and what the uninstall leaves
# (tools/windows/installer_session.sh); the texts are left in
# OUT_DIR/installer-pages/:
#
#   tools/windows/check_installer_pages.sh OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
out=$(cd "${1:?usage: check_installer_pages.sh OUT_DIR}" && pwd)
"$source_dir/tools/setup/install_packages.sh" windows
. "$source_dir/tools/session/desktop_session.sh"
. "$here/wine_session.sh"
. "$here/installer_session.sh"
trap end_wine_session EXIT
start_wine_session
build_page_reader
rm -rf "$out/installer-pages"
status=0
check_installer_pages ru ru_RU.UTF-8 Орвекта || status=1
check_installer_pages en en_US.UTF-8 Orvekta || status=1
exit "$status"
