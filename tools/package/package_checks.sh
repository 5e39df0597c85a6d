#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package's checks, which the release checks run:
#
#   tools/package/package_checks.sh [WORK_DIR]                 # every check; build-package/ by default
#   tools/package/package_checks.sh --lintian-only [WORK_DIR]  # one build and lintian
#   tools/package/package_checks.sh --qa [WORK_DIR]            # one build, lintian, autopkgtest and piuparts
#
# reuse lint; then the package is built once with dpkg-buildpackage (whose
# build runs the suites labelled nodisplay) and must be lintian clean down
# to warnings, source and binaries, and hardened on every line of
# hardening-check; its metainfo passes appstreamcli --pedantic and its
# manual pages man --warnings (both are made from templates in dist/ at
# build time).  tests/package/package_install.sh installs that package
# into a bare root and runs it; autopkgtest runs debian/tests on it in another
# (tools/package/autopkgtest_root.sh), and piuparts installs, upgrades from the
# previous version, removes and purges it in a third (tools/package/piuparts_check.sh),
# all three unpacked from one tarball of this release (tools/package/base_root.sh).
# The package is built again in another folder, by another user, under
# another umask, time zone and locale, a year and more later by the clock
# (faketime) and without the suites: both builds must give the same bytes,
# and diffoscope shows where they do not.  The previous version, 0.9-1, is
# built from the same tree beside it.  Without root, nothing is installed,
# and the second build is the caller's own.
set -euo pipefail
cd "$(dirname "$0")/../.."
mode=all
case ${1:-} in
    --lintian-only) mode=lintian; shift ;;
    --qa) mode=qa; shift ;;
    -*) echo "usage: package_checks.sh [--lintian-only | --qa] [WORK_DIR]" >&2; exit 2 ;;
esac
work=${1:-build-package}

rm -rf --one-file-system "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
failures=()

# Runs one named check, with its time; a failed one is remembered and the
# others still run.  Status 77 is a check that could not run here.
check() {
    local name=$1 start=$SECONDS status=0
    shift
    echo "=== $name"
    "$@" || status=$?
    case $status in
        0) echo "=== $name: passed in $((SECONDS - start)) s" ;;
        77) echo "=== $name: skipped" ;;
        *) echo "=== $name: FAILED after $((SECONDS - start)) s" >&2
           failures+=("$name") ;;
    esac
}

# Runs a function of checks in the background, its output in a log of its
# own; collect shows the log and takes over the failures.
lanes=()
start_lane() {
    (
        failures=()
        "$1"
        printf '%s\n' "${failures[@]}" >"$work/$1.failed"
    ) >"$work/$1.log" 2>&1 &
    lanes+=("$1:$!")
}
collect() {
    local lane name
    for lane in "${lanes[@]}"; do
        wait "${lane#*:}" || true
        name=${lane%%:*}
        cat "$work/$name.log"
        # A lane that left no list of failures ended before its checks did.
        [ -f "$work/$name.failed" ] || echo "$name" >"$work/$name.failed"
        mapfile -t -O "${#failures[@]}" failures < <(grep -v '^$' "$work/$name.failed" || true)
    done
    lanes=()
}

reuse_lint() {
    reuse lint
}

# Every issue fails but these.  One comes from the component id itself: it is
# the project's domain, orvekta.example, reversed, and "example" is a reserved
# name rather than a top-level domain in IANA's list.  AppStream 1.0
# asks for the <developer> tag, which Debian 12's AppStream 0.16 predates and
# calls unknown.
metainfo_validates() {
    local output status=0 allowed='cid-maybe-not-rdns'
    dpkg --compare-versions "$(appstreamcli --version | awk '{ print $NF }')" ge 1.0 \
        || allowed+='|unknown-tag developer'
    output=$(appstreamcli validate --pedantic --no-net --no-color \
        "$unpacked/usr/share/metainfo/example.orvekta.orvekta.metainfo.xml" 2>&1) \
        || status=$?
    echo "$output"
    [ "$status" -eq 0 ] || return 1
    ! grep -E '^[EWIP]: ' <<<"$output" | grep -vE ": ($allowed)( |\$)"
}

