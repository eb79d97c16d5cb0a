#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every row of the performance table, Chromalift against its reference, in one interleaved run:
# each round measures the game and the reference side by side (or one right after the other), so
# the load of a shared machine falls on both; the table shows medians over the rounds and their
# ratio. The reference is a bare SDL2 + GL ES 3.0 window drawing one triangle (bench/bare), built
# with the game. Windows run under Xvfb (Mesa's software rasteriser); CPU (all threads) and peak
# memory come from /proc. Fails when a steady headless frame allocates.
#
#   scripts/bench-compare.sh [--rounds N]      (needs root for missing Debian packages)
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

# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
chromalift_install_packages
for pkg in xvfb xdotool; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        echo "Installing $pkg" >&2
        DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$pkg" \
            >/dev/null 2>&1
    fi
done
cmake --preset release -S "$root" >/dev/null
cmake --build --preset release -j "$(nproc)" --target chromalift chromalift_bare_window \
    chromalift_bench >/dev/null
build="$root/build/release"
game="$build/chromalift"
bare="$build/chromalift_bare_window"

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
hz="$(getconf CLK_TCK)"
export SDL_AUDIODRIVER="${BENCH_AUDIODRIVER:-}"  # empty: the game finds out there is no device
[[ -z "$SDL_AUDIODRIVER" ]] && unset SDL_AUDIODRIVER

# A private X server on a free display, from 170 up; sets $display.
start_xvfb() {
    local n="${1:-170}"
    while [[ -e "/tmp/.X11-unix/X$n" || -e "/tmp/.X$n-lock" ]]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1200x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [[ -e "/tmp/.X11-unix/X$n" ]] && break; sleep 0.05; done
    display="$n"
}
calc() { awk "BEGIN {print $1}"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hwm_kib() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
now() { date +%s.%N; }
# Waits for "first frame presented at T" in a log; echoes T.
first_frame() {
    local log="$1"
    for _ in $(seq 400); do
        if grep -q "first frame presented at" "$log" 2>/dev/null; then
            grep -m1 "first frame presented at" "$log" | awk '{print $NF}'
            return
        fi
        sleep 0.025
    done
    echo "no first frame in $log" >&2
    cat "$log" >&2
    exit 1
}
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
record() { echo "$2" >>"$work/$1"; }

# Starts the game (or the reference) in a window on display $1; sets $launched to its pid.
launch() {
    local on="$1" log="$2"
    shift 2
    DISPLAY=":$on" CHROMALIFT_REPORT_FIRST_FRAME=1 "$@" >"$log" 2>&1 &
    launched=$!
    pids+=("$launched")
}

echo "Interleaved run, $rounds rounds, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
start_xvfb 170
dg="$display"
start_xvfb $((dg + 1))
db="$display"
for round in $(seq "$rounds"); do
    echo "round $round/$rounds" >&2
    # Start-up, peak memory and a settled board: the game and the reference side by side.
    data="$work/data-$round"
    mkdir -p "$data"
    t0="$(now)"
    launch "$dg" "$work/game-$round.log" "$game" --data-dir "$data" --level 4 --no-analytics
    g="$launched"
    launch "$db" "$work/bare-$round.log" "$bare"
    b="$launched"
    tg="$(first_frame "$work/game-$round.log")"
    tb="$(first_frame "$work/bare-$round.log")"
    record startup-game "$(calc "($tg - $t0) * 1000")"
    record startup-bare "$(calc "($tb - $t0) * 1000")"
    # The start overlay pulses: its cost over 10 s, 1 s after the first frame.
    sleep 1
    ag="$(cpu_ticks "$g")"
    ab="$(cpu_ticks "$b")"
    sleep 4
    record hwm-game "$(hwm_kib "$g")"
    record hwm-bare "$(hwm_kib "$b")"
    sleep 6
    record overlay-game "$(calc "($(cpu_ticks "$g") - $ag) / $hz")"
    record overlay-bare "$(calc "($(cpu_ticks "$b") - $ab) / $hz")"
    # A tap takes the overlay away; 30 s later the board has been still for a while.
    DISPLAY=":$dg" xdotool mousemove 640 600 click 1
    sleep 30
    ag="$(cpu_ticks "$g")"
    ab="$(cpu_ticks "$b")"
    sleep 10
    record idle-game "$(calc "($(cpu_ticks "$g") - $ag) / $hz")"
    record idle-bare "$(calc "($(cpu_ticks "$b") - $ab) / $hz")"
    kill "$g" "$b"
    wait "$g" "$b" 2>/dev/null || true

    # One offscreen frame read back, whole process, one right after the other. A pair takes a
    # fraction of a second, and one pair a round moved with every stray load of a shared machine:
    # several pairs a round give the median something to settle on.
    for _ in $(seq "$shots"); do
        for which in game bare; do
            start="$(now)"
            if [[ $which == game ]]; then
                SDL_VIDEODRIVER=offscreen "$game" --screenshot "$work/shot.png" --frames 1 \
                    --data-dir "$data" >/dev/null 2>&1
            else
                "$bare" --screenshot
            fi
            record "shot-$which" "$(calc "($(now) - $start) * 1000")"
        done
    done

    # The headless frame rate, start-up excluded (the game prints it).
    "$game" --headless --frames 20000 --level 28 --no-analytics 2>/dev/null |
        sed -n 's/.* \([0-9]*\) frames\/s.*/\1/p' >>"$work/fps-game"
done

allocs="$("$build/chromalift_bench" --benchmark_filter='SteadyFrameAllocations/28' 2>/dev/null |
    sed -n 's/.*allocs_per_frame=\([0-9.]*\).*/\1/p')"

