#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Orvekta with its tests and benchmarks, warnings as errors, and runs
# every test suite.  The slower release checks are ./release_checks.sh.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup/install_packages.sh test
tools/setup/build.sh -DORVEKTA_BUILD_TESTS=ON -DORVEKTA_BUILD_BENCHMARKS=ON -DORVEKTA_WERROR=ON
cd build
# package_install is a release check: it builds the Debian package first.
# The suites share no display, bus or compositor, so they run side by side.
ctest --output-on-failure --label-exclude package --parallel "$(nproc)"