# man prints only what groff and man warn about; a manual page has nothing to say.
manual_pages_are_clean() {
    local page locale warnings ok=0
    for page in "$unpacked/usr/share/man/man1/orvekta.1.gz:C.UTF-8" "$unpacked/usr/share/man/ru/man1/orvekta.1.gz:ru_RU.UTF-8"; do
        locale=${page#*:}
        page=${page%%:*}
        warnings=$(LC_ALL=$locale MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        if [ -n "$warnings" ]; then
            echo "$page ($locale):"
            echo "$warnings"
            ok=1
        fi
    done
    return "$ok"
}

# Both builds start from this copy of the tree, so a change made to the tree
# meanwhile reaches neither.
snapshot=$work/source
mkdir "$snapshot"
git ls-files -z --cached --others --exclude-standard \
    | tar --create --null --files-from=- --ignore-failed-read | tar -C "$snapshot" --extract --no-same-owner

first=$work/first
unpacked=$work/first-unpacked
build_first() {
    tools/package/build_package.sh "$snapshot" "$first" >"$work/first.log" 2>&1 \
        || { tail -n 80 "$work/first.log"; return 1; }
    grep -E '^[0-9]+% tests passed|tests? failed out of' "$work/first.log" || true
    dpkg-deb -x "$first"/orvekta_*_"$(dpkg --print-architecture)".deb "$unpacked"
}

# Errors and warnings fail (tools/package/lintian_clean.sh).
lintian_clean() {
    tools/package/lintian_clean.sh "$first"/orvekta_*_"$(dpkg --print-architecture)".changes
}

# hardening-check must say yes to every line but two, which it cannot see in
# this program; for those, every compile unit the debug symbols record must
# have been built with the flag.  Stack clash: no function of the program
# has a frame of a page or more, so the compiler had nothing to probe.
# Control flow integrity: the linker marks a program IBT and SHSTK only when
# every object is marked, and Debian's glibc start files (crti.o and the
# others, on both releases) are not; forcing the mark would claim an endbr64
# that their _init and _fini lack.  Debian 13's hardening-check also asks
# for AArch64's branch protection, which no other architecture has.
hardened() {
    local root=$work/first-root output producers flag missing=
    local options=() flags=(-fstack-clash-protection)
    case $(dpkg --print-architecture) in
        amd64) flags+=(-fcf-protection) ;;
        arm64) flags+=(-mbranch-protection) ;;
    esac
    # (Its --help exits with 1.)
    if [ "$(dpkg --print-architecture)" != arm64 ] \
        && grep -q -e --nobranchprotection <<<"$(hardening-check --help 2>&1 || true)"; then
        options+=(--nobranchprotection)
    fi
    rm -rf "$root"
    mkdir -p "$root"
    dpkg-deb -x "$first"/orvekta_*.deb "$root"
    dpkg-deb -x "$first"/orvekta-dbgsym_*.deb "$root"
    output=$(hardening-check "${options[@]}" "$root/usr/bin/orvekta") || true
    echo "$output"
    if tail -n +2 <<<"$output" | grep -v ': yes' \
        | grep -vxF -e ' Stack clash protection: unknown, no -fstack-clash-protection instructions found' \
            -e ' Control flow integrity: no, not found!' -e ' Branch Protection: no, not found! (ignored)'; then
        return 1
    fi
    producers=$(find "$root/usr/lib/debug" -name '*.debug' -exec readelf --debug-dump=info {} + 2>/dev/null \
        | grep -o 'DW_AT_producer.*GNU C++.*' || true)
    [ -n "$producers" ] || { echo "the debug symbols record no compile units"; return 1; }
    for flag in "${flags[@]}"; do
        missing+=$(grep -v -e "$flag" <<<"$producers" || true)
    done
    if [ -n "$missing" ]; then
        echo "compile units built without ${flags[*]}:"
        echo "$missing"
        return 1
    fi
    echo "All $(wc -l <<<"$producers") compile units: ${flags[*]}."
}

# One bare root of this release for the install check, autopkgtest and
# piuparts.
base=$work/base.tar
bare_root() {
    [ "$(id -u)" -eq 0 ] || { echo "a bare root needs root"; return 77; }
    tools/package/base_root.sh "$base"
    echo "$(du -h "$base" | cut -f 1) in $base"
}

installs_and_runs() {
    [ -s "$base" ] || return 77
    tests/package/package_install.sh --base "$base" "$first"/orvekta_*.deb
}

# autopkgtest's full output is kept; the summaries of its two runs, as a
# user and as root, are shown, and the end of the output when a test fails.
# Status 2 is a test that skipped (the confinement on a kernel without
# Landlock).
autopkgtest_passes() {
    [ -s "$base" ] || return 77
    local status=0
    tools/package/autopkgtest_root.sh "$base" "$snapshot" "$first"/orvekta_*_"$(dpkg --print-architecture)".deb \
        >"$work/autopkgtest.log" 2>&1 || status=$?
    grep -m 1 '^autopkgtest .* root$' "$work/autopkgtest.log" || true
    [ "$status" -eq 0 ] || [ "$status" -eq 2 ] || tail -n 80 "$work/autopkgtest.log"
    awk '/^autopkgtest as /{ shown = 0 } /^autopkgtest summary/{ shown = 1 } shown' "$work/autopkgtest.log"
    [ "$status" -eq 0 ] || [ "$status" -eq 2 ]
}

