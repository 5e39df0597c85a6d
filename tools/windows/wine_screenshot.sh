#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Windows build that tools/windows/build_windows.sh left in
# OUT_DIR into a fresh Wine prefix with one look, starts it, types 2000 into
# n! and 1000 into the step, and saves the window with its frame:
#
#   tools/windows/wine_screenshot.sh OUT_DIR LOOK FILE.png
#   tools/windows/wine_screenshot.sh out win11-dark doc/gallery/windows11-dark.png
#   tools/windows/wine_screenshot.sh out win10-light-150 win10-150.png
#
# LOOK is VERSION-MODE[-SCALE] (tools/windows/wine_session.sh): win10 or
# win11, light or dark, and 100 (when left out), 125, 150 or 200 %.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
usage="usage: wine_screenshot.sh OUT_DIR LOOK FILE.png"
out=$(cd "${1:?$usage}" && pwd)
look=${2:?$usage}
file=$(realpath -m "${3:?$usage}")

. "$source_dir/tools/session/desktop_session.sh"
. "$here/wine_session.sh"
read_wine_look "$look"
"$source_dir/tools/setup/install_packages.sh" windows
trap end_wine_session EXIT
start_wine_session
install_program
set_wine_look "$look"
start_program
python3 "$here/wine/installed_look.py" shot "$desktop" "$look_scale" "$file"
echo "$file: the window as $look"
