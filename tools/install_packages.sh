#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need,
# asking apt only when one of them is missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev
    libgmp-dev libbenchmark-dev valgrind strace gnuplot-nox
    twm xfonts-base xfonts-75dpi
    xvfb xauth x11-utils xdotool imagemagick faketime locales tzdata
    weston xwayland qt6-wayland wmctrl
    dbus-daemon dbus-bin at-spi2-core python3 python3-pyatspi
    dpkg-dev file appstream desktop-file-utils
    clang clang-tidy libclang-rt-14-dev
)
# The fonts are listed once, for this script and the Debian package's Depends.
mapfile -t fonts < <(grep -Ev '^(#|$)' "$(dirname "$0")/../dist/font_packages.txt")
packages+=("${fonts[@]}")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing+=("$package")
done

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The suites also run the way a Russian desktop does, in ru_RU.UTF-8.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    "${sudo_cmd[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
