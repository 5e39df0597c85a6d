#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release of this tree's version, signed, as root on Debian 13
# from a clean checkout:
#
#   tools/release/make_release.sh [--key FILE|FINGERPRINT] [--base-url URL]
#       [--architectures "ARCH..."] OUT_DIR
#
# --key is a secret key file, imported into a GnuPG home of the run's own,
# or the fingerprint of a key in the caller's keyring (GNUPGHOME); the
# caller's only key when none is given.  --base-url is where OUT_DIR is
# published (https://orvekta.example/ by default): the AppStream file names
# its homepage and screenshot under it, and orvekta.sources its repository.
# --architectures are those built besides amd64 (tools/package/architectures.sh's
# own list by default).  OUT_DIR is made anew:
#
#   source/orvekta-VERSION.tar.xz            the source tarball (tools/package/source_tarball.sh)
#   source/orvekta_VERSION-REV.dsc, .debian.tar.xz, orvekta_VERSION.orig.tar.xz
#                                            the Debian source package (the same tarball)
#   debian/dists/SUITE/{InRelease,Release,Release.gpg}, main/binary-ARCH/Packages*,
#       main/source/Sources*, main/dep11/{Components-ARCH.yml,icons-*.tar}{,.gz}
#   debian/pool/SUITE/main/o/orvekta/        each suite's packages (tools/release/apt_repository.sh)
#   debian/media/example.orvekta.orvekta/screenshot.png   the screenshot the AppStream file names
#   orvekta.sources, orvekta-archive-keyring.gpg          apt's source and the public key
#   windows/orvekta-VERSION-setup.exe, windows/orvekta-VERSION-windows-x86_64.zip
#   RELEASE-NOTES.md                         the version, date, news and how to install and check
#   SHA256SUMS, SHA256SUMS.asc               every other file's sum, and its detached signature
#
# SUITE is bookworm, trixie and sid.  Each has amd64, built in a bare root
# of that release (tools/release/build_in_root.sh in tools/ci/in_clean_root.sh),
# and each other architecture in the suite that tools/package/architectures.sh
# built it in; packages for a stable release are versioned below unstable's
# (1.1-1~deb12u1, 1.1-1~deb13u1, 1.1-1).  The builds, the architectures and
# the Windows build (tools/windows/build_windows.sh) run side by side; the
# roots keep their downloads and ccache in ${ORVEKTA_CACHE:-/var/cache/orvekta}/release-SUITE.
# Every date is SOURCE_DATE_EPOCH, the changelog's, so two runs on one tree
# give the same files but for the signatures.  The work folder, with each
# stage's log, is left beside OUT_DIR when a stage fails.
set -euo pipefail
usage='usage: make_release.sh [--key FILE|FINGERPRINT] [--base-url URL] [--architectures "ARCH..."] OUT_DIR'
key=
base_url=https://orvekta.example/
architectures=
while [ $# -gt 1 ]; do
    case $1 in
        --key) key=${2:?$usage}; shift 2 ;;
        --base-url) base_url=${2:?$usage}; shift 2 ;;
        --architectures) architectures=${2:?$usage}; shift 2 ;;
        *) echo "$usage" >&2; exit 2 ;;
    esac
done
[ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "make_release.sh: run it as root" >&2; exit 2; }
base_url=${base_url%/}/
cd "$(dirname "$0")/../.."
tree=$(pwd)
[ -z "$(git status --porcelain)" ] || { echo "make_release.sh: the tree has uncommitted changes" >&2; exit 2; }

tools/setup/install_packages.sh publish
# The Windows build's packages first: it runs beside architectures.sh,
# whose apt would otherwise hold dpkg's lock when it asks for them.
tools/setup/install_packages.sh windows
version=$(tools/release/version.sh)
debian_version=$(dpkg-parsechangelog -S Version)
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp)
export SOURCE_DATE_EPOCH ORVEKTA_BASE_URL=$base_url
suites=(bookworm trixie sid)
cache=${ORVEKTA_CACHE:-/var/cache/orvekta}

out=$1
rm -rf --one-file-system "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d "$(dirname "$out")/.orvekta-release.XXXXXX")
gnupg=$(mktemp -d)
trap 'gpgconf --homedir "$gnupg" --kill all 2>/dev/null; rm -rf "$gnupg"' EXIT

# Each stage's time, for the summary at the end.
times=()
stage() {
    local name=$1 start=$SECONDS
    shift
    echo "=== $name"
    "$@"
    times+=("$name: $((SECONDS - start)) s")
}

# The signing key: imported from a file into the run's own GnuPG home, or
# used where the caller keeps it.
signing_key() {
    local named=()
    if [ -f "$key" ]; then
        gpg --homedir "$gnupg" --batch --quiet --import "$key"
        export GNUPGHOME=$gnupg
    elif [ -n "$key" ]; then
        named=("$key")
    fi
    fingerprint=$(gpg --batch --with-colons --list-secret-keys "${named[@]}" \
        | awk -F: '$1 == "fpr" { print $10; exit }')
    [ -n "$fingerprint" ] || { echo "make_release.sh: no secret key to sign with" >&2; return 1; }
    echo "Signing with $fingerprint"
}
sign() {
    gpg --batch --yes --local-user "$fingerprint" "$@"
}

