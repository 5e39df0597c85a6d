#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checks in .clang-tidy over our sources; any finding
# fails the run.  The compile commands come from the main build folder
# (build by default) and, for fuzz/, from the fuzz build (build-fuzz).
# tools/checks/tidy.py checks again only the files that changed since they passed.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
fuzz_build=${2:-build-fuzz}
root=$(pwd)
tools/checks/tidy.py "$build" "^$root/(program|classlib|desktop|confinement|factorial|pictures|tools|tests|bench|doc)/.*\.cpp$" \
    "$fuzz_build" "^$root/fuzz/.*\.cpp$"
