#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Times StepFactorial(2000, 1) built for Linux and for Windows (under Wine),
# with the same compiler release and options, in a folder of its own:
#
#   tools/windows/factorial_timing.sh WORK_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=${1:?usage: factorial_timing.sh WORK_DIR}
mkdir -p "$work"
sources=("$source_dir"/factorial/*.cpp "$source_dir/tools/windows/factorial_timing.cpp")
flags=(-std=c++20 -O2 -DNDEBUG -I"$source_dir/factorial")
g++ "${flags[@]}" "${sources[@]}" -o "$work/factorial_timing"
x86_64-w64-mingw32-g++-posix "${flags[@]}" -static "${sources[@]}" -o "$work/factorial_timing.exe"
echo "Linux:   $("$work/factorial_timing")"
export WINEPREFIX=${WINEPREFIX:-$work/prefix} WINEDEBUG=-all
echo "Windows: $(wine "$work/factorial_timing.exe" | tr -d '\r')"
