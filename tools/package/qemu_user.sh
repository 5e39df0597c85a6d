#!/bin/sh
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program of another architecture under qemu's user emulation, as
# the cross-built package's suites run (debian/rules), with transparent
# huge pages off and Qt Test's watchdog widened (tools/package/emulated.sh):
#
#   tools/package/qemu_user.sh ARCH PROGRAM [ARGS...]
set -eu
arch=$1
shift
exec "$(dirname "$0")/emulated.sh" "/usr/bin/qemu-$arch" "$@"
