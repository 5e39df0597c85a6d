#!/usr/bin/env bash
# Packs a build tree into a Debian package with CPack, checks that it depends
# on the Qt libraries and on the fonts the layout is measured with, unpacks it
# into a scratch root, validates the desktop entry, metainfo and icons it
# ships, and runs the unpacked program on a private Xvfb: its window must come
# up, carry the icon and still be there two seconds later.
set -euo pipefail
build=$(cd "${1:?usage: package_install.sh BUILD_DIR}" && pwd)
id=example.orvekta.Orvekta
source "$(dirname "$(realpath "$0")")/desktop_session.sh"
work=$(mktemp -d)
program_pid=

cleanup() {
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    end_desktop_session
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cd "$work"
timeout 600 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pack" >cpack.log 2>&1 \
    || { cat cpack.log; fail "cpack could not build the package"; }
debs=(pack/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "Package: $deb"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# One package name a line, alternatives and versions aside.
depends_names=$(tr ',|' '\n' <<<"$depends" | awk '{ print $1 }')
depends_on() { grep -qxF "$1" <<<"$depends_names"; }
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    depends_on "$library" || fail "Depends lacks $library"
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

dpkg-deb -x "$deb" root
share=root/usr/share
entry=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
# The tree check also finds the desktop entry the metainfo launches.
appstreamcli validate-tree --no-net root || fail "appstreamcli rejects the installed tree"

program=root/usr/bin/$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$program" ] || fail "the entry's Exec is not installed: $program"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$id" ] || fail "the entry's Icon is not $id"
for size in 16 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" \
        || fail "$icon is not a ${size}x${size} PNG with alpha"
done

start_x_server || fail "Xvfb did not start"

QT_QPA_PLATFORM=xcb "$program" >program.log 2>&1 &
program_pid=$!

find_window() {
    window=$(timeout 5 xdotool search --onlyvisible --name '^Orvekta' | head -n 1) && [ -n "$window" ]
}
retry find_window || { cat program.log; fail "no window titled Orvekta appeared"; }
echo "Window: $window ($(timeout 5 xdotool getwindowname "$window"))"

icons=$(timeout 5 xprop -len 4000000 -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ' || true)
echo "Window icons: $icons"
for size in 16 32 48 64 128 256; do
    [[ $icons == *"Icon ($size x $size)"* ]] || fail "the window has no ${size}x${size} icon"
done

sleep 2
kill -0 "$program_pid" 2>/dev/null || { cat program.log; fail "the program exited on its own"; }
timeout 5 xdotool search --onlyvisible --name '^Orvekta' | grep -qx "$window" \
    || fail "the window is gone after two seconds"
echo "The installed program ran for two seconds with its window shown."
