#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the picture of the installer's and the uninstaller's finish pages,
# dist/windows/finish.bmp: the emblem at its own size, pixel for pixel, on
# the pages' white, in the 164 x 314 column Modern UI gives it.  Run it
# (ImageMagick) after changing the emblem and commit the picture with it.
set -euo pipefail
cd "$(dirname "$0")/../.."
convert pictures/art/emblem.png -background white -alpha remove -alpha off \
    -gravity center -extent 164x314 -type TrueColor -strip BMP3:dist/windows/finish.bmp