orig=$work/orvekta_$version.orig.tar.xz
source_tarball() {
    tools/package/source_tarball.sh "$tree" "$orig"
    mkdir -p "$out/source"
    cp "$orig" "$out/source/orvekta-$version.tar.xz"
}

# Every build at once, each with a log of its own; a failed one shows the
# end of its log.  The three roots have a quarter of the cores each, as
# architectures.sh shares its own among its builds: each taking every core,
# side by side they ran the machine out of memory.
builds() {
    local suite pids=() names=() i failed=0 jobs=$(($(nproc) / 4))
    [ "$jobs" -ge 2 ] || jobs=2
    for suite in "${suites[@]}"; do
        tools/ci/in_clean_root.sh --cache "$cache/release-$suite" --suite "$suite" \
            env ORVEKTA_BASE_URL="$base_url" DEB_BUILD_OPTIONS="parallel=$jobs" \
            tools/release/build_in_root.sh "$suite" \
            <"$orig" >"$work/$suite.tar" 2>"$work/$suite.log" &
        pids+=($!) names+=("$suite")
    done
    # shellcheck disable=SC2086
    tools/package/architectures.sh "$work/architectures" $architectures >"$work/architectures.log" 2>&1 &
    pids+=($!) names+=(architectures)
    tools/windows/build_windows.sh "$work/windows" >"$work/windows.log" 2>&1 &
    pids+=($!) names+=(windows)
    for i in "${!pids[@]}"; do
        if wait "${pids[$i]}"; then
            echo "${names[$i]}: built"
        else
            echo "${names[$i]}: FAILED; the end of $work/${names[$i]}.log:"
            tail -n 40 "$work/${names[$i]}.log"
            failed=1
        fi
    done
    return "$failed"
}

# The suite each architecture was built in, from its result.
built_in() {
    sed -n 's/^built in: \([^,]*\),.*/\1/p' "$work/architectures/$1.result"
}

repository() {
    local suite result arch files
    for suite in "${suites[@]}"; do
        mkdir -p "$work/$suite"
        tar -C "$work/$suite" -xf "$work/$suite.tar"
        files=("$work/$suite"/orvekta_*.dsc "$work/$suite"/orvekta_*.debian.tar.xz "$work/$suite"/orvekta_*_amd64.deb "$orig")
        for result in "$work"/architectures/*.result; do
            arch=$(basename "$result" .result)
            [ "$(built_in "$arch")" != "$suite" ] || files+=("$work/architectures"/orvekta_*_"$arch".deb)
        done
        tools/release/apt_repository.sh "$out/debian" "$suite" "${files[@]}"
        sign --clearsign --output "$out/debian/dists/$suite/InRelease" "$out/debian/dists/$suite/Release"
        sign --armor --detach-sign --output "$out/debian/dists/$suite/Release.gpg" "$out/debian/dists/$suite/Release"
    done
    cp "$work/sid/orvekta_$debian_version.dsc" "$work/sid/orvekta_$debian_version.debian.tar.xz" "$orig" "$out/source/"
    mkdir -p "$out/debian/media/example.orvekta.orvekta"
    cp doc/screenshot.png "$out/debian/media/example.orvekta.orvekta/screenshot.png"
}

apt_source() {
    gpg --batch --export "$fingerprint" >"$out/orvekta-archive-keyring.gpg"
    cat >"$out/orvekta.sources" <<SOURCES
# Suites: bookworm on Debian 12, trixie on Debian 13, sid on unstable.
Types: deb
URIs: ${base_url}debian
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/orvekta-archive-keyring.gpg
SOURCES
}

windows() {
    mkdir -p "$out/windows"
    cp "$work/windows/orvekta-$version-setup.exe" "$work/windows/orvekta-$version-windows-x86_64.zip" "$out/windows/"
}

release_notes() {
    tools/release/release_notes.sh "$base_url" "$fingerprint" >"$out/RELEASE-NOTES.md"
}

checksums() {
    (cd "$out" && find . -type f ! -name SHA256SUMS ! -name SHA256SUMS.asc -printf '%P\n' | LC_ALL=C sort \
        | xargs -d '\n' sha256sum >SHA256SUMS)
    sign --armor --detach-sign --output "$out/SHA256SUMS.asc" "$out/SHA256SUMS"
}

stage "signing key" signing_key
stage "source tarball" source_tarball
stage "builds: amd64 for ${suites[*]}, the other architectures, Windows" builds
stage "apt repository" repository
stage "apt source and key" apt_source
stage "Windows downloads" windows
stage "release notes" release_notes
stage "checksums" checksums
rm -rf --one-file-system "$work"

echo "Orvekta $version is in $out:"
(cd "$out" && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' du -h --apparent-size)
printf '%s\n' "${times[@]}"