m() { median <"$work/$1"; }
row() {  # figure, game value, reference value, unit, goal
    local ratio="—"
    [[ "$3" != "—" ]] && ratio="$(awk -v a="$2" -v b="$3" 'BEGIN {printf (b > 0) ? "%.2f" : "—", a / b}')"
    printf '| %s | %s %s | %s %s | %s | %s |\n' "$1" "$2" "$4" "$3" "$4" "$ratio" "$5"
}
fmt() { awk -v v="$1" -v d="$2" 'BEGIN {printf "%." d "f", v}'; }

echo
echo "| Figure | Chromalift | Reference | Chromalift ÷ reference | Goal |"
echo "|---|---|---|---|---|"
row "CPU over 10 s, settled board 30 s after the last input (level 4)" \
    "$(fmt "$(m idle-game)" 2)" "$(fmt "$(m idle-bare)" 2)" s "≤ 0.2 s"
row "CPU over 10 s on the start overlay (pulsing)" \
    "$(fmt "$(m overlay-game)" 2)" "$(fmt "$(m overlay-bare)" 2)" s "≤ 2 s"
row "exec → first painted frame, 540 × 960" \
    "$(fmt "$(m startup-game)" 0)" "$(fmt "$(m startup-bare)" 0)" ms "≤ 1.3 × bare, one window"
row "--screenshot x.png --frames 1, whole process" \
    "$(fmt "$(m shot-game)" 0)" "$(fmt "$(m shot-bare)" 0)" ms "≤ 1.5 ×"
row "peak RSS in a window (VmHWM 5 s after the first frame)" \
    "$(fmt "$(calc "$(m hwm-game) / 1024")" 1)" "$(fmt "$(calc "$(m hwm-bare) / 1024")" 1)" MiB "≤ bare + 15 MiB"
row "headless frames/s, --headless --frames 20000 --level 28" "$(m fps-game)" "—" "" "≥ 100,000"
row "heap allocations per steady headless frame" "${allocs:-?}" "—" "" "0"
echo
echo "Medians of $rounds interleaved rounds ($shots screenshot pairs each); the machine's load was $(cut -d' ' -f1-3 /proc/loadavg)."

if [[ -z "$allocs" ]] || awk -v a="$allocs" 'BEGIN {exit !(a > 0)}'; then
    echo "bench-compare: a steady headless frame allocates (${allocs:-no figure})" >&2
    exit 1
fi
