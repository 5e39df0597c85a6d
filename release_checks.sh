#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# The checks made before a release, after ./test.sh: every suite again with
# AddressSanitizer and UndefinedBehaviorSanitizer in Moscow time and the
# ru_RU locale, each fuzz target, clang-tidy over our code, and the Debian
# package's checks.  Each one runs even when an earlier one failed.
set -uo pipefail
cd "$(dirname "$0")"
tools/setup/install_packages.sh release || exit 1

failures=()
check() {
    local name=$1 start=$SECONDS
    shift
    echo "=== $name"
    if "$@"; then
        echo "=== $name: passed in $((SECONDS - start)) s"
    else
        echo "=== $name: FAILED after $((SECONDS - start)) s" >&2
        failures+=("$name")
    fi
}

check "sanitized suites" tools/checks/sanitized_tests.sh build-asan
check "fuzzing" tools/checks/fuzz.sh build-fuzz
check "clang-tidy" tools/checks/tidy.sh build build-fuzz
check "package checks" tools/package/package_checks.sh build-package

if [ ${#failures[@]} -gt 0 ]; then
    echo "Release checks that failed: ${failures[*]}" >&2
    exit 1
fi
echo "Every release check passed."
