# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by wine_checks.sh and wine_screenshot.sh, after
# tools/session/desktop_session.sh: a fresh Wine prefix that is a Russian Windows
# user on a private Xvfb, the silent install, the looks the program meets
# and its start in a Wine desktop.  Needs source_dir and out set.
#
# A look is VERSION-MODE or VERSION-MODE-SCALE: win10 or win11, light or
# dark (the apps' and the system's theme) and 100, 125, 150 or 200 (% of the
# display's 96 dpi; 100 when left out), e.g. win11-dark or win10-light-150.

wine_looks_versions=(win10 win11)
wine_looks_modes=(light dark)
wine_looks_scales=(100 125 150 200)
# The Wine desktop holds the window where it is placed, 192, 114 at 100 %,
# at 200 %.
wine_desktop_size=1920x1440

# Prefix, locale and zone of a Russian Windows user.  Wine takes the user
# locale from LANG.  Wine hands TZ on to Windows programs, whose C runtime
# reads only its own form of it ("MSK-3"), so the zone is left to Wine.
start_wine_session() {
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
    unset TZ
    start_x_server "$wine_desktop_size" || return 1
    new_wine_prefix prefix
}

# Makes a fresh prefix, $session_work/NAME, the one the next programs use.
new_wine_prefix() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w
    fi
    export WINEPREFIX=$session_work/$1
    wine_version=
    wineboot --init && wineserver -w
}

end_wine_session() {
    wineserver -k 2>/dev/null || true
    end_desktop_session
}

# Runs the installer silently and sets install_dir, shortcut and
# uninstall_key (install_paths).
install_program() {
    local version
    version=$("$source_dir/tools/release/version.sh")
    wine "$out/orvekta-$version-setup.exe" /S && wineserver -w || return 1
    install_paths
}

# Sets profile, the user's profile folder, install_dir, the Start-menu
# folder start_menu, shortcut (the Russian user's) and uninstall_key.
install_paths() {
    profile=$(winepath -u "$(wine cmd /c echo %USERPROFILE% | tr -d '\r')")
    install_dir=$profile/AppData/Local/Programs/Orvekta
    start_menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
    shortcut=$start_menu/Орвекта.lnk
    uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\example.orvekta.orvekta'
}

# Reads a look into look_version, look_light (1 or 0), look_dpi and
# look_scale (1.25 for 125 %, with a point whatever the locale); fails on
# a look that is none of these.
read_wine_look() {
    local mode scale rest
    IFS=- read -r look_version mode scale rest <<<"$1"
    scale=${scale:-100}
    case $mode in light) look_light=1 ;; dark) look_light=0 ;; *) look_light= ;; esac
    if [[ " ${wine_looks_versions[*]} " != *" $look_version "* || -z $look_light || -n $rest
        || " ${wine_looks_scales[*]} " != *" $scale "* ]]; then
        echo "unknown look $1: VERSION-MODE[-SCALE] is one of ${wine_looks_versions[*]}," \
            "one of ${wine_looks_modes[*]} and one of ${wine_looks_scales[*]}" >&2
        return 2
    fi
    look_dpi=$((96 * scale / 100))
    printf -v look_scale %d.%02d $((scale / 100)) $((scale % 100))
}

# Sets a look in the prefix for the next program started.  Wine reads the
# display's dpi when its server starts, so the server is ended.
set_wine_look() {
    local reg=$session_work/look.reg
    read_wine_look "$1" || return
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize]' \
        "\"AppsUseLightTheme\"=dword:0000000$look_light" "\"SystemUsesLightTheme\"=dword:0000000$look_light" '' \
        '[HKEY_CURRENT_USER\Control Panel\Desktop]' \
        "\"LogPixels\"=dword:$(printf %08x "$look_dpi")" '' >"$reg"
    # winecfg sets the version Windows reports and the registry's build
    # numbers (CurrentBuildNumber 22000 for Windows 11).
    if [ "$look_version" != "${wine_version:-}" ]; then
        winecfg -v "$look_version" || return 1
        wine_version=$look_version
    fi
    wine regedit /S "$(winepath -w "$reg")" || return 1
    stop_program
}

# Starts the installed program in a Wine desktop, where Wine draws the
# window frame as Windows does, and sets desktop to that X window and
# started_at to the time of the start.
start_program() {
    started_at=$(date +%s.%N)
    wine explorer /desktop=orvekta,$wine_desktop_size "$(winepath -w "$install_dir/orvekta.exe")" &
    session_pids+=($!)
    retry xdotool search --name '^orvekta - Wine' >/dev/null || return 1
    desktop=$(xdotool search --name '^orvekta - Wine' | head -n 1)
}

# Ends every program of the prefix, and its server.
stop_program() {
    wineserver -k 2>/dev/null
    wineserver -w
}
