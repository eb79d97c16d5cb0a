#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Crash safety: the bot plays on one data directory and is killed with SIGKILL at a random moment,
# N times (default 100). After every kill the store must open (the game's own --store-dump), pass
# SQLite's integrity check, never be taken for damaged or unwritable by the game, and hold a
# Level_ID no lower than after the kill before; no two analytics records may ever share a line (a
# record cut short by the kill is allowed, and counted). Exits 1 at the first failure, with the
# data directory kept.
#
# With --two-processes, every round starts two bots on the one data directory, the second a moment
# after the first, and kills both: one of them must be the store's writer and the other refuse the
# directory in use, so that Level_ID and Currency never go back (two writers would each write
# their own progress over the other's).
#
#   scripts/kill-test.sh [--two-processes] [N]
#
# KILL_TEST_PRESET (default release) is the build that plays; ./test uses its test build.
# KILL_TEST_MAX_SECONDS (default 1.5) is the longest a run plays before its kill.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$chromalift_root"  # the presets are found from the working directory
two=0
if [[ "${1:-}" == --two-processes ]]; then
    two=1
    shift
fi
kills="${1:-100}"
preset="${KILL_TEST_PRESET:-release}"
longest="${KILL_TEST_MAX_SECONDS:-1.5}"
if ! [[ "$kills" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/kill-test.sh [--two-processes] [N]  (a whole number of kills)" >&2
    exit 2
fi
chromalift_install_packages
# Ninja reports a failed build on stdout: show it only then.
built=$(chromalift_build "$preset" 2>&1) || { echo "$built" >&2; exit 1; }
game="$chromalift_root/build/$preset/chromalift"
export SDL_AUDIODRIVER=dummy

data="$(mktemp -d)"
keep=0
trap '[[ $keep == 1 ]] || rm -rf "$data"' EXIT
fail() {
    keep=1
    echo "kill-test: after kill $kill: $*" >&2
    echo "kill-test: the data directory is kept at $data" >&2
    exit 1
}

pause() {  # a random pause from 0.05 s to $1 s
    sleep "$(awk -v r="$RANDOM" -v top="$1" 'BEGIN { printf "%.3f", 0.05 + (top - 0.05) * r / 32767 }')"
}
play() {  # one bot on the data directory, in the background
    "$game" --headless --autoplay --levels 1000000 --seed "$1" --data-dir "$data" \
        --assets "$chromalift_root" >>"$data/attempts.txt" 2>>"$data/game-stderr.txt" &
}

previous=0
coins=0     # Currency after the kill before (the bot buys no continue, so it only grows)
refused=0   # second bots that found the directory in use
first=""  # Level_ID after the first kill
start=$SECONDS
for ((kill = 1; kill <= kills; kill++)); do
    play "$kill"
    pid=$!
    if ((two)); then
        pause 0.3
        play "$((kill + 1000000))"
        second=$!
        pause "$longest"
        kill -KILL "$pid" "$second" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        status=0
        wait "$second" 2>/dev/null || status=$?
        # The second bot either refused at once (status 1) or was killed playing after the first
        # had not yet taken the lock; it never ends on its own otherwise.
        ((status == 1)) && ((refused += 1))
    else
        pause "$longest"
        kill -KILL "$pid" 2>/dev/null || fail "the game had already stopped: $(tail -3 "$data/game-stderr.txt")"
        wait "$pid" 2>/dev/null || true
    fi

    if [[ ! -e "$data/store.sqlite3" ]]; then
        ((previous == 0)) || fail "the store file is gone"
        continue  # killed before the game first opened it
    fi
    dump=$("$game" --store-dump --data-dir "$data" 2>&1) || fail "the store does not open: $dump"
    level=$(awk -F'\t' '$1 == "Level_ID" && $2 == "int" { print $3 }' <<<"$dump")
    level="${level:-0}"
    [[ -n "$first" ]] || first="$level"
    ((level >= previous)) || fail "Level_ID went back from $previous to $level"
    previous="$level"
    balance=$(awk -F'\t' '$1 == "Currency" && $2 == "text" { print $3 }' <<<"$dump")
    balance="${balance:-0}"
    awk -v now="$balance" -v before="$coins" 'BEGIN { exit !(now + 0 >= before + 0) }' ||
        fail "Currency went back from $coins to $balance"
    coins="$balance"
    # A kill must never make the store look damaged, unwritable or partly unreadable.
    complaint='moved to\|not usable\|saving is off\|unreadable entries\|cannot lock'
    if grep -q "$complaint" "$data/game-stderr.txt"; then
        fail "the game complained about its store: $(grep "$complaint" "$data/game-stderr.txt")"
    fi
    problem=$(python3 - "$data" <<'PY'
import json, sqlite3, sys, pathlib
data = pathlib.Path(sys.argv[1])
db = sqlite3.connect(f"file:{data / 'store.sqlite3'}?mode=ro", uri=True)
result = db.execute("PRAGMA integrity_check").fetchall()
db.close()
if result != [("ok",)]:
    print(f"integrity_check says {result}")
    sys.exit()
log = data / "analytics.jsonl"
lines = log.read_bytes().split(b"\n") if log.exists() else []
for number, line in enumerate(lines, 1):
    if line.count(b'{"t":') > 1:
        print(f"analytics line {number} holds two records: {line[:200]!r}")
        break
PY
    ) || fail "the checker failed"
    [[ -z "$problem" ]] || fail "$problem"
done

torn=$(python3 - "$data/analytics.jsonl" <<'PY'
import json, sys
count = 0
try:
    for line in open(sys.argv[1], "rb").read().split(b"\n"):
        if not line:
            continue
        try:
            json.loads(line)
        except ValueError:
            count += 1
except FileNotFoundError:
    pass
print(count)
PY
)
records=$(wc -l <"$data/analytics.jsonl" 2>/dev/null || echo 0)
attempts=$(wc -l <"$data/attempts.txt")
if ((two)) && ((refused == 0)); then
    keep=1
    echo "kill-test: no second bot ever found the data directory in use; kept at $data" >&2
    exit 1
fi
echo "kill-test: $kills kills in $((SECONDS - start)) s: the store opened and passed its integrity" \
    "check every time; Level_ID went from ${first:-0} (first kill) to $previous and never back;" \
    "Currency never went back (last $coins);" \
    "$attempts attempts finished, $records analytics lines, $torn cut short by a kill, none" \
    "shared$( ((two)) && echo "; two bots a round: the second refused the directory in use $refused times")"
