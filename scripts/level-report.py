#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Rates every catalogue level with the level simulator and writes docs/levels.md.

Each entry is played 1000 times (by default) by each of three simulated players, greedy, casual
and planner, in one `chromalift --simulate --json` run. Every player's win rate is checked against
the entry's intended band in Assets/Resources/level-bands.json (the tutorials, entries 0 to 3,
always won by greedy and at least 98 % of the time by the others), and past the tutorials the skill gaps and the cascade share are checked:
planner - casual at least 12 points on entries 4 to 9 and 20 from entry 10 on, planner - greedy at
least 10 points from entry 10 on, and under half of the goal progress made by cascades.

Usage (after `cmake --preset release && cmake --build --preset release`):
    python3 scripts/level-report.py                  # rate all levels, rewrite docs/levels.md
    python3 scripts/level-report.py --only 4-9       # rate a few levels, print them only
    python3 scripts/level-report.py --levels-file F  # rate a draft catalogue, print only
    python3 scripts/level-report.py --from-json R    # the ratings of a finished (merged) run

Exit status: 0 when no rated level is flagged, 1 when one is; the simulator's own failures stop
the script with its message.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PLAYED_LEVELS = 29  # entries 0..28 are played; 14..28 repeat from level 29 on

TUTORIALS = range(0, 4)  # always won by greedy, nearly always by the others
BANDS_FILE = ROOT / "Assets" / "Resources" / "level-bands.json"
# Looking ahead must pay: the least planner - casual and planner - greedy gaps, in win-rate
# points, by entry (from, to inclusive).
SKILL_GAPS = [
    (4, 9, 12, None),
    (10, PLAYED_LEVELS - 1, 20, 10),
]
# One drop's cascades must not do the player's work: the most of an entry's goal progress that
# cascades may make.
CASCADE_SHARE_MAX = 0.5

BOTS = ("greedy", "casual", "planner")

GOAL_NAMES = {10: "any", 11: "red", 12: "yellow", 13: "green", 14: "blue", 15: "purple",
              16: "turquoise", 17: "pink", 18: "orange", 20: "brick"}


def read_bands(path):
    """{entry: {bot: (low, high)}} of the intended bands file, win rates as fractions; exits with
    a message when the file cannot be used."""
    try:
        document = json.loads(Path(path).read_text())
        bands = {}
        for band in document["bands"]:
            entry = int(band["entry"])
            bands[entry] = {}
            for bot in BOTS:
                low, high = (float(x) for x in band[bot])
                if not 0.0 <= low <= high <= 1.0:
                    raise ValueError(f"entry {entry}, {bot}: [{low}, {high}] is not a band")
                bands[entry][bot] = (low, high)
        return bands
    except (OSError, ValueError, KeyError, TypeError) as error:
        sys.exit(f"level-report: cannot read the bands {path}: {error}")


def band_of(bands, index, bot):
    """(low, high) win-rate fractions for the bot on this entry, or None."""
    if index in TUTORIALS:
        return (1.0, 1.0) if bot == "greedy" else (0.98, 1.0)
    return bands.get(index, {}).get(bot)


def skill_gaps_of(index):
    """(least planner - casual, least planner - greedy or None) in points, or None."""
    for low, high, casual_gap, greedy_gap in SKILL_GAPS:
        if low <= index <= high:
            return casual_gap, greedy_gap
    return None


def cascade_share(row):
    """The share of the goal progress made by cascades, or None when the result has none."""
    if not row or "goal_progress" not in row:
        return None
    total = row["goal_progress"]
    return row["goal_progress_by_cascades"] / total if total else 0.0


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




def simulate(binary, assets, levels, plays, jobs, seed):
    """The simulator's JSON result for these entries and the three bots, or exits with its
    message."""
    command = [str(binary), "--simulate", "--json", "--plays", str(plays), "--jobs", str(jobs),
               "--seed", str(seed), "--assets", str(assets)]
    for level in levels:
        command += ["--level", str(level)]
    for bot in BOTS:
        command += ["--bot", bot]
    run = subprocess.run(command, stdout=subprocess.PIPE, text=True)
    if run.returncode != 0:
        sys.exit(f"level-report: {' '.join(command)} failed with exit status {run.returncode}")
    return json.loads(run.stdout)


def by_entry(result):
    """{entry: {bot: result row}} of a simulator result."""
    table = {}
    for row in result["results"]:
        table.setdefault(row["entry"], {})[row["bot"]] = row
    return table


def pct(x):
    return f"{100.0 * x:.0f} %"


def rate_cell(row):
    if not row or not row["plays"]:
        return "-"
    return (f"{100.0 * row['win_rate']:.1f} % ({100.0 * row['win_rate_low']:.1f}-"
            f"{100.0 * row['win_rate_high']:.1f} %)")


def moves_cell(row):
    stats = row.get("win_moves") if row else None
    if not stats:
        return "-"
    return f"{stats['median']:g} [{stats['p10']:g}-{stats['p90']:g}]"


