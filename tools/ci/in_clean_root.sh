#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a clone of this repository's committed HEAD inside a bare
# Debian root made anew with mmdebstrap (minbase with git and certificates),
# the way Debian builds its packages in clean chroots: whatever the project's
# own scripts do not install is missing there.  Needs root.
#
#   tools/ci/in_clean_root.sh ./test.sh                  # Debian 12 (bookworm)
#   tools/ci/in_clean_root.sh --suite trixie ./test.sh   # Debian 13
#   tools/ci/in_clean_root.sh --suite forky ./test.sh    # testing, or sid for unstable
#   tools/ci/in_clean_root.sh --cache DIR --suite trixie ./test.sh
#
# With --cache, the .deb files apt downloads are kept in DIR/apt and the
# root's /var/cache/orvekta (ORVEKTA_CACHE: ccache, clang-tidy's passes, the
# Qt for Windows) is DIR/orvekta, for the next root made with the same DIR.
# Packages are still installed only as the project's scripts ask, so a
# missing install step fails all the same.
#
# The clone is /src in the root.  Everything mounted into the root is
# unmounted before the root is removed, on every way out.  Exit status: the
# command's (2 when the root could not be set up).
set -uo pipefail

say() { echo "in_clean_root: $*" >&2; }

usage() {
    echo "usage: tools/ci/in_clean_root.sh [--cache DIR] [--suite bookworm|trixie|forky|sid] COMMAND [ARGS...]" >&2
    exit 2
}
suite=bookworm
cache=
while [ $# -gt 0 ]; do
    case $1 in
        --suite) suite=${2:-}; shift 2 || usage ;;
        --cache) cache=${2:-}; shift 2 || usage ;;
        *) break ;;
    esac
done
case $suite in bookworm | trixie | forky | sid) ;; *) usage ;; esac
[ "$(id -u)" -eq 0 ] || { say "run it as root"; exit 2; }
[ $# -gt 0 ] || usage
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel) || exit 2
[ -z "$(git -C "$repo" status --porcelain)" ] \
    || say "uncommitted changes in $repo are not in the clone"

if ! command -v mmdebstrap >/dev/null; then
    say "installing mmdebstrap"
    { apt-get update -qq \
        && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap; } \
        || { say "could not install mmdebstrap"; exit 2; }
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/clean-root.XXXXXX") || exit 2
root_sources=

# The downloaded .deb files go into the cache and come out of it for the
# next root; mmdebstrap's own are kept there too.
cache_hooks=()
if [ -n "$cache" ]; then
    mkdir -p "$cache/apt" "$cache/orvekta" || exit 2
    cache=$(cd "$cache" && pwd)
    cache_hooks=(--skip=download/empty --skip=essential/unlink
        --setup-hook='mkdir -p "$1"/var/cache/apt/archives'
        --setup-hook="sync-in $cache/apt /var/cache/apt/archives"
        --customize-hook="sync-out /var/cache/apt/archives $cache/apt")
fi

# The root reads this machine's mirror, with the suite's names in place of
# the machine's own release (tools/ci/suite_sources.sh); a mirror's copy of
# testing or unstable may be older than its Release file allows, which its
# apt is told to accept.
apt_options=(--aptopt='Acquire::Languages "none"')
case $suite in forky | sid) apt_options+=(--aptopt='Acquire::Check-Valid-Until "false"') ;; esac

# Mount points at or below the root, innermost (latest) first.
mounts_in_root() {
    awk -v r="$root" '$2 == r || index($2, r "/") == 1 { print $2 }' /proc/mounts | tac
}

# Processes the command left running whose root directory is in the root.
processes_in_root() {
    local link target
    for link in /proc/[0-9]*/root; do
        target=$(readlink "$link" 2>/dev/null) || continue
        [[ $target == "$root" || $target == "$root"/* ]] || continue
        link=${link#/proc/}
        echo "${link%/root}"
    done
}

stop_processes() {
    local pids
    mapfile -t pids < <(processes_in_root)
    [ ${#pids[@]} -gt 0 ] || return 0
    say "stopping processes left in the root: ${pids[*]}"
    kill -TERM "${pids[@]}" 2>/dev/null
    for _ in $(seq 50); do
        mapfile -t pids < <(processes_in_root)
        [ ${#pids[@]} -gt 0 ] || return 0
        sleep 0.2
    done
    kill -KILL "${pids[@]}" 2>/dev/null
}

cleanup() {
    local mount
    stop_processes
    while read -r mount; do
        umount "$mount" 2>/dev/null || umount --lazy "$mount" || say "could not unmount $mount"
    done < <(mounts_in_root)
    # Never delete through a mount: it would reach the machine's /dev or /sys.
    if [ -n "$(mounts_in_root)" ]; then
        say "$root still has mounts; it is left in place"
        return
    fi
    rm -rf --one-file-system "$root" ${root_sources:+"$root_sources"}
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

setup() {
    say "making a bare Debian $suite root in $root"
    root_sources=$("$repo/tools/ci/suite_sources.sh" "$suite" "$root") || return 1
    mmdebstrap --quiet --variant=minbase --include=git,ca-certificates "${apt_options[@]}" \
        "${cache_hooks[@]}" "$suite" "$root" "$root_sources" || return 1
    git clone --quiet --no-hardlinks "$repo" "$root/src" || return 1
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" || return 1
    # Package scripts start no services in the root, as in Debian's build chroots.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d" && chmod 755 "$root/usr/sbin/policy-rc.d" \
        || return 1
    # A root that is thrown away needs no fsync after every file dpkg unpacks.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io" || return 1

    # A private mount of the root keeps what is mounted inside from reaching
    # the machine's own mount points; /dev is a slave for the same reason.
    # /tmp allows device files: piuparts makes its roots there, with a
    # /dev/null of their own.
    mount --bind "$root" "$root" && mount --make-private "$root" \
        && mount -t proc -o nosuid,nodev,noexec proc "$root/proc" \
        && mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$root/sys" \
        && mount --bind /dev "$root/dev" && mount --make-slave "$root/dev" \
        && mount --bind /dev/pts "$root/dev/pts" \
        && mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm" \
        && mount -t tmpfs -o mode=1777,nosuid tmpfs "$root/tmp" \
        && install -d -m 1777 "$root/tmp/.X11-unix" \
        || return 1
    if [ -n "$cache" ]; then
        mkdir -p "$root/var/cache/orvekta" \
            && mount --bind "$cache/apt" "$root/var/cache/apt/archives" \
            && mount --bind "$cache/orvekta" "$root/var/cache/orvekta"
    fi
}
setup || { say "could not set up the root"; exit 2; }

environment=(HOME=/root LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
[ -z "${CI+set}" ] || environment+=("CI=$CI")
[ -z "$cache" ] || environment+=(ORVEKTA_CACHE=/var/cache/orvekta CCACHE_DIR=/var/cache/orvekta/ccache)

say "running $* in a clone of $(git -C "$root/src" rev-parse --short HEAD)"
# Run in the background and wait, so that a signal to this script is handled
# at once; the command keeps this script's standard input.
chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/bash -c 'cd /src && exec "$@"' in_clean_root "$@" 0<&0 &
wait $!
