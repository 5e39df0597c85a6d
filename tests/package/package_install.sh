#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that dpkg-buildpackage makes from debian/: it
# must depend on the packages that hold the libraries the program links and
# on the fonts the layout is measured with, and ship a valid desktop entry,
# metainfo and icons.  Then it is installed with apt into a bare root of this
# Debian release and run there on a private Xvfb: its window must come up,
# carry the icon and still be there two seconds later.  Needs root, as
# mmdebstrap does.
#
#   tests/package/package_install.sh PACKAGE.deb    # a package built already
#   tests/package/package_install.sh --source DIR   # builds one from DIR first
#
# --base TARBALL first takes the bare root from a tarball that
# tools/package/base_root.sh made, rather than making one.
set -euo pipefail
usage="usage: package_install.sh [--base TARBALL] PACKAGE.deb | --source SOURCE_DIR"
here=$(dirname "$(realpath "$0")")
base=
if [ "${1:-}" = --base ]; then
    base=$(realpath "${2:?$usage}")
    shift 2
fi
if [ "${1:-}" = --source ]; then
    source_dir=$(cd "${2:?$usage}" && pwd)
    deb=
else
    deb=$(realpath "${1:?$usage}")
fi
id=example.orvekta.orvekta
source "$here/../../tools/session/desktop_session.sh"
work=$(mktemp -d)
program_pid=
bare_root_mounted=

cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    end_desktop_session
    [ -z "$bare_root_mounted" ] || umount "$work/bare-root" || umount --lazy "$work/bare-root"
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || { echo "SKIP: installing into a bare root needs root"; exit 77; }

