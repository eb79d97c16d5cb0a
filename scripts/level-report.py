#!/usr/bin/env python3
"""Rates every catalogue level with the headless bot and writes docs/levels.md.

Each level is played once per seed (1..50 by default), each attempt in its own process from a
fresh store: `chromalift --headless --autoplay --levels 1 --level L --seed S --no-analytics`.
The win rate of each level is checked against the difficulty band of its place in the catalogue.

Usage (after `cmake --preset release && cmake --build --preset release`):
    python3 scripts/level-report.py                  # rate all levels, rewrite docs/levels.md
    python3 scripts/level-report.py --only 4-9       # rate a few levels, print them only
    python3 scripts/level-report.py --levels-file F  # rate a draft catalogue, print only

Exit status: 0 when every rated level lies in its band, 1 when one does not, 2 when the bot or
the game failed (the failing commands are named on stderr).
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PLAYED_LEVELS = 29  # entries 0..28 are played; 14..28 repeat from level 29 on

# Win-rate bands, in percent, by catalogue index: the tutorials must always be won, the first
# levels nearly always, and the repeating entries must stay fair for a player who meets them
# forever.
BANDS = [
    (range(0, 4), 100, 100),
    (range(4, 7), 80, 100),
    (range(7, 10), 70, 95),
    (range(10, 14), 55, 90),
    (range(14, PLAYED_LEVELS), 45, 75),
]

GOAL_NAMES = {10: "any", 11: "red", 12: "yellow", 13: "green", 14: "blue", 15: "purple",
              16: "turquoise", 17: "pink", 18: "orange", 20: "brick"}


def band_of(index):
    for indices, low, high in BANDS:
        if index in indices:
            return low, high
    return None


def read_design(text):
    """The listed rows of a design text as lists of one-digit codes (the reader's closed row
    below them is left out)."""
    return [[int(c) for c in re.findall(r"\d", row)] for row in re.findall(r"\{([^{}]*)\}", text)]


def features(level, index):
    """The mechanics a level uses, as (key, text, kind) triples. A key is new when no earlier
    level used it; kinds (bricks, holes, goal kinds...) are named when a level combines them."""
    rows = read_design(level["levelDesign"])
    columns = len(rows[0]) if rows else 0
    codes = [c for row in rows for c in row]
    pickers = codes.count(2)
    board_rows = [row for row in rows if any(c in (1, 3, 4) or c >= 5 for c in row)]
    holes = sum(row.count(0) + (columns - len(row)) for row in board_rows)
    goals = level["orders"]
    found = [(f"width {columns}", f"{columns} columns", False),
             (f"colours {level['typeCount']}", f"{level['typeCount']} colours", False),
             (f"goals {len(goals)}", f"{len(goals)} goals" if len(goals) != 1 else "1 goal", False),
             (f"pickers {pickers}",
              f"{pickers} picker cells" if pickers != 1 else "1 picker cell", False)]
    if codes.count(3):
        found.append(("bricks", "bricks", True))
    if codes.count(4):
        found.append(("bombs", "bombs in the design", True))
    if holes:
        found.append(("holes", "closed-cell shapes", True))
    if any(g["type"] == 20 for g in goals):
        found.append(("brick goal", "brick goal", True))
    if any(g["type"] == 10 for g in goals):
        found.append(("any goal", "any-block goal", True))
    if pickers == 1 and index >= 4:
        found.append(("single picker", "a single picker cell", True))
    if index == 3:
        found.append(("big-blast bombs", "8+ groups leave bombs", False))
    return found


def describe(catalogue):
    """Per level: size, colours, goals and the mechanics it introduces or combines."""
    seen = set()
    rows = []
    for index, level in enumerate(catalogue):
        design = read_design(level["levelDesign"])
        found = features(level, index)
        new = [text for key, text, _ in found if key not in seen]
        old_kinds = [text for key, text, kind in found if kind and key in seen]
        seen.update(key for key, _, _ in found)
        if index < 4:
            mechanics = "tutorial: " + ", ".join(new) if new else "tutorial"
        elif new:
            mechanics = "introduces " + ", ".join(new)
            if old_kinds:
                mechanics += "; with " + ", ".join(old_kinds)
        elif old_kinds:
            mechanics = "combines " + ", ".join(old_kinds)
        else:
            mechanics = f"{len(level['orders'])} colour goals on an open board"
        goals = ", ".join(f"{g['count']} {GOAL_NAMES.get(g['type'], 'red')}"
                          for g in level["orders"]) or "none"
        rows.append({
            "size": f"{len(design)} x {len(design[0]) if design else 0}",
            "colours": level["typeCount"],
            "goals": goals,
            "moves": level["move"],
            "pickers": sum(row.count(2) for row in design),
            "mechanics": mechanics,
        })
    return rows


def parse_ranges(text, count):
    chosen = set()
    for part in text.split(","):
        part = part.strip()
        if not part:
            continue
        low, _, high = part.partition("-")
        for i in range(int(low), int(high or low) + 1):
            if 0 <= i < count:
                chosen.add(i)
    return sorted(chosen)


def play(binary, assets, level, seed):
    """One attempt of the bot: (won, moves used, error text or None)."""
    command = [str(binary), "--headless", "--autoplay", "--levels", "1", "--level", str(level),
               "--seed", str(seed), "--no-analytics", "--assets", str(assets)]
    try:
        run = subprocess.run(command, capture_output=True, text=True, timeout=600)
    except subprocess.TimeoutExpired:
        return None, None, " ".join(command) + ": no result within 600 s"
    lines = run.stdout.strip().splitlines()
    fields = lines[0].split("\t") if lines else []
    if run.returncode != 0 or len(fields) < 7 or fields[3] not in ("won", "lost"):
        detail = (run.stderr.strip() or run.stdout.strip() or "no output").splitlines()[-1]
        return None, None, f"{' '.join(command)}: exit {run.returncode}: {detail}"
    return fields[3] == "won", int(fields[4]), None


def rate(binary, assets, levels, seeds, jobs):
    """Win counts and moves used per level, and the failures seen."""
    tasks = [(level, seed) for level in levels for seed in range(1, seeds + 1)]
    results = {level: [] for level in levels}
    failures = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        outcomes = pool.map(lambda t: (t, play(binary, assets, *t)), tasks)
        for (level, seed), (won, moves, error) in outcomes:
            if error:
                failures.append((level, seed, error))
            else:
                results[level].append((won, moves))
    return results, failures


def write_markdown(path, described, results, failures, seeds):
    lines = [
        "# Levels",
        "",
        "Made by `scripts/level-report.py` from the headless bot's play; do not edit by hand.",
        "Regenerate after changing `Assets/Resources/level.json`:",
        "",
        "    cmake --preset release && cmake --build --preset release",
        "    python3 scripts/level-report.py",
        "",
        f"Each level is played by the greedy bot once per seed 1 to {seeds}, every attempt from a",
        "fresh store (`chromalift --headless --autoplay --levels 1 --level L --seed S`). The bot",
        "takes the largest blast that counts for the open goals; a player who looks ahead does",
        "better, so the rates are a floor. Entries 14 to 28 repeat forever from level 29 on",
        "(level 29 plays entry 14, level 43 entry 28, level 44 entry 14 again).",
        "",
        "Size is listed rows x columns (the picker row included); goals are block counts by kind;",
        "\"won\" is the bot's win rate, \"moves used\" the mean moves of its wins.",
        "",
        "| Entry | Size | Colours | Goals | Moves | Pickers | Mechanics | Won | Moves used | Band | In band |",
        "|---|---|---|---|---|---|---|---|---|---|---|",
    ]
    for index, row in enumerate(described):
        played = results.get(index, [])
        wins = [moves for won, moves in played if won]
        rate_pct = 100.0 * len(wins) / len(played) if played else 0.0
        used = f"{sum(wins) / len(wins):.1f}" if wins else "-"
        band = band_of(index)
        band_text = "not played" if not band else (
            f"{band[0]} %" if band[0] == band[1] else f"{band[0]}-{band[1]} %")
        inside = "yes" if band and band[0] <= rate_pct <= band[1] else ("-" if not band else "no")
        lines.append(
            f"| {index} | {row['size']} | {row['colours']} | {row['goals']} | {row['moves']} "
            f"| {row['pickers']} | {row['mechanics']} | {len(wins)}/{len(played)} "
            f"({rate_pct:.0f} %) | {used} | {band_text} | {inside} |")
    lines += ["", "Bands (win rate of the bot, by entry):", ""]
    for indices, low, high in BANDS:
        span = f"{low} %" if low == high else f"{low} to {high} %"
        lines.append(f"- entries {indices.start} to {indices.stop - 1}: {span}")
    if failures:
        lines += ["", "Attempts that did not finish (left out of the rates above):", ""]
        for level, seed, error in failures:
            lines.append(f"- entry {level}, seed {seed}: {error.split(': ', 1)[-1]}")
    lines.append("")
    Path(path).write_text("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=str(ROOT / "build" / "release" / "chromalift"),
                        help="the chromalift executable (default: the release build)")
    parser.add_argument("--levels-file", default=str(ROOT / "Assets" / "Resources" / "level.json"),
                        help="the catalogue to rate (default: the shipped one)")
    parser.add_argument("--seeds", type=int, default=50, help="seeds per level (default 50)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2,
                        help="attempts played at once (default: one per core)")
    parser.add_argument("--only", help="rate only these entries, e.g. 4-9,12 (prints only)")
    parser.add_argument("--out", help="markdown file to write (default: docs/levels.md when the "
                        "whole shipped catalogue is rated)")
    args = parser.parse_args()

    binary = Path(args.binary)
    if not os.access(binary, os.X_OK):
        sys.exit(f"level-report: no executable at {binary}; build it with "
                 "`cmake --preset release && cmake --build --preset release`")
    levels_file = Path(args.levels_file).resolve()
    try:
        catalogue = json.loads(levels_file.read_text())["levels"]
    except (OSError, ValueError, KeyError, TypeError) as error:
        sys.exit(f"level-report: cannot read the catalogue {levels_file}: {error}")
    if args.seeds < 1 or args.jobs < 1:
        sys.exit("level-report: --seeds and --jobs must be at least 1")

    count = min(len(catalogue), PLAYED_LEVELS)
    levels = parse_ranges(args.only, count) if args.only else list(range(count))
    shipped = levels_file == (ROOT / "Assets" / "Resources" / "level.json").resolve()
    out = args.out or (str(ROOT / "docs" / "levels.md") if shipped and not args.only else None)

    with tempfile.TemporaryDirectory(prefix="chromalift-level-report-") as scratch:
        assets = ROOT
        if not shipped:
            # The game reads its catalogue from <assets>/Assets/Resources/level.json: give it a
            # copy of the shipped resources with the draft catalogue in place.
            assets = Path(scratch)
            shutil.copytree(ROOT / "Assets", assets / "Assets")
            shutil.copyfile(levels_file, assets / "Assets" / "Resources" / "level.json")
        results, failures = rate(binary, assets, levels, args.seeds, args.jobs)

    described = describe(catalogue)
    outside = []
    for index in levels:
        played = results[index]
        wins = [m for won, m in played if won]
        pct = 100.0 * len(wins) / len(played) if played else 0.0
        low, high = band_of(index)
        mark = "" if low <= pct <= high else f"  OUTSIDE {low}-{high} %"
        if mark:
            outside.append(index)
        used = f"{sum(wins) / len(wins):.1f}" if wins else "-"
        print(f"{index:2d}  {described[index]['size']:>6}  {described[index]['moves']:3d} moves"
              f"  won {len(wins):3d}/{len(played)} ({pct:5.1f} %)  used {used:>5}{mark}")
    for _, _, failure in failures:
        print(f"level-report: {failure}", file=sys.stderr)
    if out:
        write_markdown(out, described, results, failures, args.seeds)
        print(f"level-report: wrote {out}")
    if failures:
        return 2
    return 1 if outside else 0


if __name__ == "__main__":
    sys.exit(main())
