#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a cross-built Qt Test suite under Wine for CTest (its
# CMAKE_CROSSCOMPILING_EMULATOR): the suite's text log, which does not
# reach a Unix pipe from Wine, is written to a file and printed.
#
#   tools/windows/wine_test.sh SUITE.exe [ARGS...]
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine "$@" -o "$(winepath -w "$log"),txt"
status=$?
tr -d '\r' <"$log"
exit "$status"
