#!/usr/bin/env bash
# Builds Orvekta with its tests and benchmarks and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_packages.sh
tools/build.sh
cd build
ctest --output-on-failure
