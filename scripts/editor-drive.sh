#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives the level editor in a real window under Xvfb as a designer would, step by step, on a
# scratch copy of the assets (the project's level file is never written), and measures what the
# idle editor costs.
#
# Usage: scripts/editor-drive.sh [--build PRESET] OUT_DIR STEP...
#   idle S          sit still S seconds; prints the editor's CPU seconds over them
#   click X Y       a click as a person makes it, at window point X Y: the pointer goes there,
#                   rests, the button goes down and comes up 0.15 s later (xdotool's instant
#                   click lands within one frame and ImGui can miss it)
#   drag X1 Y1 X2 Y2  button down at the first point, moved in steps to the second, up there
#   move X Y        the pointer rests at window point X Y (a tooltip shows after a moment)
#   key K           a key or chord as xdotool names it (ctrl+s, Return, 3)
#   type TEXT       types TEXT (one word)
#   sleep S         waits S seconds
#   shot NAME       OUT_DIR/NAME.png of the whole screen
#   children        prints how many processes the editor has started that still run, and the
#                   command line of each
# The editor's own output goes to OUT_DIR/editor.log, its exports to OUT_DIR; its level file is
# OUT_DIR/assets/...
# Example, the idle cost and a click on Simulate after it:
#   scripts/editor-drive.sh /tmp/drive idle 10 click 916 115 sleep 1 children shot simulated
set -euo pipefail
source "$(dirname "$0")/setup.sh"
preset=test
if [[ "${1:-}" == --build ]]; then
    preset=$2
    shift 2
fi
[[ $# -ge 1 ]] || { sed -n '6,24p' "$0" >&2; exit 2; }
out=$(realpath -m "$1")
shift
chromalift_install_packages
chromalift_install_packages "$chromalift_root/scripts/editor-drive-packages.txt"
chromalift_build "$preset" >/dev/null
mkdir -p "$out"
rm -rf "$out/assets"
mkdir -p "$out/assets"
cp -r "$chromalift_root/Assets" "$out/assets/"

if [[ -z "${CHROMALIFT_DRIVE_INSIDE:-}" ]]; then
    # A free display of its own, at a size with room around the editor's 1280 x 800 window.
    CHROMALIFT_DRIVE_INSIDE=1 exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" --build "$preset" \
        "$out" "$@"
fi

export SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
# What the editor exports lands in OUT_DIR, its working folder.
cd "$out"
"$chromalift_root/build/$preset/chromalift" --editor --assets "$out/assets" >"$out/editor.log" 2>&1 &
pid=$!
finish() {
    # The close asks once; a second stop ends the editor without asking.
    kill -INT "$pid" 2>/dev/null || true
    sleep 1
    kill -INT "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
trap finish EXIT

window=""
for _ in $(seq 1 240); do
    window=$(xdotool search --name "Chromalift level editor" 2>/dev/null | head -n 1 || true)
    [[ -n "$window" ]] && break
    sleep 0.5
done
[[ -n "$window" ]] || { echo "editor-drive: the editor's window did not open" >&2; exit 1; }
# Its first frames (fonts, the level list) before the first step.
sleep 3
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y

cpu_ticks() { awk '{print $14 + $15 + $16 + $17}' "/proc/$pid/stat"; }
to_screen() { echo $((origin_x + $1)) $((origin_y + $2)); }

while [[ $# -gt 0 ]]; do
    step=$1
    shift
    case "$step" in
        idle)
            before=$(cpu_ticks)
            sleep "$1"
            after=$(cpu_ticks)
            echo "idle $1 s: $(awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" \
                'BEGIN { printf "%.2f", t / hz }') CPU seconds"
            shift
            ;;
        click)
            read -r sx sy < <(to_screen "$1" "$2")
            shift 2
            xdotool mousemove "$sx" "$sy"
            sleep 0.3
            xdotool mousedown 1
            sleep 0.15
            xdotool mouseup 1
            sleep 0.3
            ;;
        move)
            read -r sx sy < <(to_screen "$1" "$2")
            shift 2
            xdotool mousemove "$sx" "$sy"
            sleep 1
            ;;
        drag)
            read -r ax ay < <(to_screen "$1" "$2")
            read -r bx by < <(to_screen "$3" "$4")
            shift 4
            xdotool mousemove "$ax" "$ay"
            sleep 0.3
            xdotool mousedown 1
            for i in 1 2 3 4 5 6 7 8; do
                sleep 0.05
                xdotool mousemove $((ax + (bx - ax) * i / 8)) $((ay + (by - ay) * i / 8))
            done
            sleep 0.15
            xdotool mouseup 1
            sleep 0.3
            ;;
        key)
            xdotool key --delay 120 "$1"
            shift
            sleep 0.3
            ;;
        type)
            xdotool type --delay 80 "$1"
            shift
            sleep 0.3
            ;;
        sleep)
            sleep "$1"
            shift
            ;;
        shot)
            xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/$1.png"
            echo "shot $out/$1.png"
            shift
            ;;
        children)
            echo "children running: $(pgrep -P "$pid" | wc -l)"
            ps -o args= --ppid "$pid" | sed 's/^/  /' || true
            ;;
        *)
            echo "editor-drive: unknown step $step" >&2
            exit 2
            ;;
    esac
done
