#!/bin/sh
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program of another architecture under qemu's user emulation, as
# the cross-built package's suites run (debian/rules):
#
#   tools/package/qemu_user.sh ARCH PROGRAM [ARGS...]
#
# qemu asks for transparent huge pages for the code it translates, so its
# resident memory, which is the program's as the suites measure it, grows
# by 2 MiB at a time whenever a path runs for the first time.  Here qemu
# runs with them turned off (PR_SET_THP_DISABLE), 4 KiB at a time.
#
# Qt Test's watchdog ends a test function after 5 minutes, a limit meant
# for native speed; emulated, ten and more times slower on a busy machine,
# input_storm's functions took 7 minutes on riscv64.  CTest's timeout still
# ends a suite that hangs.
set -eu
export QTEST_FUNCTION_TIMEOUT=1200000
arch=$1
shift
exec perl -e 'require "syscall.ph";
    syscall(&SYS_prctl, 41, 1, 0, 0, 0) == 0 or die "PR_SET_THP_DISABLE: $!\n";
    exec { $ARGV[0] } @ARGV or die "$ARGV[0]: $!\n"' "/usr/bin/qemu-$arch" "$@"