cd "$work"
if [ -z "$deb" ]; then
    # The suites have run in the build tree already; the package is built
    # without them.
    DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" timeout 1200 \
        "$source_dir/tools/package/build_package.sh" "$source_dir" "$work/pack" >build.log 2>&1 \
        || { tail -n 60 build.log; fail "dpkg-buildpackage could not build the package"; }
    debs=(pack/orvekta_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one orvekta .deb, found: ${debs[*]}"
    deb=$work/${debs[0]}
fi
[ -f "$deb" ] || fail "no package at $deb"
echo "Package: $deb"
dpkg-deb -x "$deb" root

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# One package name a line, alternatives and versions aside.
depends_names=$(tr ',|' '\n' <<<"$depends" | awk '{ print $1 }')
depends_on() { grep -qxF "$1" <<<"$depends_names"; }

# The package that holds a file here; dpkg may know a library under /lib or
# under /usr/lib, depending on the release.
owner_of() {
    local path owner
    for path in "$1" "$(realpath "$1")" "${1#/usr}"; do
        owner=$(dpkg -S "$path" 2>/dev/null) && { echo "${owner%%:*}"; return; }
    done
    return 1
}

# Every library the program links directly, and the X11 platform plugin Qt
# loads at run time, must come from a package in Depends, by the names this
# release gives them.
program=root/usr/bin/orvekta
[ -x "$program" ] || fail "the package has no /usr/bin/orvekta"
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
libraries=$(ldd "$program" | awk -v needed="$needed" '
    BEGIN { split(needed, names, "\n"); for (i in names) direct[names[i]] = 1 }
    $2 == "=>" && ($1 in direct) { print $3 }')
[ "$(wc -w <<<"$libraries")" -eq "$(wc -w <<<"$needed")" ] || fail "ldd does not find every library in: $needed"
plugin=$(dpkg -S '*/qt6/plugins/platforms/libqxcb.so' | awk '{ print $2 }')
for library in $libraries $plugin; do
    package=$(owner_of "$library") || fail "$library comes from no Debian package"
    echo "Library: $library ($package)"
    depends_on "$package" || fail "Depends lacks $package, which holds $library"
done

# The fixed layout is measured with these fonts: Liberation Sans, then DejaVu
# Sans, stand in for the form's "MS Sans Serif", and fontconfig gives the
# advertisement canvas's "Times" Liberation Serif.  Each must be installed
# here and come from a package the program depends on, or an installed
# program draws clipped labels.
while IFS='|' read -r family measured; do
    match=$(fc-match -f '%{family[0]}|%{file}' "$family") || fail "fc-match cannot resolve $family"
    font=${match#*|}
    [ "${match%%|*}" = "$measured" ] || fail "fontconfig gives ${match%%|*}, not $measured, for $family"
    owner=$(dpkg -S "$font" 2>/dev/null) || fail "$font ($family) comes from no Debian package"
    owner=${owner%%:*}
    echo "Font: $family -> $font ($owner)"
    depends_on "$owner" || fail "Depends lacks $owner, which holds $font for $family"
done <<'EOF'
Liberation Sans|Liberation Sans
DejaVu Sans|DejaVu Sans
Times|Liberation Serif
EOF

share=root/usr/share
entry=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
# The tree check also finds the desktop entry the metainfo launches.
appstreamcli validate-tree --no-net root || fail "appstreamcli rejects the installed tree"

executable=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "root/usr/bin/$executable" ] || fail "the entry's Exec is not installed: $executable"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$id" ] || fail "the entry's Icon is not $id"
for size in 16 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" \
        || fail "$icon is not a ${size}x${size} PNG with alpha"
done

# A bare root of this release, as a user's new machine is, and the package
# installed into it as a user does, with apt.
if [ -z "$base" ]; then
    base=$work/base.tar
    timeout 1200 "$here/../../tools/package/base_root.sh" "$base" >base.log 2>&1 \
        || { tail -n 40 base.log; fail "could not make a bare root"; }
fi
mkdir bare-root
tar -C bare-root -xf "$base"
cp "$deb" bare-root/tmp/orvekta.deb
cp -L /etc/resolv.conf bare-root/etc/resolv.conf

# It is a private mount, so that what is mounted inside it reaches no other
# mount point; /proc, /dev and /tmp are mounted in a namespace that ends
# with the command.
mount --bind "$work/bare-root" "$work/bare-root" && mount --make-private "$work/bare-root" \
    || fail "could not mount the bare root"
bare_root_mounted=1
in_bare_root() {
    unshare --mount --propagation unchanged sh -c '
        root=$1
        shift
        mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" || exit 1
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"' \
        in_bare_root "$work/bare-root" "$@"
}
in_bare_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/orvekta.deb \
    >install.log 2>&1 || { tail -n 40 install.log; fail "apt could not install the package into a bare root"; }
echo "apt set up $(grep -c '^Setting up' install.log) packages in the bare root"
installed=$(chroot "$work/bare-root" dpkg-query -W -f='${Version}' orvekta) || fail "the package is not installed"
release=$(. "$work/bare-root/etc/os-release" && echo "$PRETTY_NAME")
echo "Installed into a bare $release root: orvekta $installed"

start_x_server || fail "Xvfb did not start"

# The root reaches this Xvfb through its abstract socket.
in_bare_root sh -c 'mount -t tmpfs tmpfs /tmp && exec env DISPLAY="$1" QT_QPA_PLATFORM=xcb "$2"' \
    installed "$DISPLAY" "$executable" >program.log 2>&1 &
program_pid=$!

find_window() {
    window=$(timeout 5 xdotool search --onlyvisible --name '^Orvekta' | head -n 1) && [ -n "$window" ]
}
retry find_window || { cat program.log; fail "no window titled Orvekta appeared"; }
echo "Window: $window ($(timeout 5 xdotool getwindowname "$window"))"

icons=$(timeout 5 xprop -len 4000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ' || true)
echo "Window icons: $icons"
# The window carries the title bars' sizes; larger ones come from the icon theme.
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) " ] || fail "the window's icons are not the 16, 32 and 48 px ones"

sleep 2
kill -0 "$program_pid" 2>/dev/null || { cat program.log; fail "the program exited on its own"; }
timeout 5 xdotool search --onlyvisible --name '^Orvekta' | grep -qx "$window" \
    || fail "the window is gone after two seconds"
echo "The program installed into a bare root ran for two seconds with its window shown."
