#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the application icons in dist/icons from the emblem art: the white
# around the badge becomes transparent, the art is centred on a square and
# scaled to each hicolor size.  The sizes the window carries are also
# written as bare RGBA bytes, which the program takes without a decoder.
# Run it (ImageMagick) after changing the emblem and commit the icons with
# the art.
set -euo pipefail
cd "$(dirname "$0")/.."
art=pictures/art/emblem.png
width=$(identify -format %w "$art")
height=$(identify -format %h "$art")
side=$((width > height ? width : height))
right=$((width - 1))
bottom=$((height - 1))

for size in 16 32 48 64 128 256; do
    convert "$art" -alpha set -fuzz 12% -fill none \
        -draw "color 0,0 floodfill" -draw "color $right,0 floodfill" \
        -draw "color 0,$bottom floodfill" -draw "color $right,$bottom floodfill" \
        -background none -gravity center -extent "${side}x${side}" \
        -filter Lanczos -resize "${size}x${size}" \
        -strip -define png:exclude-chunks=date,time \
        "PNG32:dist/icons/${size}.png"
done
for size in 16 32 48; do
    convert "dist/icons/${size}.png" -depth 8 "RGBA:dist/icons/${size}.rgba"
done
