# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the release checks: a bare Debian root used as a user's new
# machine, and what a user does there to take the release.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# in_root ROOT COMMAND...: COMMAND in ROOT with its own /proc, /dev and
# /tmp, mounted in a namespace that ends with it, and apt's downloads in
# ROOT.archives where that is there (a cache kept between runs).  ROOT must
# be on a private mount, so that nothing mounted here reaches the machine.
in_root() {
    unshare --mount --propagation unchanged sh -c '
        root=$1
        shift
        mount -t proc proc "$root/proc" && mount --rbind /dev "$root/dev" && mount -t tmpfs tmpfs "$root/tmp" \
            || exit 1
        [ ! -d "$root.archives" ] || mount --bind "$root.archives" "$root/var/cache/apt/archives" || exit 1
        exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
            PATH=/usr/sbin:/usr/bin:/sbin:/bin "$@"' in_root "$@"
}

# apt_in_root ROOT ARGS...: apt-get ARGS in ROOT, its output shown and
# kept in $apt_output for the checks that read it.
apt_in_root() {
    local root=$1 status=0
    shift
    echo "# apt-get $*"
    apt_output=$(in_root "$root" apt-get -q "$@" 2>&1) || status=$?
    echo "$apt_output"
    return "$status"
}

# add_release ROOT RELEASE_DIR URL SUITE: what the README asks of a user:
# the public key where the sources file's Signed-By expects it, and the
# sources file, its URIs those the release is served at here and its Suites
# the root's release.
add_release() {
    local root=$1 release=$2 url=$3 suite=$4 keyring
    keyring=$(sed -n 's/^Signed-By: *//p' "$release/orvekta.sources")
    [[ $keyring == /usr/share/keyrings/* ]] || fail "orvekta.sources names no keyring file in /usr/share/keyrings: '$keyring'"
    install -m 644 "$release/orvekta-archive-keyring.gpg" "$root$keyring"
    sed -E -e "s|^URIs:.*|URIs: $url/debian|" -e "s|^Suites:.*|Suites: $suite|" "$release/orvekta.sources" \
        >"$root/etc/apt/sources.list.d/orvekta.sources"
}

# listed FIELD RELEASE_DIR SUITE: the field (Version, Filename) of orvekta
# in the suite's amd64 index, whichever way the index is compressed.
listed() {
    local index=$2/debian/dists/$3/main/binary-amd64/Packages
    { if [ -f "$index" ]; then cat "$index"; elif [ -f "$index.xz" ]; then xzcat "$index.xz"; else zcat "$index.gz"; fi; } \
        | awk -v field="$1:" '$1 == "Package:" { name = $2 } $1 == field && name == "orvekta" { print $2; exit }'
}

# installed_version ROOT: the version of orvekta dpkg has installed, or nothing.
installed_version() {
    chroot "$1" dpkg-query -W -f='${Status} ${Version}' orvekta 2>/dev/null \
        | awk '$1 == "install" && $3 == "installed" { print $4 }'
}
