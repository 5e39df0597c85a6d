#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the project (Release with debug info unless an
# option says otherwise), through ccache where it is installed:
#
#   tools/setup/build.sh [--dir DIR] [CMAKE_OPTION...] [--target TARGET...]
#
# DIR is build/ by default; the options go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build
if [ "${1:-}" = --dir ]; then
    dir=${2:?usage: build.sh [--dir DIR] [CMAKE_OPTION...] [--target TARGET...]}
    shift 2
fi
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
while [ $# -gt 0 ] && [ "$1" != --target ]; do
    options+=("$1")
    shift
done
# ccache tells compilers and flags apart, so one cache serves every build.
if command -v ccache >/dev/null; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" "${options[@]}"
cmake --build "$dir" --parallel "$(nproc)" "$@"
