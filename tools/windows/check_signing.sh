#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the signing of tools/windows/build_windows.sh with a throwaway
# code-signing certificate made for this run:
#
#   tools/windows/check_signing.sh OUT_DIR
#
# It builds the zip and the installer signed into OUT_DIR/signed twice, once
# with a PEM certificate and its key, once with the same certificate in a
# password-protected PKCS#12 file, and fails unless every program and DLL in
# the zip, the installer and the uninstaller it installs (under Wine) carry
# a signature that osslsigncode verifies against the certificate, unless an
# unsigned program fails that verification, and unless the two builds are
# the same bytes once their signatures are removed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
out=$(mkdir -p "${1:?usage: check_signing.sh OUT_DIR}" && cd "$1" && pwd)
version=$("$source_dir/tools/release/version.sh")
name=orvekta-$version-windows-x86_64
signed=$out/signed
. "$source_dir/tools/session/desktop_session.sh"
. "$here/wine_session.sh"
trap end_wine_session EXIT
keys=$session_work/keys
mkdir -m 700 "$keys"

openssl req -x509 -newkey rsa:3072 -nodes -days 2 -subj "/CN=Orvekta developers" \
    -addext "basicConstraints=critical,CA:FALSE" -addext "keyUsage=critical,digitalSignature" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$keys/key.pem" -out "$keys/certificate.pem" 2>/dev/null
head -c 24 /dev/urandom | base64 >"$keys/password"
openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/certificate.pem" -passout "file:$keys/password" \
    -out "$keys/certificate.p12"

rm -rf "$signed"
"$here/build_windows.sh" "$signed" --certificate "$keys/certificate.pem" --key "$keys/key.pem" >/dev/null
mkdir "$signed/pem"
mv "$signed/$name.zip" "$signed/orvekta-$version-setup.exe" "$signed/pem/"
"$here/build_windows.sh" "$signed" --certificate "$keys/certificate.p12" --password-file "$keys/password" >/dev/null
mkdir "$signed/p12"
mv "$signed/$name.zip" "$signed/orvekta-$version-setup.exe" "$signed/p12/"

status=0
verified() {
    osslsigncode verify -CAfile "$keys/certificate.pem" -in "$1" >/dev/null 2>&1
}
fail() {
    echo "check_signing.sh: $*" >&2
    status=1
}

# The check can fail: the unsigned build's program is not verified.
if [ -f "$out/$name/orvekta.exe" ]; then
    if verified "$out/$name/orvekta.exe"; then
        fail "the unsigned orvekta.exe passes the verification"
    else
        echo "ok: the unsigned build's orvekta.exe fails the verification"
    fi
fi

start_wine_session
for build in pem p12; do
    unzip -q "$signed/$build/$name.zip" -d "$signed/$build/zip"
    count=0
    while read -r file; do
        verified "$file" || fail "$build: ${file#"$signed/$build/zip/"} is not signed"
        count=$((count + 1))
    done < <(find "$signed/$build/zip" -name '*.exe' -o -name '*.dll' | LC_ALL=C sort)
    echo "ok: $build: the $count programs and DLLs in the zip are signed"
    verified "$signed/$build/orvekta-$version-setup.exe" || fail "$build: the installer is not signed"
    echo "ok: $build: the installer is signed"
    new_wine_prefix "$build"
    wine "$signed/$build/orvekta-$version-setup.exe" /S && wineserver -w
    install_paths
    verified "$install_dir/uninstall.exe" || fail "$build: the uninstaller is not signed"
    echo "ok: $build: the uninstaller it installs is signed"
done

# osslsigncode writes no file over another.
unsigned_copy() {
    rm -f "$2"
    osslsigncode remove-signature -in "$1" -out "$2" >/dev/null
}
stripped=$session_work/stripped
mkdir -p "$stripped/pem" "$stripped/p12"
differing=0
while read -r file; do
    case $file in
        *.exe | *.dll)
            unsigned_copy "$signed/pem/zip/$file" "$stripped/pem/file"
            unsigned_copy "$signed/p12/zip/$file" "$stripped/p12/file"
            cmp -s "$stripped/pem/file" "$stripped/p12/file" || fail "$file differs beyond its signature"
            cmp -s "$signed/pem/zip/$file" "$signed/p12/zip/$file" || differing=$((differing + 1))
            ;;
        *) cmp -s "$signed/pem/zip/$file" "$signed/p12/zip/$file" || fail "$file differs between the builds" ;;
    esac
done < <(cd "$signed/pem/zip" && find . -type f | LC_ALL=C sort)
unsigned_copy "$signed/pem/orvekta-$version-setup.exe" "$stripped/pem/setup.exe"
unsigned_copy "$signed/p12/orvekta-$version-setup.exe" "$stripped/p12/setup.exe"
cmp -s "$stripped/pem/setup.exe" "$stripped/p12/setup.exe" || fail "the installer differs beyond its signature"
cmp -s "$signed/pem/orvekta-$version-setup.exe" "$signed/p12/orvekta-$version-setup.exe" ||
    differing=$((differing + 1))
echo "ok: the two signed builds are the same without their signatures ($differing signed files differ in their signatures)"
exit "$status"
