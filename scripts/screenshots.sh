#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates the screenshots in docs/ from real play: the release build renders each offscreen
# (no display server needed), the bot playing where a picture shows a move or a level's end.
# Every run is seeded, so the same build gives the same pictures.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
chromalift_install_packages
chromalift_build release >/dev/null

game="$chromalift_root/build/release/chromalift"
docs="$chromalift_root/docs"
store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT

shot() {
    local name="$1"
    shift
    "$game" --screenshot "$docs/$name.png" --no-analytics "$@"
}

# The tutorial: level 0 just after the start tap, the hand showing the drag.
shot tutorial-hand --level 0 --autoplay --levels 0 --frames 80
# A drag on level 4: the carried block over its target, the group that would blast lit up,
# with bomb marks where it would leave a bomb.
shot drag-highlight --level 4 --seed 2 --autoplay --frames 16
# The same move a moment later: the blast, its bursts and the goal particles on their way.
shot blast --level 4 --seed 2 --autoplay --frames 42
# A win from level 3 on opens the leaderboard over the win screen, the stars and coins under it.
shot win-leaderboard --level 3 --autoplay --frames 560

# A player who has won the first three levels has coins to spend: the start screen offers an
# upgrade, and a loss offers the continue (the bot loses level 15 with seed 1; the fail screen
# has settled by frame 1000).
"$game" --headless --autoplay --levels 3 --data-dir "$store" --no-analytics >/dev/null
shot start-overlay --level 6 --data-dir "$store" --frames 30
shot fail-continue --level 15 --seed 1 --data-dir "$store" --autoplay --frames 1100
# A fifth level's win: the gift under the next button, closed until the player taps it.
shot gift --level 5 --seed 1 --autoplay --frames 1070
# Seven idle seconds on level 4: the hand shows the move the search would play.
shot idle-hint --level 4 --seed 2 --autoplay --levels 0 --frames 420
# Keyboard play: the focus over the board with the picker block carried to it.
shot keyboard-focus --level 4 --seed 2 --autoplay --levels 0 --keys down,enter,up,up,left --frames 75
# Colour vision on (stored "ColorVision" = 1): every colour carries its glyph.
vision="$(mktemp -d)"
"$game" --headless --frames 1 --data-dir "$vision" --no-analytics >/dev/null
python3 -c "import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute('INSERT OR REPLACE INTO entries(key, type, value) VALUES (?, 0, 1)', (b'ColorVision',)); c.commit()" "$vision/store.sqlite3"
shot color-vision --level 6 --seed 3 --data-dir "$vision" --autoplay --levels 0 --frames 30
rm -rf "$vision"

# The game in two of its languages: level 3's rules board, goals and upgrades, in German (the
# longest texts) and in Russian (another script).
shot language-de --language de --level 3 --seed 1 --frames 60
shot language-ru --language ru --level 3 --seed 1 --frames 60

# The level editor: level 12's fields, its moves tuned to 60 % for the casual bot, and the
# simulation of the limit chosen.
"$game" --editor --screenshot "$docs/editor.png" --level 12
