#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows icon, dist/windows/orvekta.ico, from the PNG icons that
# dist/make_icons.sh draws.  Run it (ImageMagick) after those change and
# commit the icon with them.
set -euo pipefail
cd "$(dirname "$0")/.."
convert icons/16.png icons/32.png icons/48.png icons/64.png icons/128.png icons/256.png \
    -strip windows/orvekta.ico
