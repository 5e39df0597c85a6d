#!/bin/sh
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the release's version: the upstream part of debian/changelog's top
# entry (1.1 of 1.1-1), the one place the version is written.
#
#   tools/release/version.sh
set -eu
version=$(dpkg-parsechangelog -l "$(dirname "$0")/../../debian/changelog" -S Version)
echo "${version%-*}"
