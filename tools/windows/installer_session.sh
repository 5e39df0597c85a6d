# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by check_installer_pages.sh and check_upgrade.sh, after wine_session.sh: the
# installer run as its user runs it, through its pages, and its entry in
# the Apps list.  Needs here (tools/windows), source_dir and out set.

uninstall_root='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# Builds installer_pages.exe, which reads and presses through a wizard's
# pages from beside it, into the session's folder.
build_page_reader() {
    page_reader=$session_work/installer_pages.exe
    x86_64-w64-mingw32-gcc -std=c11 -O2 -Wall -Wextra -Werror -o "$page_reader" \
        "$here/wine/installer_pages.c" -luser32 -lgdi32
}

# Runs a wizard, PROGRAM [ARGS...], with the page reader beside it, which
# writes each page's texts to TEXTS and its pictures beside them.
run_wizard() {
    local texts=$1 reader
    shift
    wine "$page_reader" "$(winepath -w "$texts")" "$(winepath -w "${texts%.txt}")" &
    reader=$!
    wine "$@" || return 1
    wait "$reader" || { echo "installer_pages.exe failed" >&2; return 1; }
    wineserver -w
}

# Prints the values of the program's entry in the Apps list, one
# "NAME"="VALUE" a line, or nothing when there is none.
uninstall_entry() {
    local reg=$session_work/entry.reg
    rm -f "$reg"
    wine reg export "$uninstall_key" "$(winepath -w "$reg")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$reg" | tr -d '\r' | grep '^"'
}

# The names of every entry in the Apps list of the prefix's user.
uninstall_entries() {
    wine reg query "$uninstall_root" 2>/dev/null | tr -d '\r' | sed -n 's/^HKEY_CURRENT_USER.*\\Uninstall\\//p'
}

# Fails unless the entry in the Apps list names the program as NAME, with
# VERSION and the publisher.
check_uninstall_entry() {
    local name=$1 version=$2 entry
    entry=$(uninstall_entry)
    printf '%s\n' "$entry" | sed 's/^/  /'
    grep -qFx "\"DisplayName\"=\"$name\"" <<<"$entry" &&
        grep -qFx "\"DisplayVersion\"=\"$version\"" <<<"$entry" &&
        grep -qFx '"Publisher"="Orvekta developers"' <<<"$entry"
}

# Every file in the user's profile but the temporary ones (Wine's Temp
# folder is the profile's), to compare before an install and after the
# uninstall.  The user's programs folder, one of Windows' own, may stay.
profile_files() {
    (cd "$profile" && find . \( -path ./Temp -o -path ./AppData/Local/Temp \) -prune -o -print |
        grep -vx './AppData/Local/Programs' | LC_ALL=C sort)
}

# Installs and uninstalls the program through the wizards' pages, as a user
# whose Windows speaks LANGUAGE (ru or en, in the Unix LOCALE Wine takes it
# from), in a fresh prefix, and checks every page's texts and the finish
# pages' picture (wine/installer_texts.py), the Apps-list entry and the
# shortcut, both named NAME, and that the uninstall leaves the profile as
# it found it.  The pages' texts are left in OUT_DIR/installer-pages/.
check_installer_pages() {
    local language=$1 locale=$2 name=$3 version pages=$out/installer-pages before
    version=$("$source_dir/tools/release/version.sh")
    mkdir -p "$pages"
    (
        export LANG=$locale LC_ALL=$locale
        new_wine_prefix "installer-$language" && install_paths || exit 1
        before=$(profile_files)
        run_wizard "$pages/setup-$language.txt" "$out/orvekta-$version-setup.exe" || exit 1
        python3 "$here/wine/installer_texts.py" "$pages/setup-$language.txt" "$language" setup \
            "$source_dir/dist/windows/finish.bmp" || exit 1
        echo "the Apps list's entry:"
        check_uninstall_entry "$name" "$version" || exit 1
        echo "ok: the Apps list names the program $name, $version, by Orvekta developers"
        test -f "$start_menu/$name.lnk" || exit 1
        echo "ok: the Start menu names it $name"
        run_wizard "$pages/uninstall-$language.txt" "$install_dir/uninstall.exe" || exit 1
        python3 "$here/wine/installer_texts.py" "$pages/uninstall-$language.txt" "$language" uninstall \
            "$source_dir/dist/windows/finish.bmp" || exit 1
        retry test ! -e "$install_dir" || exit 1
        if [ -n "$(uninstall_entry)" ] || [ "$(profile_files)" != "$before" ]; then
            echo "the uninstall left behind:" >&2
            diff <(echo "$before") <(profile_files) >&2
            exit 1
        fi
        echo "ok: the uninstall leaves the profile as it was, without the entry"
    )
}
