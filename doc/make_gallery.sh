#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's gallery in doc/gallery/: the real program's window with
# its frame, as desktops show it, once the letters have landed.  As root on
# Debian 13, after a build with the tests (./test.sh, or tools/setup/build.sh
# with -DORVEKTA_BUILD_TESTS=ON):
#
#   doc/make_gallery.sh BUILD_DIR [WINDOWS_OUT_DIR]
#
# With WINDOWS_OUT_DIR, where tools/windows/build_windows.sh left the
# Windows build, it adds the window under Wine as Windows 11 in dark mode.
# Each compositor runs in a private network namespace and D-Bus session,
# with a runtime folder of its own (tools/session/private_session.sh), in Moscow's
# time and a Russian locale, as the program's users have them.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: doc/make_gallery.sh BUILD_DIR [WINDOWS_OUT_DIR]"
shooter=$(realpath "${1:?$usage}")/doc/gallery_shot
windows=${2:-}
[ -x "$shooter" ] || { echo "no $shooter: build with -DORVEKTA_BUILD_TESTS=ON" >&2; exit 2; }
tools/setup/install_packages.sh gallery
gallery=doc/gallery
mkdir -p "$gallery"
looks=$(mktemp -d)
trap 'rm -rf "$looks"' EXIT

# KDE's Breeze Dark, as Plasma's settings write it to kdeglobals; KWin and
# the program read it from the first of the configuration folders.
{
    cat /usr/share/color-schemes/BreezeDark.colors
    printf '\n[General]\nColorScheme=BreezeDark\n\n[KDE]\nwidgetStyle=Breeze\n'
} >"$looks/kdeglobals"

# shoot NAME [VARIABLE=VALUE...] COMPOSITOR [WIDTHxHEIGHT]: the window under
# mutter or KWin (doc/gallery_shot.cpp), in the environment given, into
# doc/gallery/NAME.png.
shoot() {
    local name=$1 environment=()
    shift
    while [[ $1 == *=* ]]; do
        environment+=("$1")
        shift
    done
    unshare --net env TZ=Europe/Moscow LANG=ru_RU.UTF-8 "${environment[@]}" bash -c 'ip link set lo up && exec tools/session/private_session.sh "$@"' _ \
        "$shooter" "$1" "$gallery/$name.png" "${@:2}"
    optipng -quiet -strip all -o5 "$gallery/$name.png"
    echo "$gallery/$name.png"
}

# GNOME on Wayland, where Qt draws GNOME's title bar, with GTK's dark theme.
shoot gnome-dark XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
    GSETTINGS_BACKEND=memory mutter
shoot kde-breeze-dark XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true QT_QPA_PLATFORMTHEME=kde \
    XDG_CONFIG_DIRS="$looks:/etc/xdg" kwin
# The window is twice its size: a larger desktop holds it.
shoot scale-200 QT_SCALE_FACTOR=2 kwin 1600x1100

if [ -n "$windows" ]; then
    tools/windows/wine_screenshot.sh "$windows" win11-dark "$gallery/windows11-dark.png"
    optipng -quiet -strip all -o5 "$gallery/windows11-dark.png"
fi