def missed_cell(row):
    if not row or not row["losses"]:
        return "-"
    return pct(row["missed_by_one"] / row["losses"])


def goals_cell(row):
    if not row or not row["plays"]:
        return "-"
    return ", ".join(f"{g['kind']} {pct(g['met'] / row['plays'])}" for g in row["goals"])


def band_text(band):
    if not band:
        return "-"
    low, high = (round(100 * x) for x in band)
    return f"{low} %" if low == high else f"{low}-{high} %"


def flags_of(bands, index, rows):
    """Why a level needs a designer's look, as short phrases."""
    flags = []
    for bot in BOTS:
        band, row = band_of(bands, index, bot), rows.get(bot)
        if band and row and row["plays"] and not band[0] <= row["win_rate"] <= band[1]:
            flags.append(f"{bot} outside {band_text(band)}")
    gaps = skill_gaps_of(index)
    planner, casual, greedy = rows.get("planner"), rows.get("casual"), rows.get("greedy")
    if gaps and planner and planner["plays"]:
        casual_gap, greedy_gap = gaps
        if casual and casual["plays"]:
            gap = 100.0 * (planner["win_rate"] - casual["win_rate"])
            if gap < casual_gap:
                flags.append(f"planner - casual {gap:.1f} < {casual_gap}")
        if greedy_gap is not None and greedy and greedy["plays"]:
            gap = 100.0 * (planner["win_rate"] - greedy["win_rate"])
            if gap < greedy_gap:
                flags.append(f"planner - greedy {gap:.1f} < {greedy_gap}")
    if index not in TUTORIALS:
        shares = [cascade_share(rows.get(bot)) for bot in BOTS]
        worst = max((x for x in shares if x is not None), default=None)
        if worst is not None and worst >= CASCADE_SHARE_MAX:
            flags.append(f"cascades make {pct(worst)} of the goal progress")
    return flags


