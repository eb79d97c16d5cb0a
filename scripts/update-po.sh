#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Extracts every text the player can see into po/chromalift.pot and merges it into each
# po/<language>.po (new texts come in untranslated, changed ones marked fuzzy), the gettext way.
# Run it after adding or changing a shown text, then translate what it reports as missing.
# With --check it changes nothing and fails, naming them, if a shown text lacks a translation in
# any language (a ctest runs it so).
#
# What is extracted: the Tr, TrN and TrMark calls of the game's folders (not the level editor,
# the command line or stderr, which stay English), the desktop entry and the metainfo.
set -euo pipefail
check=false
if [[ "${1:-}" == --check ]]; then
    check=true
elif [[ $# -gt 0 ]]; then
    echo "usage: $0 [--check]" >&2
    exit 2
fi
source "$(dirname "$0")/setup.sh"
if $check; then
    command -v xgettext >/dev/null || { echo "update-po: xgettext not found (gettext)" >&2; exit 1; }
else
    chromalift_install_packages
fi
cd "$chromalift_root"
pot=po/chromalift.pot
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if $check; then
    pot="$work/chromalift.pot"
fi

find src/board src/economy src/flow src/leaderboard src/scenes src/screens src/app/WebMain.cpp \
    -name '*.cpp' -o -name '*.hpp' | LC_ALL=C sort >"$work/sources"
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=TrView \
    --keyword=TrMark --keyword=TrN:1,2 --flag=TrN:1:c-format --flag=TrN:2:c-format \
    --add-comments=Translators: --sort-by-file \
    --files-from="$work/sources" --output="$work/code.pot"
xgettext --from-code=UTF-8 --language=Desktop --sort-by-file data/chromalift.desktop.in \
    --output="$work/desktop.pot"
xgettext --from-code=UTF-8 --sort-by-file data/chromalift.metainfo.xml.in \
    --output="$work/metainfo.pot"
msgcat --use-first "$work/code.pot" "$work/desktop.pot" "$work/metainfo.pot" -o "$work/all.pot"
# A stable header: no creation date, so an unchanged set of texts leaves the file unchanged.
sed -e '/^"POT-Creation-Date:/d' \
    -e 's/^"Project-Id-Version: PACKAGE VERSION\\n"/"Project-Id-Version: chromalift\\n"/' \
    -e 's/charset=CHARSET/charset=UTF-8/' \
    -e '1,/^$/{/^#/d}' "$work/all.pot" >"$pot"
sed -i '1i # The texts of Chromalift that players see, for translators.\n# SPDX-License-Identifier: MIT' "$pot"

if $check; then
    status=0
    while read -r lang; do
        [[ -z "$lang" || "$lang" == \#* ]] && continue
        merged="$work/$lang.po"
        msgmerge --quiet --no-fuzzy-matching "po/$lang.po" "$pot" -o "$merged"
        # Each untranslated or fuzzy text's msgid on one line (the header's empty one left out).
        missing="$( (msgattrib --untranslated --no-obsolete "$merged"
            msgattrib --only-fuzzy --no-obsolete "$merged") | awk '
            /^msgid / { id = substr($0, 7); open = 1; next }
            open && /^"/ { id = substr(id, 1, length(id) - 1) substr($0, 2); next }
            open { if (id != "\"\"") print id; open = 0 }')"
        if [[ -n "$missing" ]]; then
            echo "update-po: po/$lang.po lacks translations of:" >&2
            sed 's/^/  /' <<<"$missing" >&2
            status=1
        fi
    done <po/LINGUAS
    [[ $status -eq 0 ]] && echo "update-po: every shown text is translated in every language" ||
        echo "update-po: run scripts/update-po.sh and translate what it reports" >&2
    exit "$status"
fi
echo "update-po: $(grep -c '^msgid ' "$pot") texts in $pot (the header included)"

while read -r lang; do
    [[ -z "$lang" || "$lang" == \#* ]] && continue
    po="po/$lang.po"
    if [[ -f "$po" ]]; then
        msgmerge --quiet --update --backup=none --no-fuzzy-matching "$po" "$pot"
    else
        msginit --no-translator --locale="$lang.UTF-8" --input="$pot" --output-file="$po"
    fi
    echo "update-po: $po: $(msgfmt --statistics -o /dev/null "$po" 2>&1)"
done <po/LINGUAS
