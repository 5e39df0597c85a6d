#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a cross-built Qt Test suite under Wine for CTest (its
# CMAKE_CROSSCOMPILING_EMULATOR): the suite's text log, which does not
# reach a Unix pipe from Wine, is written to a file and printed.  The exit
# status is the suite's as Windows reports it (start /wait): Wine's server
# may kill the Unix process of a suite still ending after its status is
# set, which a busy machine made a failure of one suite in three.
#
#   tools/windows/wine_test.sh SUITE.exe [ARGS...]
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
wine start /wait /b /unix "$@" -o "$(winepath -w "$log"),txt"
status=$?
tr -d '\r' <"$log"
exit "$status"
