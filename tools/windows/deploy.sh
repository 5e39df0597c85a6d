#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out a Windows program with what it needs to run, as windeployqt
# would, and checks that every DLL a file there imports is there too:
#
#   tools/windows/deploy.sh PROGRAM.exe QT_PREFIX STAGE_DIR
#
# STAGE_DIR gets the program, the windows platform plugin and the style
# plugins, then, file by file, each DLL they import from Qt or from the
# mingw-w64 runtime, all stripped of their symbols.  A DLL that is neither
# there nor one of Windows' own (system_dlls.txt) fails the deployment.
# Qt's Russian catalogue goes into translations/, where Qt looks for it
# beside the program; it comes from Debian's qt6-translations-l10n, of the
# Qt version the Windows Qt is built from, and needs no other catalogue.
set -euo pipefail
here=$(dirname "$0")
usage="usage: deploy.sh PROGRAM.exe QT_PREFIX STAGE_DIR"
program=${1:?$usage}
qt=${2:?$usage}
stage=${3:?$usage}
compiler=x86_64-w64-mingw32-g++-posix
mapfile -t system_dlls < <(grep -Ev '^(#|$)' "$here/system_dlls.txt")

imports_of() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

is_system_dll() {
    local name=${1,,} pattern
    for pattern in "${system_dlls[@]}"; do
        # The list holds glob patterns.
        [[ $name == $pattern ]] && return 0
    done
    return 1
}

# Where a DLL of Qt's or of the compiler's runtime is, or nothing.
find_dll() {
    if [ -f "$qt/bin/$1" ]; then
        echo "$qt/bin/$1"
        return
    fi
    local found
    found=$("$compiler" -print-file-name="$1")
    [ "$found" != "$1" ] && [ -f "$found" ] && echo "$found"
    return 0
}

rm -rf --one-file-system "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"
cp "$program" "$stage/"
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt"/plugins/styles/*.dll "$stage/styles/"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/platforms/*.dll "$stage"/styles/*.dll

missing=0
pending=("$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
    file=${pending[0]}
    pending=("${pending[@]:1}")
    while read -r dll; do
        if [ -f "$stage/$dll" ] || is_system_dll "$dll"; then
            continue
        fi
        source=$(find_dll "$dll")
        if [ -z "$source" ]; then
            echo "deploy.sh: ${file#"$stage"/} imports $dll, which is nowhere to be found" >&2
            missing=1
            continue
        fi
        cp "$source" "$stage/$dll"
        x86_64-w64-mingw32-strip --strip-unneeded "$stage/$dll"
        pending+=("$stage/$dll")
    done < <(imports_of "$file")
done
exit "$missing"
