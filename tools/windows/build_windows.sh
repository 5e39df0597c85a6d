#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program for 64-bit Windows and leaves in OUT_DIR the portable
# zip and the installer, named with the version in debian/changelog:
#
#   tools/windows/build_windows.sh OUT_DIR [--certificate FILE.p12|CERT.pem [--key KEY.pem]]
#       [--password-file FILE] [--timestamp URL]
#   # OUT_DIR/orvekta-VERSION-windows-x86_64.zip, OUT_DIR/orvekta-VERSION-setup.exe
#
# Given a code-signing certificate (a PKCS#12 file, or a PEM certificate
# and its key; the key's password in a file), it signs orvekta.exe, every
# DLL, the uninstaller and the installer (tools/windows/sign_file.sh), with
# a time stamp from the RFC 3161 server given, if one is.
#
# It installs the Debian packages it needs (tools/setup/packages/windows.txt),
# builds Qt for Windows from Debian's qtbase source once per machine
# (tools/windows/build_qt.sh), cross-compiles the program in
# OUT_DIR/build-windows, deploys it with its DLLs (tools/windows/deploy.sh,
# which fails on a missing one) and packs both.  Two runs on one commit
# give the same bytes: every date is SOURCE_DATE_EPOCH, from the changelog.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
usage="usage: build_windows.sh OUT_DIR [--certificate FILE.p12|CERT.pem [--key KEY.pem]] [--password-file FILE] [--timestamp URL]"
out=${1:?$usage}
shift
unset ORVEKTA_SIGN_CERTIFICATE ORVEKTA_SIGN_KEY ORVEKTA_SIGN_PASSWORD_FILE ORVEKTA_SIGN_TIMESTAMP
signing=()
while [ $# -gt 0 ]; do
    case $1 in
        --certificate) export ORVEKTA_SIGN_CERTIFICATE=$(realpath "${2:?$usage}") ;;
        --key) export ORVEKTA_SIGN_KEY=$(realpath "${2:?$usage}") ;;
        --password-file) export ORVEKTA_SIGN_PASSWORD_FILE=$(realpath "${2:?$usage}") ;;
        --timestamp) export ORVEKTA_SIGN_TIMESTAMP=${2:?$usage} ;;
        *) echo "$usage" >&2; exit 2 ;;
    esac
    shift 2
done
if [ -n "${ORVEKTA_SIGN_CERTIFICATE:-}" ]; then
    signing=(-DSIGN="$here/sign_file.sh")
fi

"$source_dir/tools/setup/install_packages.sh" windows
qt=$("$here/build_qt.sh")
version=$("$source_dir/tools/release/version.sh")
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$out/build-windows
name=orvekta-$version-windows-x86_64
stage=$out/$name

cmake -S "$source_dir" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DCMAKE_BUILD_TYPE=Release -DORVEKTA_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$source_dir=. -ffile-prefix-map=$build=."
nice -n 10 cmake --build "$build" --parallel "$(nproc)" --target orvekta
cmake --install "$build" --prefix "$build/install" --strip >/dev/null
"$here/deploy.sh" "$build/install/bin/orvekta.exe" "$qt" "$stage"
cp "$source_dir/LICENSE" "$stage/LICENSE.txt"
if [ ${#signing[@]} -gt 0 ]; then
    find "$stage" -name '*.exe' -o -name '*.dll' | LC_ALL=C sort | while read -r file; do
        "$here/sign_file.sh" "$file"
    done
fi
# The zip keeps modes and dates: the same for every file, whatever the umask.
chmod -R u=rwX,go=rX "$stage"
find "$stage" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

# The zip: its entries sorted, UTC dates, no extra fields of uid or time.
rm -f "$out/$name.zip"
(cd "$out" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$out/$name.zip" -@)

# The installer: its file lines written in sorted order, the removal in reverse.
files=$out/installer-files.nsh
unfiles=$out/installer-unfiles.nsh
(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$out/installer-list.txt"
"$here/installer_lines.sh" "$out/installer-list.txt" "$files" "$unfiles"
numbers=${version%%[^0-9.]*}.0.0.0
IFS=. read -r major minor patch build_number _ <<<"$numbers"
makensis -V2 -WX -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DVIVERSION="$major.$minor.$patch.$build_number" \
    -DSTAGE="$stage" -DFILES="$files" -DUNFILES="$unfiles" \
    -DSIZE_KB="$(du -sk --apparent-size "$stage" | cut -f1)" \
    -DOUTFILE="$out/orvekta-$version-setup.exe" "${signing[@]}" \
    "$source_dir/dist/windows/orvekta.nsi"
ls -l "$out/$name.zip" "$out/orvekta-$version-setup.exe"
