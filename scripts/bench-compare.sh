#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every row of the performance table, Chromalift against its reference, in one interleaved run:
# each round measures the game and the reference side by side (or one right after the other), so
# the load of a shared machine falls on both. The table shows medians over the rounds, and for
# the timed rows both the ratio of the medians and the median of each round's own ratio (the
# second is the fairer one when the machine's load moves between rounds). The reference is a
# bare SDL2 + GL ES 3.0 window drawing one triangle (bench/bare), built with the game. Windows run
# under private X servers (Xvfb picks free displays itself, so runs side by side never share
# one) on Mesa's software rasteriser; CPU (all threads) and peak memory come from /proc. A move
# is dragged with xdotool where the game says the bot would make it. Fails, with the failing
# command's own error, when anything does not run, and when a steady headless frame allocates.
#
#   scripts/bench-compare.sh [--rounds N]      (from any directory; needs root for missing
#                                               Debian packages)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds=3
shots=7  # screenshot pairs a round
while [[ $# -gt 0 ]]; do
    case "$1" in
        --rounds) rounds="$2"; shift 2 ;;
        *) echo "usage: $0 [--rounds N]" >&2; exit 2 ;;
    esac
done

trap 'echo "bench-compare: line $LINENO: \"$BASH_COMMAND\" failed (exit $?)" >&2' ERR
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "bench-compare: $*" >&2
    exit 1
}
# Runs a command with its error output kept; on failure shows what ran, its exit and its error.
must() {
    local err="$work/must.err" status=0
    "$@" 2>"$err" || status=$?
    if [[ $status -ne 0 ]]; then
        echo "bench-compare: failed (exit $status): $*" >&2
        cat "$err" >&2
        exit 1
    fi
}

# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
chromalift_install_packages
for pkg in xvfb xdotool; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        echo "Installing $pkg" >&2
        must env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        must env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$pkg"
    fi
done
# Presets are read from the working directory.
(cd "$root" && must cmake --preset release >/dev/null)
(cd "$root" && must cmake --build --preset release -j "$(nproc)" --target chromalift \
    chromalift_bare_window chromalift_bench >/dev/null)
build="$root/build/release"
game="$build/chromalift"
bare="$build/chromalift_bare_window"
hz="$(getconf CLK_TCK)"
export SDL_AUDIODRIVER="${BENCH_AUDIODRIVER:-}"  # empty: the game finds out there is no device
[[ -z "$SDL_AUDIODRIVER" ]] && unset SDL_AUDIODRIVER

