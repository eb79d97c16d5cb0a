#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets of tests/fuzz (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for SECONDS seconds (default 60), seeded from tests/fuzz/corpus/<name>/. New inputs
# go to a scratch corpus, never into the project's. Prints one line per target (runs, executions
# per second, coverage); a crash, leak or failed check keeps its input under build/fuzz/findings/
# and makes the script exit 1.
#
#   scripts/fuzz.sh [SECONDS]
#
# FUZZ_JOBS (default: the number of cores, at most 6) targets run at once. FUZZ_KEEP=1 keeps the
# scratch corpora (build/fuzz/corpus/) from one run to the next.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$chromalift_root"  # the presets are found from the working directory
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS]  (a whole number of seconds per target)" >&2
    exit 2
fi
chromalift_install_packages
# Ninja reports a failed build on stdout: show it only then.
built=$(cmake --preset fuzz -S "$chromalift_root" 2>&1 &&
    cmake --build --preset fuzz -j "$(nproc)" 2>&1) || { echo "$built" >&2; exit 1; }

build="$chromalift_root/build/fuzz"
findings="$build/findings"
mkdir -p "$findings"
[[ "${FUZZ_KEEP:-0}" == 1 ]] || rm -rf "$build/corpus"
jobs="${FUZZ_JOBS:-$(nproc)}"
((jobs > 6)) && jobs=6

run_one() {
    local target="$1" name="${1#fuzz_}"
    local scratch="$build/corpus/$name" log="$build/logs/$name.log"
    mkdir -p "$scratch" "$build/logs"
    local status=0
    # -rss_limit_mb: the store target keeps SQLite's caches; 2 GB is far above any healthy run.
    "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$findings/$name-" \
        "$scratch" "$chromalift_root/tests/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
    local runs speed cov
    runs=$(awk '/^stat::number_of_executed_units:/ {print $2}' "$log")
    speed=$(awk '/^stat::average_exec_per_sec:/ {print $2}' "$log")
    cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
    if ((status == 0)); then
        printf '%-18s ok      %12s runs  %8s/s  coverage %s\n' "$name" "${runs:-?}" "${speed:-?}" "${cov:-?}"
    else
        printf '%-18s FAILED  exit %d; see %s\n' "$name" "$status" "$log"
        grep -E '^(==[0-9]+==|SUMMARY|artifact_prefix)' "$log" | head -5 | sed 's/^/    /'
        return 1
    fi
}

targets=()
for binary in "$build"/fuzz_*; do
    [[ -x "$binary" && -f "$binary" ]] && targets+=("$(basename "$binary")")
done
echo "fuzzing ${#targets[@]} targets for $seconds s each, $jobs at a time"
failed=0
running=0
pids=()
for target in "${targets[@]}"; do
    run_one "$target" &
    pids+=($!)
    running=$((running + 1))
    if ((running >= jobs)); then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
