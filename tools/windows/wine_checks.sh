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
#    (tools/windows/wine/installed_program.py), its context menu in Qt's
#    Russian words among the rest, and its screenshot is left in
#    OUT_DIR/screenshot-wine.png;
# 3. what a screen reader gets of it: the checker tools/windows/uia, built
#    in OUT_DIR/build-windows, reads it through UI Automation in the same
#    Wine desktop and leaves its report in OUT_DIR/screen-reader.txt;
# 4. it is started again in every look (tools/windows/wine_session.sh):
#    as Windows 10 and 11, in light and dark mode, at 100, 125, 150 and 200 %,
#    and each window is measured (tools/windows/wine/installed_look.py) and
#    left in OUT_DIR/wine-looks/LOOK.png;
# 5. the silent uninstall leaves no file and no uninstall key behind;
# 6. the suites labelled nodisplay, cross-built in OUT_DIR/build-windows,
#    run under Wine through CTest (tools/windows/wine_test.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
out=$(cd "${1:?usage: wine_checks.sh OUT_DIR}" && pwd)
version=$("$source_dir/tools/release/version.sh")

"$source_dir/tools/setup/install_packages.sh" windows
qt=$("$here/build_qt.sh")
. "$source_dir/tools/session/desktop_session.sh"
. "$here/wine_session.sh"
trap end_wine_session EXIT
start_wine_session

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
install_program
test -f "$install_dir/orvekta.exe" -a -f "$install_dir/platforms/qwindows.dll" -a -f "$install_dir/uninstall.exe" \
    -a -f "$install_dir/translations/qtbase_ru.qm"
test -f "$shortcut"
wine reg query "$uninstall_key" /v DisplayVersion | tr -d '\r' | grep -q "REG_SZ *$version\$"
echo "ok: the program, its shortcut and its uninstall entry are installed"

echo "== the installed program, through X"
set_wine_look win10-light
start_program
python3 "$here/wine/installed_program.py" "$desktop" "$started_at" "$out/screenshot-wine.png" \
    "$install_dir/translations/qtbase_ru.qm"
stop_program

# The checker runs in the program's Wine desktop, where it finds the window
# and sends its keys; Wine gives a program started there no standard
# output, so the checker writes its report to a file, whose last line
# counts the checks.
check_screen_reader() {
    local build=$out/build-windows report=$out/screen-reader.txt
    # Written on Windows, its lines end in CR LF.
    last_line() { tail -n 1 "$report" 2>/dev/null | tr -d '\r'; }
    cmake -S "$source_dir" -B "$build" -DORVEKTA_BUILD_TESTS=ON >/dev/null
    nice -n 10 cmake --build "$build" --target uia_check
    rm -f "$report"
    start_program
    wine explorer /desktop=orvekta,$wine_desktop_size "$(winepath -w "$build/uia_check.exe")" \
        "$(winepath -w "$source_dir/tests")" "$(winepath -w "$here/uia/typed_values.tsv")" \
        "$(winepath -w "$here/uia/wine_gaps.tsv")" "$(winepath -w "$report")" &
    session_pids+=($!)
    # The checker waits up to a minute for each of its 13 steps.
    for _ in $(seq 1800); do
        last_line | grep -q ' failed$' && break
        sleep 0.5
    done
    stop_program
    cat "$report"
    last_line | grep -q ', 0 failed$'
}
# A check that fails leaves the others still made.
failed=()
echo "== the installed program, through UI Automation"
check_screen_reader || failed+=(screen-reader)

# Every look.  Windows 10 in light mode at 100 % comes first: its fields
# are the reference the others are measured against.  A look that fails
# leaves the others still checked.
looks=$out/wine-looks
rm -rf "$looks"
mkdir -p "$looks"
check_look() {
    echo "== the installed program as $2"
    set_wine_look "$2"
    start_program
    python3 "$here/wine/installed_look.py" "$1" "$desktop" "$look_scale" \
        "$looks/reference.json" "$looks/$2.png" || failed+=("$2")
    stop_program
}
check_look reference win10-light-100
for windows in "${wine_looks_versions[@]}"; do
    for mode in "${wine_looks_modes[@]}"; do
        for scale in "${wine_looks_scales[@]}"; do
            [ "$windows-$mode-$scale" = win10-light-100 ] || check_look check "$windows-$mode-$scale"
        done
    done
done

echo "== the silent uninstall"
wine "$install_dir/uninstall.exe" /S
wineserver -w
# The uninstaller runs a copy of itself from the temporary folder, which
# has ended when the install folder is gone.
retry test ! -e "$install_dir"
test ! -e "$shortcut"
if wine reg query "$uninstall_key" >/dev/null 2>&1; then
    echo "wine_checks.sh: the uninstall key is still there" >&2
    exit 1
fi
echo "ok: the uninstall leaves no file and no key"

echo "== the nodisplay suites under Wine"
# In a prefix of their own, as Windows 10 in light mode at 100 %: the looks
# above left theirs dark and scaled.
new_wine_prefix suites
run_suites

if [ ${#failed[@]} -gt 0 ]; then
    echo "wine_checks.sh: failed: ${failed[*]} (the looks' windows are in $looks," \
        "the screen reader's report in $out/screen-reader.txt)" >&2
    exit 1
fi