# A private X server on a display it finds free itself (-displayfd); sets $display.
start_xvfb() {
    local name="$1" out="$work/xvfb-$1.display"
    : >"$out"
    Xvfb -displayfd 3 -screen 0 1280x1200x24 -nolisten tcp 3>"$out" 2>"$work/xvfb-$name.err" &
    local pid=$!
    pids+=("$pid")
    for _ in $(seq 200); do
        [[ -s "$out" ]] && break
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$work/xvfb-$name.err" >&2
            fail "Xvfb for the $name window did not start"
        fi
        sleep 0.05
    done
    display="$(tr -dc '0-9' <"$out")"
    [[ -n "$display" ]] || fail "Xvfb for the $name window gave no display"
}
calc() { awk "BEGIN {print $1}"; }
cpu_ticks() {
    [[ -r "/proc/$1/stat" ]] || fail "process $1 ($2) is gone; its log:$(printf '\n')$(cat "$3")"
    awk '{print $14 + $15}' "/proc/$1/stat"
}
hwm_kib() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
now() { date +%s.%N; }
# Waits for a line matching $2 in the log $1 (at most 10 s); echoes it.
wait_for_line() {
    local log="$1" pattern="$2"
    for _ in $(seq 400); do
        if grep -q "$pattern" "$log" 2>/dev/null; then
            grep -m1 "$pattern" "$log"
            return
        fi
        sleep 0.025
    done
    fail "no \"$pattern\" in $log; it holds:$(printf '\n')$(cat "$log")"
}
first_frame() { wait_for_line "$1" "first frame presented at" | awk '{print $NF}'; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
record() { echo "$2" >>"$work/$1"; }

# Starts the game (or the reference) in a window on display $1; sets $launched to its pid.
launch() {
    local on="$1" log="$2"
    shift 2
    DISPLAY=":$on" CHROMALIFT_REPORT_FIRST_FRAME=1 CHROMALIFT_REPORT_MOVE=1 "$@" >"$log" 2>&1 &
    launched=$!
    pids+=("$launched")
}
# Drags, on display $1 in window $2, from window point ($3, $4) to ($5, $6) over a few steps,
# as a finger would.
drag() {
    local on="$1" window="$2" x0="$3" y0="$4" x1="$5" y1="$6" step
    must env DISPLAY=":$on" xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        sleep 0.03
        must env DISPLAY=":$on" xdotool mousemove --window "$window" \
            $((x0 + (x1 - x0) * step / 8)) $((y0 + (y1 - y0) * step / 8))
    done
    sleep 0.05
    must env DISPLAY=":$on" xdotool mouseup 1
}

echo "Interleaved run, $rounds rounds, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
start_xvfb game
dg="$display"
start_xvfb reference
db="$display"
for round in $(seq "$rounds"); do
    echo "round $round/$rounds" >&2
    # Start-up, peak memory, a settled board and a move: the game and the reference side by side.
    data="$work/data-$round"
    mkdir -p "$data"
    glog="$work/game-$round.log"
    blog="$work/bare-$round.log"
    t0="$(now)"
    launch "$dg" "$glog" "$game" --data-dir "$data" --level 4 --seed 7 --no-analytics
    g="$launched"
    launch "$db" "$blog" "$bare"
    b="$launched"
    tg="$(first_frame "$glog")"
    tb="$(first_frame "$blog")"
    record startup-game "$(calc "($tg - $t0) * 1000")"
    record startup-bare "$(calc "($tb - $t0) * 1000")"
    record startup-ratio "$(calc "($tg - $t0) / ($tb - $t0)")"
    # The start overlay pulses: its cost over 10 s, 1 s after the first frame.
    sleep 1
    ag="$(cpu_ticks "$g" game "$glog")"
    ab="$(cpu_ticks "$b" reference "$blog")"
    sleep 4
    record hwm-game "$(hwm_kib "$g")"
    record hwm-bare "$(hwm_kib "$b")"
    sleep 6
    record overlay-game "$(calc "($(cpu_ticks "$g" game "$glog") - $ag) / $hz")"
    record overlay-bare "$(calc "($(cpu_ticks "$b" reference "$blog") - $ab) / $hz")"
    # A tap takes the overlay away; 30 s later the board has been still for a while.
    must env DISPLAY=":$dg" xdotool mousemove 640 600 click 1
    sleep 30
    ag="$(cpu_ticks "$g" game "$glog")"
    ab="$(cpu_ticks "$b" reference "$blog")"
    sleep 10
    record idle-game "$(calc "($(cpu_ticks "$g" game "$glog") - $ag) / $hz")"
    record idle-bare "$(calc "($(cpu_ticks "$b" reference "$blog") - $ab) / $hz")"
    # One move, where the game says the bot would make it (a blast on this seed's board): the
    # CPU of the 3 s from the press on.
    move="$(wait_for_line "$glog" "chromalift: move from")"
    read -r mx0 my0 mx1 my1 outcome < <(awk '{print $4, $5, $7, $8, $9}' <<<"$move")
    [[ "$outcome" == blasts ]] || fail "the first move on level 4, seed 7 no longer blasts"
    window="$(DISPLAY=":$dg" xdotool search --onlyvisible --name . | head -1)"
    [[ -n "$window" ]] || fail "no game window on display :$dg"
    ag="$(cpu_ticks "$g" game "$glog")"
    ab="$(cpu_ticks "$b" reference "$blog")"
    drag "$dg" "$window" "$mx0" "$my0" "$mx1" "$my1"
    sleep 2.6
    record move-game "$(calc "($(cpu_ticks "$g" game "$glog") - $ag) / $hz")"
    record move-bare "$(calc "($(cpu_ticks "$b" reference "$blog") - $ab) / $hz")"
    kill "$g" "$b"
    wait "$g" "$b" 2>/dev/null || true

    # One offscreen frame read back, whole process, one right after the other. A pair takes a
    # fraction of a second, and one pair a round moved with every stray load of a shared machine:
    # several pairs a round give the median something to settle on.
    : >"$work/shots-game-$round"
    : >"$work/shots-bare-$round"
    for _ in $(seq "$shots"); do
        for which in game bare; do
            start="$(now)"
            if [[ $which == game ]]; then
                must env SDL_VIDEODRIVER=offscreen "$game" --screenshot "$work/shot.png" \
                    --frames 1 --data-dir "$data" >/dev/null
            else
                must "$bare" --screenshot >/dev/null
            fi
            ms="$(calc "($(now) - $start) * 1000")"
            record "shot-$which" "$ms"
            record "shots-$which-$round" "$ms"
        done
    done
    record shot-ratio "$(calc "$(median <"$work/shots-game-$round") / $(median <"$work/shots-bare-$round")")"

    # The headless frame rate on the start overlay, start-up excluded (the game prints it).
    must "$game" --headless --frames 20000 --level 28 --no-analytics >"$work/headless.out"
    sed -n 's/.* \([0-9]*\) frames\/s.*/\1/p' "$work/headless.out" >>"$work/fps-game"
done

# Frames of real play: the bot through blasts, falls and refills on the largest level.
must "$build/chromalift_bench" --benchmark_filter='SteadyFrameAllocations/28|PlayFrames/28' \
    >"$work/bench.out"
# A counter of the line $1 (name $2) as a plain number: the benchmark library writes 4.4m for
# 0.0044 and 166.7k for 166700. $3: printf format.
counter() {
    sed -n "s/.*[ ]$2=\([0-9.]*[kMGmun]*\).*/\1/p" <<<"$1" | awk -v f="$3" '{
        v = $1; m = 1
        if (v ~ /k$/) m = 1e3; if (v ~ /M$/) m = 1e6; if (v ~ /G$/) m = 1e9
        if (v ~ /m$/) m = 1e-3; if (v ~ /u$/) m = 1e-6; if (v ~ /n$/) m = 1e-9
        printf f, v * m}'
}
steady_line="$(grep SteadyFrameAllocations "$work/bench.out")" || fail "no SteadyFrameAllocations line in$(printf '\n')$(cat "$work/bench.out")"
allocs="$(counter "$steady_line" allocs_per_frame "%.4g")"
play_line="$(grep PlayFrames "$work/bench.out")" || fail "no PlayFrames line in$(printf '\n')$(cat "$work/bench.out")"
play_fps="$(counter "$play_line" frames_per_s "%.0f")"
play_allocs="$(counter "$play_line" allocs_per_frame "%.4f")"

