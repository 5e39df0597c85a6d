#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a Debian root of another architecture, whose programs
# all run under qemu's user emulation, as a native build of that
# architecture runs (tools/package/architectures.sh).  As root:
#
#   tools/package/emulated_root.sh ARCH SUITE ROOT BUILD_DIR COMMAND [ARGS...]
#
# ROOT is made on first use with mmdebstrap: the buildd variant of SUITE for
# ARCH, with git and ccache, from this machine's mirror.  In it this tree is
# /src (read-only) and BUILD_DIR is /build; COMMAND runs in /src as root,
# through tools/package/emulated.sh, with DEB_BUILD_OPTIONS (and
# ORVEKTA_BASE_URL) passed on, and
# with ccache's folder (CCACHE_DIR or its default) at /var/cache/ccache when
# CMAKE_CXX_COMPILER_LAUNCHER is ccache.
#
# The kernel starts each program of ARCH with qemu through binfmt_misc.  The
# entry is qemu-user's own (/usr/share/qemu/binfmt.d) under a name of this
# run's, added for the run and removed after it; the F flag has the kernel
# open qemu when the entry is added, so the root needs no qemu of its own.
set -euo pipefail
shopt -s extglob
usage="usage: emulated_root.sh ARCH SUITE ROOT BUILD_DIR COMMAND [ARGS...]"
[ $# -ge 5 ] || { echo "$usage" >&2; exit 2; }
arch=$1 suite=$2 root=$3 build_dir=$4
shift 4
[ "$(id -u)" -eq 0 ] || { echo "emulated_root.sh: run it as root" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
mkdir -p "$root" "$build_dir"
root=$(cd "$root" && pwd) build_dir=$(cd "$build_dir" && pwd)
[ "$root" != / ] || { echo "emulated_root.sh: the root cannot be /" >&2; exit 2; }
# Everything runs in a mount namespace of the run's own, which the kernel
# takes down with the last of its processes, however the run ends.
if [ "${ORVEKTA_EMULATED_ROOT_RUN:-}" != $$ ]; then
    ORVEKTA_EMULATED_ROOT_RUN=$$ exec unshare --mount --propagation unchanged -- \
        "$0" "$arch" "$suite" "$root" "$build_dir" "$@"
fi

# Debian's architecture names qemu's program (qemu-ppc64el is qemu-ppc64le).
emulator=$(readlink -f "/usr/bin/qemu-$arch") \
    || { echo "emulated_root.sh: qemu-user has no qemu-$arch" >&2; exit 2; }
entry=$(sed -n 1p "/usr/share/qemu/binfmt.d/$(basename "$emulator").conf") \
    || { echo "emulated_root.sh: qemu-user has no binfmt entry for $arch" >&2; exit 2; }
name=orvekta-$arch-$$

# This machine's mirror: its own release's sources as they are; another
# suite from the same archive, whose copy there may be older than its
# Release file allows.
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=()
apt_options=()
if [ "$suite" = "$release" ]; then
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ ! -s "$file" ] || sources+=("$file")
    done
else
    archive=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE)' \
        | awk -v release="$release" '$2 == release { print $1; exit }')
    [ -n "$archive" ] || { echo "emulated_root.sh: no archive of $release in apt's sources" >&2; exit 2; }
    sources=("deb $archive $suite main")
    apt_options=(--aptopt='Acquire::Check-Valid-Until "false"')
fi

environment=(HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive
    "DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-}")
# The release's URL for the AppStream file (debian/rules), where one is given.
[ -z "${ORVEKTA_BASE_URL:-}" ] || environment+=("ORVEKTA_BASE_URL=$ORVEKTA_BASE_URL")
# The compiler cache, where the caller's builds use one: its folder is
# shared, and the compiler of each architecture keeps its files apart.
compiler_cache=
if [ "${CMAKE_CXX_COMPILER_LAUNCHER:-}" = ccache ]; then
    compiler_cache=${CCACHE_DIR:-$HOME/.cache/ccache}
    mkdir -p "$compiler_cache"
    environment+=(CCACHE_DIR=/var/cache/ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The root, and binfmt_misc's file system, are private mounts of the run's
# own mount namespace, so nothing mounted in them reaches the machine's.
private_mount() {
    mount --bind "$1" "$1"
    mount --make-rprivate "$1"
}
private_mount "$root"
binfmt=$(mktemp -d)
private_mount "$binfmt"
mount -t binfmt_misc binfmt_misc "$binfmt"
trap 'echo -1 >"$binfmt/$name"; umount "$binfmt" "$binfmt"; rmdir "$binfmt"' EXIT
echo "${entry/#:qemu-+([^:]):/:$name:}" >"$binfmt/register"

# The root once made names its suite and architecture.
made="Debian $suite, $arch"
if [ "$(cat "$root/.orvekta-root" 2>/dev/null)" != "$made" ]; then
    echo "Making a Debian $suite root of $arch in $root"
    find "$root" -mindepth 1 -maxdepth 1 -exec rm -rf --one-file-system {} +
    mmdebstrap --quiet --arch="$arch" --variant=buildd --include=git,ccache \
        --dpkgopt=force-unsafe-io "${apt_options[@]}" "$suite" "$root" "${sources[@]}"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    # Package scripts start no services in the root, as in Debian's build chroots.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    echo "$made" >"$root/.orvekta-root"
fi

mount -t proc proc "$root/proc"
mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
mount -t tmpfs -o mode=1777,nosuid tmpfs "$root/tmp"
mkdir -p "$root/src" "$root/build"
mount --bind -o ro "$source_dir" "$root/src"
mount --bind "$build_dir" "$root/build"
if [ -n "$compiler_cache" ]; then
    mkdir -p "$root/var/cache/ccache"
    mount --bind "$compiler_cache" "$root/var/cache/ccache"
fi
# qemu refuses the program's prctl for huge pages: they are turned off here,
# for chroot and everything it starts.
env -i "${environment[@]}" "$here/emulated.sh" chroot "$root" /bin/bash -c 'cd /src && "$@"' emulated_root "$@"
