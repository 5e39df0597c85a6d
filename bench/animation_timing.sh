#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs animation_timing on a private Xvfb server (1024x768, 24 bits).
# Usage: animation_timing.sh path/to/animation_timing [rounds]
set -euo pipefail

program=${1:?usage: $0 path/to/animation_timing [rounds]}
source "$(dirname "$(realpath "$0")")/../tests/desktop_session.sh"
trap end_desktop_session EXIT
start_x_server || { echo "Xvfb did not start" >&2; exit 1; }
QT_QPA_PLATFORM=xcb "$program" "${2:-1}"
