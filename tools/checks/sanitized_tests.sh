#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in
# the given folder (build-asan by default) and runs every suite there.  Any
# sanitizer report, in a suite or in the program a suite starts, fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-asan}
tools/setup/build.sh --dir "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DORVEKTA_SANITIZE=ON -DORVEKTA_WERROR=ON -DORVEKTA_BUILD_TESTS=ON -DORVEKTA_BUILD_BENCHMARKS=OFF

# Reports also go to files, so one from a program a suite kills is not lost.
reports=$(realpath "$build")/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# verify_asan_link_order=0: the program test starts the program under faketime,
# whose LD_PRELOAD library comes before the sanitizer runtime.  No quarantine:
# the animation suite checks that resident memory stays flat, which holding
# freed blocks back would defeat; they stay poisoned until reused.  The
# libraries' leaks that the build suppresses are not listed as a report.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:verify_asan_link_order=0:quarantine_size_mb=0"\
":thread_local_quarantine_size_kb=0:print_suppressions=0:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"

# This pass also runs the way a Russian desktop does: Moscow time and the
# ru_RU locale.  The normal pass keeps the machine's own settings.
export TZ=Europe/Moscow LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8

status=0
# The package's build and install test is the same whatever this build is,
# and runs in tools/package/package_checks.sh.
(cd "$build" && ctest --output-on-failure --label-exclude package) || status=$?
if compgen -G "$reports/*" >/dev/null; then
    cat "$reports"/*
    echo "Sanitizer reports in $reports" >&2
    status=1
fi
exit "$status"