m() { median <"$work/$1"; }
row() {  # figure, game value, reference value, unit, goal[, median of the rounds' ratios]
    local ratio="—" rounds_ratio="${6:-—}"
    [[ "$3" != "—" ]] && ratio="$(awk -v a="$2" -v b="$3" 'BEGIN {printf (b > 0) ? "%.2f" : "—", a / b}')"
    printf '| %s | %s %s | %s %s | %s | %s | %s |\n' "$1" "$2" "$4" "$3" "$4" "$ratio" \
        "$rounds_ratio" "$5"
}
fmt() { awk -v v="$1" -v d="$2" 'BEGIN {printf "%." d "f", v}'; }

echo
echo "| Figure | Chromalift | Reference | Ratio of medians | Median of the rounds' ratios | Goal |"
echo "|---|---|---|---|---|---|"
row "CPU over 10 s, settled board 30 s after the last input (level 4)" \
    "$(fmt "$(m idle-game)" 2)" "$(fmt "$(m idle-bare)" 2)" s "≤ 0.2 s"
row "CPU over 10 s on the start overlay (pulsing)" \
    "$(fmt "$(m overlay-game)" 2)" "$(fmt "$(m overlay-bare)" 2)" s "≤ 0.2 s"
row "CPU of one move with a blast, the 3 s from the press (level 4)" \
    "$(fmt "$(m move-game)" 2)" "$(fmt "$(m move-bare)" 2)" s "≤ 0.3 s"
row "exec → first painted frame, 540 × 960" \
    "$(fmt "$(m startup-game)" 0)" "$(fmt "$(m startup-bare)" 0)" ms "≤ 1.1 × bare (rounds' ratios)" \
    "$(fmt "$(m startup-ratio)" 2)"
row "--screenshot x.png --frames 1, whole process" \
    "$(fmt "$(m shot-game)" 0)" "$(fmt "$(m shot-bare)" 0)" ms "≤ 1.5 ×" "$(fmt "$(m shot-ratio)" 2)"
row "peak RSS in a window (VmHWM 5 s after the first frame)" \
    "$(fmt "$(calc "$(m hwm-game) / 1024")" 1)" "$(fmt "$(calc "$(m hwm-bare) / 1024")" 1)" MiB "≤ bare + 15 MiB"
row "headless frames/s on the start overlay, --headless --frames 20000 --level 28" "$(m fps-game)" "—" "" "≥ 100,000"
row "heap allocations per steady headless frame" "${allocs:-?}" "—" "" "0"
row "play frames/s, the bot playing the largest level (BM_GamePlayFrames)" "${play_fps:-?}" "—" "" "≥ 150,000"
row "heap allocations per play frame (the engine's frame)" "${play_allocs:-?}" "—" "" "0"
echo
echo "Medians of $rounds interleaved rounds ($shots screenshot pairs each); the machine's load was $(cut -d' ' -f1-3 /proc/loadavg)."

if [[ -z "$allocs" ]] || awk -v a="$allocs" 'BEGIN {exit !(a > 0)}'; then
    fail "a steady headless frame allocates (${allocs:-no figure})"
fi
