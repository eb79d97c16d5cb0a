#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times the level simulator against its goals, on the release build:
#   one level (the largest board, entry 28) at 1000 plays, greedy:       goal <= 3 s on 15 cores
#   the whole catalogue (--all, 29 entries) at 1000 plays each, greedy:   goal <= 60 s on 15 cores,
#                                                                         <= 8 min on 2
#   the same level with the casual and the planner players, for comparison;
#   the whole catalogue with all three players, once with the settled moves on the rule engine
#   (the default) and once with every frame on the scene (--scene-driven), side by side: the
#   same results; the difference in time is the point.
# Each line gives the wall-clock time, the CPU time and the CPU time per play. The machine's load
# at the start is printed too: on a shared machine the wall-clock figures say little without it.
#
# Usage: scripts/simulate-bench.sh [--jobs J] [--plays N] [--quick]
#   --quick: skip the whole-catalogue run.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=build/release/chromalift
jobs=$(nproc)
plays=1000
quick=0
while [ $# -gt 0 ]; do
    case "$1" in
        --jobs) jobs=$2; shift 2 ;;
        --plays) plays=$2; shift 2 ;;
        --quick) quick=1; shift ;;
        *) echo "simulate-bench: unknown option $1" >&2; exit 2 ;;
    esac
done
if [ ! -x "$binary" ]; then
    echo "simulate-bench: build the release first: cmake --preset release && cmake --build --preset release" >&2
    exit 2
fi

echo "cores $(nproc), jobs $jobs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
run() {  # label, plays in all, simulator arguments...
    local label=$1 total=$2
    shift 2
    local report
    report=$( { /usr/bin/time -f "%e %U %S" "$binary" --simulate --json --jobs "$jobs" "$@" >/dev/null; } 2>&1 | tail -1)
    read -r wall user sys <<<"$report"
    awk -v l="$label" -v w="$wall" -v u="$user" -v s="$sys" -v n="$total" \
        'BEGIN { printf "%-34s %8.1f s wall %9.1f s cpu %7.1f ms cpu/play\n", l, w, u + s, 1000 * (u + s) / n }'
}
run "entry 28, $plays plays, greedy" "$plays" --level 28 --plays "$plays" --bot greedy
run "entry 28, $plays plays, casual" "$plays" --level 28 --plays "$plays" --bot casual
run "entry 28, $plays plays, planner" "$plays" --level 28 --plays "$plays" --bot planner
if [ "$quick" = 0 ]; then
    run "--all, $plays plays, greedy" $((29 * plays)) --all --plays "$plays" --bot greedy
    all3=(--all --plays "$plays" --bot greedy --bot casual --bot planner)
    run "--all, $plays plays, 3 bots" $((3 * 29 * plays)) "${all3[@]}"
    run "--all, $plays plays, 3 bots, scene" $((3 * 29 * plays)) "${all3[@]}" --scene-driven
fi
