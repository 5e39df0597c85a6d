#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for 64-bit Windows from Debian's own qtbase source, of the
# version this release's Qt host tools are, and prints where it is:
#
#   qt=$(tools/windows/build_qt.sh)
#
# The build is kept in ${ORVEKTA_CACHE:-/var/cache/orvekta}, named by its
# version and a hash of its options and of this script, so it is made once
# per machine.  The path it was built in is mapped out of the DLLs (Qt
# names its source files in checks that release builds keep), so builds on
# two machines give the same bytes.  Needs tools/setup/packages/windows.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/../../cmake/mingw-w64-x86_64.cmake
options_file=$here/qt_options.txt
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${version#*:}
upstream=${upstream%%[+-]*}
mapfile -t options < <(grep -Ev '^(#|$)' "$options_file")
key=$(cat "$0" "$options_file" "$toolchain" <(echo "$version") | sha256sum | cut -c1-12)
cache=${ORVEKTA_CACHE:-/var/cache/orvekta}
prefix=$cache/qt-$upstream-x86_64-w64-mingw32-$key

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# apt-get source needs deb-src entries; they are made from the deb ones.
enable_sources() {
    apt-get indextargets --format '$(TARGET_OF)' | grep -qx deb-src && return
    local list=/etc/apt/sources.list.d/orvekta-deb-src.sources
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -e "$sources" ] && [ "$sources" != "$list" ] && sed 's/^Types: deb$/Types: deb-src/' "$sources"
        echo
    done | "${sudo_cmd[@]}" tee "$list" >/dev/null
    [ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list \
        | "${sudo_cmd[@]}" tee -a "$list" >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
}

work=$(mktemp -d "${TMPDIR:-/tmp}/orvekta-win-qt.XXXXXX")
trap 'rm -rf "$work"' EXIT
enable_sources
(cd "$work" && apt-get source -qq --only-source "qt6-base=$version" >&2)
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')

echo "Building Qt $upstream for Windows in $work (log: $work/build.log)" >&2
start=$(date +%s)
mkdir -p "$cache"
rm -rf "$prefix.partial"
if ! { cmake -S "$source_dir" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=." -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=." \
        "${options[@]}" \
    && nice -n 10 cmake --build "$work/build" --parallel "$(nproc)" \
    && cmake --install "$work/build"; } >"$work/build.log" 2>&1; then
    tail -n 60 "$work/build.log" >&2
    exit 1
fi
touch "$prefix.partial/.complete"
mv "$prefix.partial" "$prefix"
echo "Qt for Windows built in $(( $(date +%s) - start )) s" >&2
echo "$prefix"
