#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows that the Debian package is reproducible: builds it with scripts/deb.sh from two copies of
# the committed tree in directories of different names and lengths, and compares the two .debs
# byte for byte. On a difference it lists the members that differ. Slow (two release builds), so
# ./test does not run it. Exit status 0 when the packages are identical.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/chromalift-repro.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}"
debs=()
for tree in "$work/a" "$work/second-tree-somewhere-else"; do
    mkdir -p "$tree"
    # The committed files only: what a packager would build from.
    git -C "$root" archive --format=tar HEAD | tar -x -C "$tree"
    echo "reproducible: building in $tree" >&2
    "$tree/scripts/deb.sh" >"$tree.log" 2>&1 || { cat "$tree.log" >&2; exit 1; }
    debs+=("$(echo "$tree"/build/package/chromalift_*.deb)")
done
sha256sum "${debs[@]}" | sed "s|$work/||"
if cmp -s "${debs[0]}" "${debs[1]}"; then
    echo "reproducible: the two packages are byte-identical ($(stat -c %s "${debs[0]}") bytes)"
    exit 0
fi
echo "reproducible: the packages differ" >&2
for i in 0 1; do
    mkdir -p "$work/x$i"
    dpkg-deb -R "${debs[$i]}" "$work/x$i"
done
diff -r "$work/x0" "$work/x1" >&2 || true
exit 1
