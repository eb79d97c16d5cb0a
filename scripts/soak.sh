#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Long-play memory soak: the release build's bot plays ATTEMPTS level attempts (default 6000) on
# one fresh data directory while the game's resident memory is sampled every SECONDS seconds
# (default 2). Prints each sample, then the median of the first and of the last quarter of the
# samples and their ratio; exits 1 when the last quarter's median is more than 10 % above the
# first's (memory that grows with play). The bot's attempt lines go to the data directory's
# attempts.txt.
#
#   scripts/soak.sh [ATTEMPTS] [SECONDS]
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$chromalift_root"  # the presets are found from the working directory
attempts="${1:-6000}"
interval="${2:-2}"
if ! [[ "$attempts" =~ ^[1-9][0-9]*$ && "$interval" =~ ^[0-9]+([.][0-9]+)?$ ]]; then
    echo "usage: scripts/soak.sh [ATTEMPTS] [SECONDS]" >&2
    exit 2
fi
chromalift_install_packages
# Ninja reports a failed build on stdout: show it only then.
built=$(chromalift_build release 2>&1) || { echo "$built" >&2; exit 1; }

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$chromalift_root/build/release/chromalift" --headless --autoplay --levels "$attempts" \
    --data-dir "$data" --assets "$chromalift_root" >"$data/attempts.txt" &
game=$!

samples=()
start=$SECONDS
while kill -0 "$game" 2>/dev/null; do
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$game/status" 2>/dev/null || true)
    played=$(wc -l <"$data/attempts.txt")
    # Samples count from the first finished attempt on, once start-up is over.
    if [[ -n "$rss" ]] && ((played > 0)); then
        samples+=("$rss")
        printf '%6ds  %6d attempts  RSS %6d KiB\n' $((SECONDS - start)) "$played" "$rss"
    fi
    sleep "$interval"
done
status=0
wait "$game" || status=$?
played=$(wc -l <"$data/attempts.txt")
echo "bot exit status $status after $played of $attempts attempts in $((SECONDS - start)) s"
[[ $status -eq 0 ]] || exit 1

count=${#samples[@]}
if ((count < 8)); then
    echo "too few samples ($count) to compare; play longer or sample more often" >&2
    exit 1
fi
printf '%s\n' "${samples[@]}" | python3 -c '
import statistics, sys
rss = [int(line) for line in sys.stdin]
quarter = len(rss) // 4
first, last = statistics.median(rss[:quarter]), statistics.median(rss[-quarter:])
print(f"median RSS: first quarter {first / 1024:.1f} MiB, last quarter {last / 1024:.1f} MiB, "
      f"ratio {last / first:.3f} (peak {max(rss) / 1024:.1f} MiB)")
sys.exit(0 if last <= first * 1.10 else 1)
'
