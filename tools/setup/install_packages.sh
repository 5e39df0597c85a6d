#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that one of the project's commands needs,
# asking apt only when one of them is missing:
#
#   tools/setup/install_packages.sh run       # building and running the program
#   tools/setup/install_packages.sh test      # and the test suites and benchmarks
#   tools/setup/install_packages.sh release   # and the release checks
#   tools/setup/install_packages.sh package   # building and checking the Debian package alone
#   tools/setup/install_packages.sh release-check  # and checking a release folder as its users meet it
#   tools/setup/install_packages.sh windows   # the Windows build and its checks under Wine
#   tools/setup/install_packages.sh gallery   # the test suites' and the README's gallery
#   tools/setup/install_packages.sh architectures  # the package cross-built for other architectures
#   tools/setup/install_packages.sh publish   # making the release (tools/release/make_release.sh)
#
# The lists are in tools/setup/packages/; the fonts the window is measured with are
# listed once, in dist/font_packages.txt, for this script and the package.
set -euo pipefail
here=$(dirname "$0")
usage="usage: install_packages.sh run|test|release|package|release-check|windows|gallery|architectures|publish"
purpose=${1:?$usage}

names_in() {
    grep -hEv '^(#|$)' "$@"
}

lists=("$here/packages/build.txt" "$here/../../dist/font_packages.txt")
case $purpose in
    run)
        # A desktop shows the window; without one, run.sh takes a screenshot.
        [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || lists+=("$here/packages/headless.txt") ;;
    test)
        lists+=("$here/packages/headless.txt" "$here/packages/test.txt") ;;
    release)
        lists+=("$here/packages/headless.txt" "$here/packages/test.txt" "$here/packages/release.txt"
            "$here/packages/package.txt") ;;
    package)
        lists+=("$here/packages/headless.txt" "$here/packages/package.txt") ;;
    release-check)
        lists+=("$here/packages/headless.txt" "$here/packages/package.txt" "$here/packages/release_check.txt") ;;
    windows)
        lists+=("$here/packages/windows.txt") ;;
    gallery)
        lists+=("$here/packages/headless.txt" "$here/packages/test.txt" "$here/packages/gallery.txt") ;;
    architectures)
        lists+=("$here/packages/architectures.txt") ;;
    publish)
        lists+=("$here/packages/publish.txt") ;;
    *)
        echo "$usage" >&2
        exit 2 ;;
esac
mapfile -t packages < <(names_in "${lists[@]}")

# Lists installed whole where apt has every package they name, and left out
# where it lacks one: desktops that some releases lack, or ship only for an
# older Qt, and plugins that older releases ship inside another package.
optional=()
case $purpose in
    run) optional+=("$here/packages/svg_plugins.txt") ;;
    test | release | gallery) optional+=("$here/packages/svg_plugins.txt" "$here/packages/kwin.txt"
        "$here/packages/kde_looks.txt") ;;
esac

# Those of the packages named that are not installed.
not_installed() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || echo "$package"
    done
}
mapfile -t missing < <(not_installed "${packages[@]}")

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# apt's lists are read once they are there; a bare root has none.
updated=
apt_update() {
    [ -n "$updated" ] || "${sudo_cmd[@]}" apt-get update -qq
    updated=yes
}
has_lists() {
    compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null
}
for list in "${optional[@]}"; do
    mapfile -t absent < <(not_installed $(names_in "$list"))
    [ ${#absent[@]} -gt 0 ] || continue
    has_lists || apt_update
    unknown=()
    for package in "${absent[@]}"; do
        apt-cache show --no-all-versions "$package" >/dev/null 2>&1 || unknown+=("$package")
    done
    if [ ${#unknown[@]} -eq 0 ]; then
        missing+=("${absent[@]}")
    else
        echo "Leaving out $(basename "$list"): this release has no ${unknown[*]}"
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt_update
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
    # In a new root the X fonts' folder (/usr/share/fonts/X11/misc) changes
    # after fontconfig's trigger has cached it, and the first program that
    # reads the stale system cache writes it anew, which the confined
    # program may not try (strace_check).  fc-cache brings such caches up
    # to date and leaves the rest.
    if command -v fc-cache >/dev/null; then
        "${sudo_cmd[@]}" fc-cache
    fi
fi

# The suites also run the way a Russian desktop does, in ru_RU.UTF-8; the
# release runs none here.
if [ "$purpose" != run ] && [ "$purpose" != publish ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    "${sudo_cmd[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
# The installer's pages are checked as an English Windows user's too.
if [ "$purpose" = windows ] && ! locale -a 2>/dev/null | grep -qix 'en_US.utf8'; then
    "${sudo_cmd[@]}" localedef -i en_US -f UTF-8 en_US.UTF-8
fi
