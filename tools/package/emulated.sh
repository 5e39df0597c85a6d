#!/bin/sh
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command the way the suites run under qemu's user emulation, both
# when qemu is called by name (tools/package/qemu_user.sh) and when the
# kernel starts it for each program of another architecture
# (tools/package/emulated_root.sh):
#
#   tools/package/emulated.sh PROGRAM [ARGS...]
#
# qemu asks for transparent huge pages for the code it translates, so its
# resident memory, which is the program's as the suites measure it, grows
# by 2 MiB at a time whenever a path runs for the first time.  Here the
# command and everything it starts run with them turned off
# (PR_SET_THP_DISABLE, which children and execve keep), 4 KiB at a time.
#
# Qt Test's watchdog ends a test function after 5 minutes, a limit meant
# for native speed; emulated, ten and more times slower on a busy machine,
# input_storm's functions took 7 minutes on riscv64.  CTest's timeout still
# ends a suite that hangs.
set -eu
export QTEST_FUNCTION_TIMEOUT=1200000
exec perl -e 'require "syscall.ph";
    syscall(&SYS_prctl, 41, 1, 0, 0, 0) == 0 or die "PR_SET_THP_DISABLE: $!\n";
    exec { $ARGV[0] } @ARGV or die "$ARGV[0]: $!\n"' "$@"