# The version before this one, for piuparts' upgrade test: the same tree
# with a changelog of one entry, 0.9-1, a day earlier.
previous=$work/previous
previous_version() {
    local tree=$work/previous-source date
    cp -a "$snapshot" "$tree"
    date=$(date -R -u -d "@$(($(dpkg-parsechangelog -l debian/changelog -S Timestamp) - 86400))")
    cat >"$tree/debian/changelog" <<CHANGELOG
orvekta (0.9-1) unstable; urgency=medium

  * The version before this one, for the upgrade test.

 -- $(dpkg-parsechangelog -l debian/changelog -S Maintainer)  $date
CHANGELOG
    DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" tools/package/build_package.sh "$tree" "$previous" \
        >"$work/previous.log" 2>&1 || { tail -n 80 "$work/previous.log"; return 1; }
    ls "$previous"/*.deb
}

# piuparts' full output is kept; its verdicts are shown, and the end of the
# output when it fails.
piuparts_passes() {
    [ -s "$base" ] && [ -n "$(ls "$previous"/orvekta_0.9-1_*.deb 2>/dev/null)" ] || return 77
    local status=0
    tools/package/piuparts_check.sh "$base" "$first"/orvekta_*_"$(dpkg --print-architecture)".deb \
        "$previous"/orvekta_0.9-1_*.deb >"$work/piuparts.log" 2>&1 || status=$?
    grep -E '^Previous version|INFO: (piuparts version|PASS|FAIL)|ERROR|WARNING' "$work/piuparts.log" || true
    [ "$status" -eq 0 ] || tail -n 60 "$work/piuparts.log"
    return "$status"
}

second=$work/second/a-folder-of-another-name
reproducible() {
    local name ok=0 as=()
    [ "$(id -u)" -ne 0 ] || as=(--as nobody)
    mkdir -p "$work/second"
    # nobody builds a copy it owns, with an umask that keeps every file to
    # itself, 400 days after now by the clock, in another time zone and locale.
    (
        umask 0077
        TZ=Pacific/Kiritimati LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 \
            DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
            faketime -f +400d tools/package/build_package.sh "${as[@]}" "$snapshot" "$second"
    ) >"$work/second.log" 2>&1 || { tail -n 80 "$work/second.log"; return 1; }
    for name in $(cd "$first" && ls ./*.deb); do
        name=${name#./}
        if cmp -s "$first/$name" "$second/$name"; then
            echo "$name: the same bytes, $(sha256sum <"$first/$name" | cut -c1-16)..."
        else
            echo "$name differs between the two builds:"
            diffoscope --text - --max-report-size 200000 "$first/$name" "$second/$name" || true
            ok=1
        fi
    done
    return "$ok"
}

# The bare root is made while the first build runs; then one lane makes the
# previous version and has piuparts upgrade from it, and builds again,
# while the other checks and installs what the first build made.
root_lane() {
    check "a bare root of this release" bare_root
}
builds() {
    check "the previous version, 0.9-1" previous_version
    check "piuparts" piuparts_passes
    [ "$mode" = qa ] || check "a second build, the same bytes" reproducible
}
installs() {
    check "lintian --pedantic" lintian_clean
    [ "$mode" = qa ] || check "appstreamcli validate --pedantic" metainfo_validates
    [ "$mode" = qa ] || check "man --warnings" manual_pages_are_clean
    [ "$mode" = qa ] || check "hardening-check" hardened
    [ "$mode" = qa ] || check "package_install" installs_and_runs
    check "autopkgtest" autopkgtest_passes
}

[ "$mode" != all ] || check "reuse lint" reuse_lint
[ "$mode" = lintian ] || start_lane root_lane
check "dpkg-buildpackage" build_first
collect
if [ ! -f "$(echo "$first"/orvekta_*.deb)" ]; then
    :
elif [ "$mode" = lintian ]; then
    check "lintian --pedantic" lintian_clean
else
    start_lane builds
    start_lane installs
    collect
fi

if [ ${#failures[@]} -gt 0 ]; then
    echo "Package checks that failed: ${failures[*]}" >&2
    exit 1
fi
echo "Every package check passed; the package is in $first."
