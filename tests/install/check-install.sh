#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into a staging directory, as a package would, and checks what a desktop sees:
# the installed game runs from elsewhere and finds its data, the desktop entry and metainfo
# validate, the icons have their sizes and the manual page lists every option of --help.
# Usage: check-install.sh BUILD-DIR APP-ID
set -euo pipefail
build="$1"
id="$2"

stage="$(mktemp -d "${TMPDIR:-/tmp}/chromalift-install-test-XXXXXX")"
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >/dev/null
root="$stage/root/usr"
share="$root/share"
game="$root/bin/chromalift"

for file in "$game" "$share/chromalift/Assets/Resources/level.json" \
    "$share/chromalift/Assets/Resources/usernames.txt" "$share/applications/$id.desktop" \
    "$share/metainfo/$id.metainfo.xml" "$share/icons/hicolor/scalable/apps/$id.svg" \
    "$share/man/man6/chromalift.6.gz"; do
    [[ -s "$file" ]] || fail "not installed: ${file#"$stage/root"}"
done

# The staged tree is an install moved away from its prefix: the game must find its data from
# its own place, whatever the working directory, and never fall back to the source tree.
elsewhere="$stage/elsewhere"
mkdir -p "$elsewhere"
out="$(cd "$elsewhere" && HOME="$elsewhere" XDG_DATA_HOME="$elsewhere/data" \
    "$game" --headless --autoplay --levels 3 2>"$stage/stderr")" ||
    fail "the installed game failed: $(cat "$stage/stderr")"
[[ "$(grep -c . <<<"$out")" == 3 ]] || fail "expected 3 attempt lines, got: $out"
if grep -E "no Assets|cannot be read" "$stage/stderr"; then fail "the installed game lacks its data"; fi
[[ ! -e "$elsewhere/data" ]] || fail "a headless run wrote into the player's data directory"

version="$("$game" --version)"
[[ "$version" =~ ^chromalift\ [0-9]+(\.[0-9]+)+$ ]] || fail "--version printed: $version"

desktop="$share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $id.desktop"
value() { sed -n "s/^$1=//p" "$desktop"; }
[[ "$(value Exec)" == chromalift ]] || fail "Exec is not the installed command"
[[ "$(value Icon)" == "$id" && "$(value StartupWMClass)" == "$id" ]] ||
    fail "Icon and StartupWMClass must both be $id"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli refused the metainfo"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -s "$png" ]] || fail "no ${size}x${size} icon"
    read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ "$width $height" == "$size $size" ]] || fail "the ${size}x${size} icon is ${width}x${height}"
done

# Every option --help prints appears in the manual page (roff writes a dash as \-).
manual="$(gzip -dc "$share/man/man6/chromalift.6.gz" | sed 's/\\-/-/g')"
options="$("$game" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)"
[[ -n "$options" ]] || fail "--help lists no options"
for option in $options; do
    grep -qF -- "$option" <<<"$manual" || fail "the manual page lacks $option"
done
echo "install tree checked: $(wc -l <<<"$options") options, $(du -sh "$stage/root" | cut -f1)"
