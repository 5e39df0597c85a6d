#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Signs a Windows program or DLL in place with an Authenticode signature
# (osslsigncode), with the certificate that tools/windows/build_windows.sh
# was given, which it passes on in the environment:
#
#   ORVEKTA_SIGN_CERTIFICATE  a PKCS#12 file, or a PEM certificate (chain)
#   ORVEKTA_SIGN_KEY          the PEM key of a PEM certificate
#   ORVEKTA_SIGN_PASSWORD_FILE  the key's password, when it has one
#   ORVEKTA_SIGN_TIMESTAMP    an RFC 3161 time-stamp server, when there is one
#
#   tools/windows/sign_file.sh FILE
#
# Without a time-stamp server the signing time is SOURCE_DATE_EPOCH, and
# signing a file twice gives the same bytes.  NSIS runs this script on the
# installer and on the uninstaller inside it.
set -euo pipefail
file=${1:?usage: sign_file.sh FILE}
certificate=${ORVEKTA_SIGN_CERTIFICATE:?sign_file.sh: no certificate given}
options=(-h sha256 -n Orvekta)
case $certificate in
    *.p12 | *.pfx) options+=(-pkcs12 "$certificate") ;;
    *) options+=(-certs "$certificate" -key "${ORVEKTA_SIGN_KEY:?sign_file.sh: a PEM certificate needs its key}") ;;
esac
[ -z "${ORVEKTA_SIGN_PASSWORD_FILE:-}" ] || options+=(-readpass "$ORVEKTA_SIGN_PASSWORD_FILE")
if [ -n "${ORVEKTA_SIGN_TIMESTAMP:-}" ]; then
    options+=(-ts "$ORVEKTA_SIGN_TIMESTAMP")
else
    options+=(-time "${SOURCE_DATE_EPOCH:?}")
fi
osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" >/dev/null
mv "$file.signed" "$file"
