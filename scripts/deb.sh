#!/usr/bin/env bash
# Builds the Debian package, build/package/chromalift_<version>_<arch>.deb, from a release build
# laid out as Debian lays out games (/usr/games/chromalift, data in /usr/share/chromalift), and
# checks it with lintian: any error fails. Install it with
#   apt-get install ./build/package/chromalift_*.deb
set -euo pipefail
source "$(dirname "$0")/setup.sh"
chromalift_install_packages
build="$chromalift_root/build/deb"
out="$chromalift_root/build/package"
# Debian's own compiler and linker hardening, as its package builds use.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S "$chromalift_root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCHROMALIFT_TESTS=OFF -DCHROMALIFT_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_INSTALL_BINDIR=games \
    -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb="$(echo "$out"/chromalift_*.deb)"
[[ -f "$deb" ]] || { echo "cpack made no package" >&2; exit 1; }
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "$deb"
dpkg-deb --field "$deb" Package Version Architecture Depends
