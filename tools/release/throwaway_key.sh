#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a signing key that lives only as long as the run that needs it, in
# a new GnuPG home of its own, without a passphrase, and prints its
# fingerprint.  A release is never signed with it; tests and CI are:
#
#   export GNUPGHOME=$(mktemp -d)
#   key=$(tools/release/throwaway_key.sh)
#   tools/release/make_release.sh --key "$key" OUT_DIR
set -euo pipefail
: "${GNUPGHOME:?throwaway_key.sh: set GNUPGHOME to an empty folder for the key}"
mkdir -p "$GNUPGHOME"
chmod 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' \
    --quick-gen-key 'Orvekta throwaway test key <orvekta@orvekta.example>' ed25519 sign 1d
gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }'
