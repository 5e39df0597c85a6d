#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Meets a release folder (tools/release/make_release.sh) as its users do,
# in bare roots of Debian 12, 13 and unstable, the folder served over HTTP
# on loopback in a network namespace as a static host would serve it:
#
#   - SHA256SUMS checks and its signature verifies with the published key
#     (tools/release/checksums_check.sh);
#   - on each release, orvekta.sources and the key added, apt installs the
#     package that release's suite lists, the program opens its window and
#     prints nothing, and appstreamcli finds it with its icon and its
#     screenshot (tools/release/install_check.sh);
#   - a Release, an InRelease or a package changed after signing is refused
#     by apt and nothing is installed (tools/release/tamper_check.sh);
#   - the previous version, built from the last commit that carries it and
#     installed from a repository of its own, is upgraded to the release's
#     by `apt-get upgrade` and purged without a trace
#     (tools/release/upgrade_check.sh), and piuparts' upgrade test passes
#     (tools/package/piuparts_check.sh).
#
# The checks run side by side; each one's log, with what apt and
# appstreamcli printed, is shown at the end.  Needs root.
#
#   tools/release/check_release.sh [--previous PACKAGE.deb] RELEASE_DIR
#
# --previous takes the previous version's package built already.  With
# ORVEKTA_CACHE set, apt's downloads and the previous version's package are
# kept in ORVEKTA_CACHE/release-check for the next run.
set -uo pipefail
usage="usage: check_release.sh [--previous PACKAGE.deb] RELEASE_DIR"
previous_deb=
if [ "${1:-}" = --previous ]; then
    previous_deb=$(realpath "${2:?$usage}")
    shift 2
fi
[ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "check_release.sh: run it as root" >&2; exit 2; }
release=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
source "$here/user_root.sh"
suites=(bookworm trixie sid)
cache=${ORVEKTA_CACHE:+$ORVEKTA_CACHE/release-check}

# The roots are large: they are made on disk, not in a memory-backed /tmp.
work=$(mktemp -d /var/tmp/release-check.XXXXXX) || exit 2
mount --bind "$work" "$work" && mount --make-private "$work" || exit 2
cleanup() {
    kill $(jobs -p) 2>/dev/null
    wait
    umount "$work" || umount --lazy "$work"
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

names=()
# check NAME COMMAND...: runs COMMAND in the background, logging to NAME.log.
check() {
    local name=$1
    shift
    names+=("$name")
    (
        start=$SECONDS
        "$@" >"$work/$name.log" 2>&1
        echo "$? $((SECONDS - start))" >"$work/$name.result"
    ) &
}

# finished NAME...: waits for the checks named, true when each passed.
finished() {
    local name status seconds passed=0
    for name in "$@"; do
        while [ ! -s "$work/$name.result" ]; do
            sleep 1
        done
        read -r status seconds <"$work/$name.result"
        [ "$status" -eq 0 ] || passed=1
    done
    return "$passed"
}

# make_root SUITE: a bare root of SUITE as a tarball, its package lists kept.
make_root() {
    local suite=$1 sources options=(--aptopt='Acquire::Languages "none"')
    case $suite in sid) options+=(--aptopt='Acquire::Check-Valid-Until "false"') ;; esac
    sources=$("$here/../ci/suite_sources.sh" "$suite" "$work/$suite") || return 1
    mmdebstrap --quiet --variant=minbase --skip=cleanup/apt/lists "${options[@]}" "$suite" "$work/$suite.tar" "$sources"
}

# unpack_root SUITE NAME: the root NAME from SUITE's tarball, with a cache of
# apt's downloads of its own where there is a cache.
unpack_root() {
    mkdir "$work/$2" && tar -C "$work/$2" -xf "$work/$1.tar" || return 1
    if [ -n "$cache" ]; then
        mkdir -p "$cache/$2" && ln -s "$cache/$2" "$work/$2.archives"
    fi
}

# previous_repository: the previous version's package, in a repository of its
# own signed with a throwaway key, served beside the release.
previous_repository() {
    if [ -z "$previous_deb" ]; then
        previous_deb=$("$here/previous_package.sh" "$work/previous-build" "${cache:+$cache/previous}") || return 1
    fi
    echo "Previous version: $previous_deb"
    export GNUPGHOME=$work/previous-key
    "$here/throwaway_key.sh" >/dev/null \
        && "$here/signed_repository.sh" trixie https://orvekta.example "$work/site/previous" "$previous_deb" \
        && cp "$previous_deb" "$work/previous.deb"
    gpgconf --kill all
}

mkdir -p "$work/site"
ln -s "$release" "$work/site/release"
check checksums "$here/checksums_check.sh" "$release"
for suite in "${suites[@]}"; do
    check "root-$suite" make_root "$suite"
done
check previous previous_repository

site_url=http://127.0.0.1:8080
# on_loopback NAME COMMAND...: COMMAND in a namespace of its own where the
# release is served, given the hosts file that reaches the Debian mirror.
on_loopback() {
    local name=$1
    shift
    "$here/loopback_host.sh" "$work/site" "$work/$name.host" "$@" "$work/$name.host/hosts"
}
for suite in "${suites[@]}"; do
    finished "root-$suite" || continue
    unpack_root "$suite" "install-$suite" \
        && check "install-$suite" on_loopback "install-$suite" \
            "$here/install_check.sh" "$suite" "$work/install-$suite" "$release" "$site_url/release"
done
if finished root-trixie; then
    unpack_root trixie tamper-trixie \
        && check tamper-trixie on_loopback tamper-trixie \
            "$here/tamper_check.sh" trixie "$work/tamper-trixie" "$release" "$work/site" "$site_url"
    if finished previous; then
        unpack_root trixie upgrade-trixie \
            && check upgrade-trixie on_loopback upgrade-trixie \
                "$here/upgrade_check.sh" trixie "$work/upgrade-trixie" "$work/site/previous" "$work/site/release" \
                "$site_url"
    fi
fi
# piuparts reads this machine's mirror in a root of this machine's release.
machine_suite=$(apt-get indextargets --no-release-info --format '$(RELEASE)' | grep -v -e - | head -n 1)
if finished previous; then
    if [[ " ${suites[*]} " == *" $machine_suite "* ]] && finished "root-$machine_suite"; then
        base=$work/$machine_suite.tar
    else
        base=$work/base.tar
        "$here/../package/base_root.sh" "$base"
    fi
    check "piuparts-$machine_suite" "$here/../package/piuparts_check.sh" "$base" \
        "$release/debian/$(listed Filename "$release" "$machine_suite")" "$work/previous.deb"
fi
wait

passed=0
failed=0
summary=()
for name in "${names[@]}"; do
    echo "=================== $name"
    cat "$work/$name.log"
    read -r status seconds <"$work/$name.result"
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        summary+=("$name: passed in $seconds s")
    else
        failed=$((failed + 1))
        summary+=("$name: FAILED (status $status) after $seconds s")
    fi
done
printf '%s\n' "${summary[@]}"
echo "release checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
