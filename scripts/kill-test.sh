#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Crash safety: the bot plays on one data directory and is killed with SIGKILL at a random moment,
# N times (default 100). After every kill the store must open (the game's own --store-dump), pass
# SQLite's integrity check, never be taken for damaged or unwritable by the game, and hold a
# Level_ID no lower than after the kill before; no two analytics records may ever share a line (a
# record cut short by the kill is allowed, and counted). Exits 1 at the first failure, with the
# data directory kept.
#
#   scripts/kill-test.sh [N]
#
# KILL_TEST_PRESET (default release) is the build that plays; ./test uses its test build.
# KILL_TEST_MAX_SECONDS (default 1.5) is the longest a run plays before its kill.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$chromalift_root"  # the presets are found from the working directory
kills="${1:-100}"
preset="${KILL_TEST_PRESET:-release}"
longest="${KILL_TEST_MAX_SECONDS:-1.5}"
if ! [[ "$kills" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/kill-test.sh [N]  (a whole number of kills)" >&2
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

previous=0
first=""  # Level_ID after the first kill
start=$SECONDS
for ((kill = 1; kill <= kills; kill++)); do
    "$game" --headless --autoplay --levels 1000000 --seed "$kill" --data-dir "$data" \
        --assets "$chromalift_root" >>"$data/attempts.txt" 2>>"$data/game-stderr.txt" &
    pid=$!
    sleep "$(awk -v r="$RANDOM" -v top="$longest" 'BEGIN { printf "%.3f", 0.05 + (top - 0.05) * r / 32767 }')"
    kill -KILL "$pid" 2>/dev/null || fail "the game had already stopped: $(tail -3 "$data/game-stderr.txt")"
    wait "$pid" 2>/dev/null || true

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
    # A kill must never make the store look damaged, unwritable or partly unreadable.
    complaint='moved to\|not usable\|saving is off\|unreadable entries'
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
echo "kill-test: $kills kills in $((SECONDS - start)) s: the store opened and passed its integrity" \
    "check every time; Level_ID went from ${first:-0} (first kill) to $previous and never back;" \
    "$attempts attempts finished, $records analytics lines, $torn cut short by a kill, none shared"
