#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows build that tools/windows/build_windows.sh left in OUT_DIR,
# under Wine on a private Xvfb:
#
#   tools/windows/wine_checks.sh OUT_DIR
#
# 1. the installer, run silently (/S) into a fresh Wine prefix, installs the
#    program, its Start-menu shortcut and its uninstall entry;
# 2. the installed program, in a Wine desktop where Wine draws the window
#    frame as Windows does, is checked from outside through X
#    (tests/wine/installed_program.py), and its screenshot is left in
#    OUT_DIR/screenshot-wine.png;
# 3. the silent uninstall leaves no file and no uninstall key behind;
# 4. the suites labelled nodisplay, cross-built in OUT_DIR/build-windows,
#    run under Wine through CTest (tools/windows/wine_test.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
out=$(cd "${1:?usage: wine_checks.sh OUT_DIR}" && pwd)
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
setup=$out/orvekta-$version-setup.exe

"$source_dir/tools/setup/install_packages.sh" windows
qt=$("$here/build_qt.sh")
. "$source_dir/tests/desktop_session.sh"
export WINEPREFIX=$session_work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix is a Russian Windows: Wine takes its user locale from LANG.
# Wine hands TZ on to Windows programs, whose C runtime reads only its own
# form of it ("MSK-3"), so the zone is left to Wine and Windows.
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
unset TZ
end_checks() {
    wineserver -k 2>/dev/null || true
    end_desktop_session
}
trap end_checks EXIT
start_x_server
wineboot --init
wineserver -w

# The suites come last: a failing one leaves the checks above still made.
# They are added to the build that build_windows.sh configured.
run_suites() {
    build=$out/build-windows
    cmake -B "$build" -DORVEKTA_BUILD_TESTS=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine_test.sh" >/dev/null
    nice -n 10 cmake --build "$build" --parallel "$(nproc)"
    # Wine finds Qt's DLLs and the compiler's runtime on its PATH.
    runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    pthread=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
    WINEPATH="$(winepath -w "$qt/bin");$(winepath -w "$runtime");$(winepath -w "$pthread")" \
        ctest --test-dir "$build" -L nodisplay --output-on-failure --timeout 600
}

echo "== the silent install"
wine "$setup" /S
wineserver -w
profile=$(winepath -u "$(wine cmd /c echo %USERPROFILE% | tr -d '\r')")
install_dir=$profile/AppData/Local/Programs/Orvekta
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Орвекта.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\example.orvekta.orvekta'
test -f "$install_dir/orvekta.exe" -a -f "$install_dir/platforms/qwindows.dll" -a -f "$install_dir/uninstall.exe"
test -f "$shortcut"
wine reg query "$key" /v DisplayVersion | tr -d '\r' | grep -q "REG_SZ *$version\$"
echo "ok: the program, its shortcut and its uninstall entry are installed"

echo "== the installed program, through X"
started_at=$(date +%s.%N)
wine explorer /desktop=orvekta,1024x768 "$(winepath -w "$install_dir/orvekta.exe")" &
session_pids+=($!)
retry xdotool search --name '^orvekta - Wine' >/dev/null
desktop=$(xdotool search --name '^orvekta - Wine' | head -n 1)
python3 "$source_dir/tests/wine/installed_program.py" "$desktop" "$started_at" "$out/screenshot-wine.png"
wineserver -k
wineserver -w

echo "== the silent uninstall"
wine "$install_dir/uninstall.exe" /S
wineserver -w
# The uninstaller runs a copy of itself from the temporary folder, which
# has ended when the install folder is gone.
retry test ! -e "$install_dir"
test ! -e "$shortcut"
if wine reg query "$key" >/dev/null 2>&1; then
    echo "wine_checks.sh: the uninstall key is still there" >&2
    exit 1
fi
echo "ok: the uninstall leaves no file and no key"

echo "== the nodisplay suites under Wine"
run_suites
