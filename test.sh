#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Orvekta with its tests and benchmarks and runs every test suite,
# then the sanitizer, fuzzing and static checks.  Warnings are errors here.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_packages.sh test
tools/build.sh -DORVEKTA_BUILD_TESTS=ON -DORVEKTA_BUILD_BENCHMARKS=ON -DORVEKTA_WERROR=ON
cd build
ctest --output-on-failure
cd ..

# Then the suites again with AddressSanitizer and UndefinedBehaviorSanitizer,
# each fuzz target for about 30 s, and clang-tidy over our code.
tools/sanitized_tests.sh build-asan
tools/fuzz.sh build-fuzz
tools/tidy.sh build build-fuzz