def write_markdown(path, described, table, result, bands):
    plays, seed = result["plays_per_level"], result["seed"]
    lines = [
        "# Levels",
        "",
        "Made by `scripts/level-report.py` from the level simulator; do not edit by hand.",
        "Regenerate after changing `Assets/Resources/level.json`:",
        "",
        "    cmake --preset release && cmake --build --preset release",
        "    python3 scripts/level-report.py",
        "",
        f"Each entry is played {plays} times by each of three simulated players, play i from a",
        f"fresh store with the game seeded {seed} + i (`chromalift --simulate --all --plays {plays}",
        "--bot greedy --bot casual --bot planner --json`; docs/simulation.md tells how the",
        "players choose their moves). Entries 14 to 28 repeat forever from level 29 on (level 29",
        "plays entry 14, level 43 entry 28, level 44 entry 14 again).",
        "",
        "Size is listed rows x columns (the picker row included); goals are block counts by kind.",
        "",
        "| Entry | Size | Colours | Goals | Moves | Pickers | Mechanics |",
        "|---|---|---|---|---|---|---|",
    ]
    for index, row in enumerate(described):
        if index >= PLAYED_LEVELS:
            break
        lines.append(f"| {index} | {row['size']} | {row['colours']} | {row['goals']} | "
                     f"{row['moves']} | {row['pickers']} | {row['mechanics']} |")
    lines += [
        "",
        "## Ratings",
        "",
        "Won: the win rate with its 95 % Wilson interval. Moves: the moves the wins used, median",
        "[10th-90th percentile]. Missed by one: the share of losses that one more move would have",
        "won, by the player's own search. Flags: a player outside its intended band (next",
        "table), a skill gap too small, cascades making half the goal progress or more.",
        "",
        "| Entry | Greedy won | Casual won | Planner won | Greedy moves | Casual moves | "
        "Planner moves | Missed by one (g/c/p) | Flags |",
        "|---|---|---|---|---|---|---|---|---|",
    ]
    flagged = []
    for index in sorted(table):
        rows = table[index]
        flags = flags_of(bands, index, rows)
        if flags:
            flagged.append(index)
        missed = " / ".join(missed_cell(rows.get(bot)) for bot in BOTS)
        lines.append(
            f"| {index} | {rate_cell(rows.get('greedy'))} | {rate_cell(rows.get('casual'))} | "
            f"{rate_cell(rows.get('planner'))} | {moves_cell(rows.get('greedy'))} | "
            f"{moves_cell(rows.get('casual'))} | {moves_cell(rows.get('planner'))} | {missed} | "
            f"{'; '.join(flags) or '-'} |")
    lines += [
        "",
        "## Bands, skill and cascades",
        "",
        "The intended win-rate band of each player (Assets/Resources/level-bands.json; the",
        "tutorials are always won by greedy, by the others 98 % of the time or more), the skill",
        "gaps in win-rate points with the least each entry asks for, and the share of the goal",
        "progress that cascades made (blocks blasted after a refill, not by the drop itself), by",
        "player.",
        "",
        "| Entry | Greedy band | Casual band | Planner band | Planner - casual | "
        "Planner - greedy | Cascade share (g/c/p) |",
        "|---|---|---|---|---|---|---|",
    ]
    for index in sorted(table):
        rows = table[index]
        gaps = skill_gaps_of(index)

        def gap_cell(other, least):
            p, o = rows.get("planner"), rows.get(other)
            if not p or not o or not p["plays"] or not o["plays"]:
                return "-"
            gap = 100.0 * (p["win_rate"] - o["win_rate"])
            return f"{gap:.1f}" + (f" (>= {least})" if least is not None else "")

        shares = " / ".join("-" if cascade_share(rows.get(bot)) is None
                            else pct(cascade_share(rows.get(bot))) for bot in BOTS)
        lines.append(
            f"| {index} | " + " | ".join(band_text(band_of(bands, index, b)) for b in BOTS) +
            f" | {gap_cell('casual', gaps[0] if gaps else None)} | "
            f"{gap_cell('greedy', gaps[1] if gaps else None)} | {shares} |")
    lines += ["", "## Goals met", "", "| Entry | Greedy | Casual | Planner |", "|---|---|---|---|"]
    for index in sorted(table):
        rows = table[index]
        lines.append(f"| {index} | " + " | ".join(goals_cell(rows.get(b)) for b in BOTS) + " |")
    lines += ["", f"Flagged entries: {', '.join(map(str, flagged)) or 'none'}.", ""]
    Path(path).write_text("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=str(ROOT / "build" / "release" / "chromalift"),
                        help="the chromalift executable (default: the release build)")
    parser.add_argument("--levels-file", default=str(ROOT / "Assets" / "Resources" / "level.json"),
                        help="the catalogue to rate (default: the shipped one)")
    parser.add_argument("--bands", default=str(BANDS_FILE),
                        help="the intended bands (default: Assets/Resources/level-bands.json)")
    parser.add_argument("--plays", type=int, default=1000,
                        help="plays per entry and player (default 1000)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the first play (default 1)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2,
                        help="worker threads of the simulator (default: one per core)")
    parser.add_argument("--only", help="rate only these entries, e.g. 4-9,12 (prints only)")
    parser.add_argument("--from-json", dest="from_json",
                        help="take the ratings from this --simulate --json (or --merge --json) "
                        "result instead of playing")
    parser.add_argument("--save-json", dest="save_json",
                        help="also keep the simulator's JSON result in this file")
    parser.add_argument("--out", help="markdown file to write (default: docs/levels.md when the "
                        "whole shipped catalogue is rated)")
    args = parser.parse_args()

    binary = Path(args.binary)
    if not args.from_json and not os.access(binary, os.X_OK):
        sys.exit(f"level-report: no executable at {binary}; build it with "
                 "`cmake --preset release && cmake --build --preset release`")
    levels_file = Path(args.levels_file).resolve()
    try:
        catalogue = json.loads(levels_file.read_text())["levels"]
    except (OSError, ValueError, KeyError, TypeError) as error:
        sys.exit(f"level-report: cannot read the catalogue {levels_file}: {error}")
    bands = read_bands(args.bands)  # before any play: a bad file should not cost a run
    if args.plays < 1 or args.jobs < 1:
        sys.exit("level-report: --plays and --jobs must be at least 1")

    count = min(len(catalogue), PLAYED_LEVELS)
    levels = parse_ranges(args.only, count) if args.only else list(range(count))
    shipped = levels_file == (ROOT / "Assets" / "Resources" / "level.json").resolve()
    out = args.out or (str(ROOT / "docs" / "levels.md") if shipped and not args.only else None)

    if args.from_json:
        try:
            result = json.loads(Path(args.from_json).read_text())
        except (OSError, ValueError) as error:
            sys.exit(f"level-report: cannot read {args.from_json}: {error}")
    else:
        with tempfile.TemporaryDirectory(prefix="chromalift-level-report-") as scratch:
            assets = ROOT
            if not shipped:
                # The game reads its catalogue from <assets>/Assets/Resources/level.json: give it
                # a copy of the shipped resources with the draft catalogue in place.
                assets = Path(scratch)
                shutil.copytree(ROOT / "Assets", assets / "Assets")
                shutil.copyfile(levels_file, assets / "Assets" / "Resources" / "level.json")
            result = simulate(binary, assets, levels, args.plays, args.jobs, args.seed)
        if args.save_json:
            Path(args.save_json).write_text(json.dumps(result, indent=1) + "\n")

    described = describe(catalogue)
    table = by_entry(result)
    flagged = []
    for index in levels:
        rows = table.get(index, {})
        flags = flags_of(bands, index, rows)
        if flags:
            flagged.append(index)
        cells = "  ".join(f"{bot} {rate_cell(rows.get(bot)):>14}" for bot in BOTS)
        mark = f"  FLAG: {'; '.join(flags)}" if flags else ""
        print(f"{index:2d}  {described[index]['size']:>6}  {described[index]['moves']:3d} moves"
              f"  {cells}{mark}")
    if out:
        write_markdown(out, described, table, result, bands)
        print(f"level-report: wrote {out}")
    return 1 if flagged else 0


if __name__ == "__main__":
    sys.exit(main())
