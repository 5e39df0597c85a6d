#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvekta developers <orvekta@orvekta.example>
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package for other architectures with Debian's own
# tools, runs its suites for each under qemu's user emulation and checks
# each package with lintian.  As root, on Debian 13:
#
#   tools/package/architectures.sh OUT_DIR [ARCH...]
#
# ARCH defaults to arm64 armhf ppc64el riscv64 s390x.  Each ARCH is added to
# dpkg (multiarch), and the script tries to download the cross compilers
# and the package's build dependencies for it from this machine's release.
# Where the mirror serves them, ARCH is cross-built in this release, its
# libraries' versions matching this machine's as multiarch needs:
# crossbuild-essential-ARCH and the build dependencies (apt-get build-dep
# -a ARCH -P cross) are installed, and the package is built from a copy of
# this tree in OUT_DIR/ARCH (tools/package/build_package.sh,
# dpkg-buildpackage -a ARCH -Pcross), debian/rules running the suites
# labelled nodisplay under qemu (tools/package/qemu_user.sh).  Where it does
# not, ARCH is built in unstable (sid), where Debian builds every upload on
# every architecture: natively, in a root of ARCH whose programs run under
# qemu (tools/package/emulated_root.sh, the root in OUT_DIR/ARCH.root),
# running the same suites.  Either way the confinement suite, which needs a
# home folder and the loopback network, runs next in the same build tree,
# also under qemu, and lintian checks the package
# (tools/package/lintian_clean.sh).  The builds run side by side.
#
# Each package is built for the suite it is built in
# (tools/package/build_package.sh --suite: 1.1-1~deb13u1 in Debian 13,
# 1.1-1 in unstable).  It is left as OUT_DIR/orvekta_VERSION_ARCH.deb, each build's log
# as OUT_DIR/ARCH.log, and the suite it was built in, the suites it ran and
# each step's outcome as OUT_DIR/ARCH.result.  Builds go through ccache
# where it is installed.  The exit status is 0 only when every build, suite
# and lintian check passed.
set -uo pipefail
usage="usage: architectures.sh OUT_DIR [ARCH...]"
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "architectures.sh: run it as root" >&2; exit 2; }
cd "$(dirname "$0")/../.." || exit 2
out=$1
shift
architectures=("$@")
[ ${#architectures[@]} -gt 0 ] || architectures=(arm64 armhf ppc64el riscv64 s390x)
mkdir -p "$out" && out=$(cd "$out" && pwd) || exit 2

tools/setup/install_packages.sh architectures || exit 2
version=$(dpkg-parsechangelog -S Version) || exit 2
for arch in "${architectures[@]}"; do
    dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE >/dev/null 2>&1 \
        || { echo "architectures.sh: dpkg knows no architecture $arch" >&2; exit 2; }
    dpkg --print-foreign-architectures | grep -qx "$arch" || dpkg --add-architecture "$arch" || exit 2
done
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq || exit 2

# The suite each architecture is built in: this machine's release where
# the mirror serves everything its cross build needs, else unstable.
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
release_name=$(. /etc/os-release && echo "Debian $VERSION")
declare -A suites
cross=()
for arch in "${architectures[@]}"; do
    if apt-get install -y -qq --download-only --no-install-recommends "crossbuild-essential-$arch" \
        >"$out/$arch.download" 2>&1 \
        && apt-get build-dep -y -qq --download-only -a "$arch" -P cross ./ >>"$out/$arch.download" 2>&1; then
        suites[$arch]=$release
        cross+=("$arch")
        echo "$arch: $release_name, cross-built"
    else
        suites[$arch]=sid
        echo "$arch: the mirror lacks $arch's packages of $release_name" \
            "($(grep -m 1 -o '[^/ ]*\.deb  *404' "$out/$arch.download" | sed 's/%2b/+/g; s/  */ answers /' \
                || echo "apt could not have them"));" \
            "built in unstable (sid), natively under qemu-$arch"
    fi
    rm -f "$out/$arch.download"
done
if [ ${#cross[@]} -gt 0 ]; then
    apt-get install -y -qq --no-install-recommends "${cross[@]/#/crossbuild-essential-}" >/dev/null || exit 2
fi
for arch in "${cross[@]}"; do
    echo "Installing the build dependencies for $arch"
    apt-get build-dep -y -qq -a "$arch" -P cross ./ >/dev/null || exit 2
done

# The builds share the cores, and the suites run as many at a time as a
# build compiles files.  A cross build takes minutes; a native one under
# qemu, ten times as long a file, has its share of the cores among the
# native builds, which have the machine to themselves once the cross
# builds are done.
native=$((${#architectures[@]} - ${#cross[@]}))
share() {
    local jobs=$((($(nproc) + $1 - 1) / $1))
    echo $((jobs < 2 ? 2 : jobs))
}
case " ${DEB_BUILD_OPTIONS:-} " in
    *" parallel="*) cross_jobs='' native_jobs='' ;;
    *) cross_jobs=" parallel=$(share ${#architectures[@]})" native_jobs=" parallel=$(share $((native > 0 ? native : 1)))" ;;
esac
# debian/rules sets the emulator up, so the host's programs do run here.
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }crossbuildcanrunhostbinaries"
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi

# One architecture: the package, the confinement suite in its build tree
# and lintian.  Everything goes to the log; each step's outcome, and each
# suite the package's build ran, also to OUT_DIR/ARCH.result (descriptor 3).
build() {
    local arch=$1 suite=${suites[$1]} dir=$out/$1 start=$SECONDS
    local host_type in_root=() place=$out/$1
    host_type=$(dpkg-architecture -a "$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
    note() { echo "$*"; echo "$*" >&3; }
    rm -rf --one-file-system "$dir" "$out"/orvekta_*_"$arch".deb
    if [ "$suite" = "$release" ]; then
        note "built in: $suite, cross-built"
        DEB_BUILD_OPTIONS+=$cross_jobs tools/package/build_package.sh --suite "$suite" . "$dir" \
            -- -a "$arch" -Pcross --build=any
    else
        note "built in: $suite, natively under qemu-$arch"
        in_root=(tools/package/emulated_root.sh "$arch" "$suite" "$out/$arch.root" "$dir")
        place=/build
        DEB_BUILD_OPTIONS+=$native_jobs "${in_root[@]}" sh -c 'apt-get update -qq && apt-get build-dep -y -qq ./ >/dev/null &&
            tools/package/build_package.sh --suite '"$suite"' /src /build -- --build=any'
    fi
    local built=$?
    grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$out/$arch.log" | sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /suite: /' >&3
    if [ "$built" -ne 0 ]; then
        note "package: FAILED after $(((SECONDS - start) / 60)) min"
        return
    fi
    local built_version
    built_version=$(dpkg-parsechangelog -l "$dir/orvekta-$version/debian/changelog" -S Version)
    note "package: $built_version built, its suites run under qemu-$arch"
    case " $DEB_BUILD_OPTIONS " in
        *" nocheck "*) ;;
        *) grep -q '^suite: ' "$out/$arch.result" || note "suites: FAILED, none ran" ;;
    esac
    if "${in_root[@]}" ctest --test-dir "$place/orvekta-$version/obj-$host_type" -R '^confinement$' \
        --no-tests=error --output-on-failure; then
        note "confinement: passed under qemu-$arch"
    else
        note "confinement: FAILED"
    fi
    if tools/package/lintian_clean.sh "$dir/orvekta_${built_version}_$arch.changes"; then
        note "lintian: clean"
    else
        note "lintian: FAILED"
    fi
    cp "$dir/orvekta_${built_version}_$arch.deb" "$out/" || note "package: FAILED to copy"
    local suites_time
    suites_time=$(grep -m 1 -o 'Total Test time (real) = *[0-9.]* sec' "$out/$arch.log" | grep -o '[0-9.]* sec')
    note "time: $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s, the suites ${suites_time:-none} of it"
}

trap 'kill $(jobs -p) 2>/dev/null; wait' INT TERM
for arch in "${architectures[@]}"; do
    echo "Building for $arch (log: $out/$arch.log)"
    build "$arch" >"$out/$arch.log" 2>&1 3>"$out/$arch.result" &
done
wait

failed=0
for arch in "${architectures[@]}"; do
    echo "=== $arch"
    cat "$out/$arch.result"
    if ! compgen -G "$out/orvekta_*_$arch.deb" >/dev/null || grep -q FAILED "$out/$arch.result"; then
        failed=$((failed + 1))
        echo "$arch: FAILED; the end of $out/$arch.log:"
        tail -n 40 "$out/$arch.log"
    fi
done
echo "architectures: $((${#architectures[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
