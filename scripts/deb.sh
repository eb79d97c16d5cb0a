#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package, build/package/chromalift_<version>_<arch>.deb, from a release build
# laid out as Debian lays out games (/usr/games/chromalift, data in /usr/share/chromalift), and
# checks it with lintian: any error fails. Install it with
#   apt-get install ./build/package/chromalift_*.deb
set -euo pipefail
source "$(dirname "$0")/setup.sh"
chromalift_install_packages
build="$chromalift_root/build/deb"
out="$chromalift_root/build/package"
# Reproducible: every date in the package is the last commit's (archive members, the manual
# page), and no path of this checkout reaches the binary (file-prefix maps; no build-tree paths).
# scripts/reproducible.sh builds twice in different directories and compares.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    SOURCE_DATE_EPOCH="$(git -C "$chromalift_root" log -1 --format=%ct 2>/dev/null || true)"
    [[ -n "$SOURCE_DATE_EPOCH" ]] || SOURCE_DATE_EPOCH=0
fi
export SOURCE_DATE_EPOCH
# Debian's own compiler and linker hardening, as its package builds use.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
maps="-ffile-prefix-map=$chromalift_root=. -ffile-prefix-map=$build=build"
# A tree configured elsewhere before keeps its old paths in the cache: start from a clean one.
rm -rf "$build"
cmake -S "$chromalift_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCHROMALIFT_TESTS=OFF -DCHROMALIFT_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games -DCHROMALIFT_BUILD_TREE_PATHS=OFF \
    -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS) $maps" \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS) $maps" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j "$(nproc)"
if grep -qaF "$chromalift_root" "$build/chromalift"; then
    echo "deb.sh: the binary still holds the path $chromalift_root" >&2
    exit 1
fi
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb="$(echo "$out"/chromalift_*.deb)"
[[ -f "$deb" ]] || { echo "cpack made no package" >&2; exit 1; }
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "$deb"
dpkg-deb --field "$deb" Package Version Architecture Depends
