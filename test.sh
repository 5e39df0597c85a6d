#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Orvekta with its tests and benchmarks and runs every test suite,
# then the sanitizer, fuzzing and static checks and the Debian package's
# checks.  Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_packages.sh test
tools/build.sh -DORVEKTA_BUILD_TESTS=ON -DORVEKTA_BUILD_BENCHMARKS=ON -DORVEKTA_WERROR=ON
cd build
# package_install runs in tools/package_checks.sh, on the package it checks.
ctest --output-on-failure --label-exclude package
cd ..

# Then the suites again with AddressSanitizer and UndefinedBehaviorSanitizer,
# each fuzz target for about 30 s, and clang-tidy over our code.
tools/sanitized_tests.sh build-asan
tools/fuzz.sh build-fuzz
tools/tidy.sh build build-fuzz
# reuse lint, the metainfo and manual pages, the package built with
# dpkg-buildpackage under lintian and hardening-check, installed into a bare
# root, and built once more to the same bytes.
tools/package_checks.sh build-package
