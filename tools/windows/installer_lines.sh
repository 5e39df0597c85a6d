#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the installer's lines for a list of files (paths relative to the
# deployed program, one a line, in the order to install them):
#
#   tools/windows/installer_lines.sh LIST INSTALL.nsh REMOVE.nsh
#
# INSTALL.nsh puts each file into its folder under $INSTDIR; REMOVE.nsh
# deletes exactly those files, then their folders once empty, so the
# uninstaller removes nothing that it did not install.
set -euo pipefail
usage="usage: installer_lines.sh LIST INSTALL.nsh REMOVE.nsh"
list=${1:?$usage}
install=${2:?$usage}
remove=${3:?$usage}
stage_var='${STAGE}'

windows_path() {
    printf '%s' "${1//\//\\}"
}

folder=
: >"$install"
while read -r file; do
    dir=$(dirname "$file")
    [ "$dir" = . ] && dir=
    if [ "$dir" != "$folder" ] || [ ! -s "$install" ]; then
        echo "SetOutPath \"\$INSTDIR${dir:+\\$(windows_path "$dir")}\"" >>"$install"
        folder=$dir
    fi
    echo "File \"$stage_var/$file\"" >>"$install"
done <"$list"

{
    tac "$list" | while read -r file; do
        echo "Delete \"\$INSTDIR\\$(windows_path "$file")\""
    done
    sed -n 's|/[^/]*$||p' "$list" | LC_ALL=C sort -ru | while read -r dir; do
        echo "RMDir \"\$INSTDIR\\$(windows_path "$dir")\""
    done
} >"$remove"
