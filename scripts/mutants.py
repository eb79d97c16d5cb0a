#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""One-line mutants of the board's rule files, each built and put to the board tests.

Every mutant changes one thing on one line: a comparison or arithmetic operator, && and ||, a
boolean constant, an integer constant off by one, or a whole statement removed. Each is built in
a scratch copy of the tree (release build, no sanitizers) into a test program of the board tests
alone, which stops at the first failing test; a mutant the tests let pass is a survivor. Read the
survivors and judge each: some are equivalent (the change cannot be observed), the rest are
faults no test catches.

  scripts/mutants.py                      every mutant of the default files, 3 at a time
  scripts/mutants.py --list               only list the mutants
  scripts/mutants.py --files src/board/Blast.cpp --jobs 2
  scripts/mutants.py --mutant 'src/board/LevelEnd.cpp:21: && particlesInFlight == 0=>'
  scripts/mutants.py --survivors-of run.log --tests 'tests/board/*.cpp' 'tests/scenes/*.cpp' \
      'tests/flow/*.cpp' 'tests/screens/*.cpp' 'tests/economy/*.cpp' 'tests/leaderboard/*.cpp' \
      'tests/editor/*.cpp' 'tests/app/*.cpp'
                                          judge a run's survivors again by every test that can
                                          see the board (the bot's and the level check's tests
                                          kill some); tests/platform cannot, and in one process
                                          one of its picture tests sees pictures others register

Run it before closing any change to the game's rules. The scratch copies live in build/mutants/
and are brought up to date on the next run, so only the first run builds everything.
"""

import argparse
import concurrent.futures
import os
import queue
import re
import shutil
import subprocess
import sys
import threading
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

DEFAULT_FILES = [
    "src/board/Blast.cpp",
    "src/board/Block.cpp",
    "src/board/BlockMovement.cpp",
    "src/board/GoalRow.cpp",
    "src/board/GridItem.cpp",
    "src/board/GridManager.cpp",
    "src/board/LevelEnd.cpp",
    "src/board/MatchSearch.cpp",
    "src/board/MoveSearch.cpp",
    "src/board/Quest.cpp",
    "src/board/Refill.cpp",
    "src/board/Tutorial.cpp",
]
# The tests that speak for the board: its own folder and the play scene's board tests.
DEFAULT_TEST_FILES = ["tests/board/*.cpp", "tests/scenes/PlaySceneTest.cpp",
                      "tests/scenes/TutorialPlayTest.cpp"]

# Binary operators as clang-format writes them, with a space either side (so template brackets,
# arrows and shifts never match).
SWAPS = [
    (" <= ", " < "), (" >= ", " > "), (" < ", " <= "), (" > ", " >= "),
    (" == ", " != "), (" != ", " == "),
    (" && ", " || "), (" || ", " && "),
    (" + ", " - "), (" - ", " + "), (" * ", " / "), (" / ", " * "),
    (" += ", " -= "), (" -= ", " += "),
]
WORDS = [("true", "false"), ("false", "true")]
INTEGER = re.compile(r"(?<![\w.])(\d+)(?![\w.])")
# Lines that start a declaration or a jump: removing them does not build or only hides the fault
# behind a compile error.
NOT_REMOVABLE = re.compile(
    r"^\s*(return|break|continue|case|default|using|static|constexpr|const|auto|int|float|"
    r"double|bool|char|unsigned|std::|struct|class|namespace|template|typedef|enum|goto|"
    r"co_return|co_await|[A-Z]\w*(<[^>]*>)?[&*]?\s+[&*]?\w+\s*[=({;])")


@dataclass
class Mutant:
    path: str  # relative to the tree
    line: int  # 1-based
    before: str
    after: str
    kind: str

    def label(self):
        return f"{self.path}:{self.line}: {self.kind}"


def code_part(line):
    """The line without a trailing // comment, and whether the line is code at all."""
    stripped = line.strip()
    if not stripped or stripped.startswith(("//", "#", "*", "/*", "}")):
        return None
    cut = line.find("//")
    return line if cut < 0 else line[:cut]


def string_spans(text):
    return [m.span() for m in re.finditer(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'', text)]


def outside_strings(spans, start, end):
    return all(end <= a or start >= b for a, b in spans)


def line_mutants(path, number, line, previous):
    code = code_part(line)
    if code is None:
        return []
    spans = string_spans(code)
    found = []

    def add(start, end, replacement, kind):
        if outside_strings(spans, start, end):
            after = line[:start] + replacement + line[end:]
            found.append(Mutant(path, number, line, after, kind))

    for old, new in SWAPS:
        for m in re.finditer(re.escape(old), code):
            add(m.start(), m.end(), new, f"'{old.strip()}' -> '{new.strip()}'")
    for old, new in WORDS:
        for m in re.finditer(rf"\b{old}\b", code):
            add(m.start(), m.end(), new, f"{old} -> {new}")
    for m in INTEGER.finditer(code):
        value = int(m.group(1))
        add(m.start(), m.end(), str(value + 1), f"{value} -> {value + 1}")
        if value > 0:
            add(m.start(), m.end(), str(value - 1), f"{value} -> {value - 1}")
    # A whole statement: the line starts one (the code before it ended one) and ends it.
    prev = (previous or "").rstrip()
    starts_statement = not prev or prev.endswith((";", "{", "}", ":")) or prev.lstrip().startswith("//")
    if starts_statement and code.rstrip().endswith(";") and not NOT_REMOVABLE.match(code):
        indent = line[: len(line) - len(line.lstrip())]
        found.append(Mutant(path, number, line, indent + ";\n", "statement removed"))
    return found


def mutants_of(tree, path):
    lines = (tree / path).read_text().splitlines(keepends=True)
    result = []
    previous = None
    for number, line in enumerate(lines, 1):
        result.extend(line_mutants(path, number, line, previous))
        if line.strip() and not line.strip().startswith("//"):
            previous = line
    return result


def parse_explicit(given):
    """FILE:LINE:OLD=>NEW: on that line, the first OLD becomes NEW."""
    path, line, change = given.split(":", 2)
    old, new = change.split("=>", 1)
    text = (ROOT / path).read_text().splitlines(keepends=True)[int(line) - 1]
    if old not in text:
        sys.exit(f"mutants: {path}:{line} has no {old!r}: {text.strip()}")
    return Mutant(path, int(line), text, text.replace(old, new, 1), f"{old!r} -> {new!r}")


def copy_tree(destination):
    """Brings the copy up to date with the working tree; unchanged files keep their times, so the
    build redoes only what changed."""
    listed = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
        cwd=ROOT, check=True, capture_output=True).stdout.decode().split("\0")
    kept = set()
    for name in filter(None, listed):
        source = ROOT / name
        if not source.is_file():
            continue  # removed in the working tree
        kept.add(name)
        target = destination / name
        if target.is_file() and target.read_bytes() == source.read_bytes():
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source, target)
    # A file moved or removed since the last run goes from the copy too, or the build's globs
    # would still find it.
    for path in destination.rglob("*"):
        relative = path.relative_to(destination)
        if relative.parts[0] != "build" and path.is_file() and relative.as_posix() not in kept:
            path.unlink()


# The scratch build's own test program: only the judging test files and the test support, so a
# mutant costs one compile and one small link, not the whole suite's (nor the game's) link.
TARGET = "chromalift_mutant_tests"
# It is read right after project() and defined at the end of the top CMakeLists.txt, so it gets
# the settings the tree's own test program gets.
TARGET_CMAKE = """# Written by scripts/mutants.py: the test program that judges the mutants.
function(chromalift_mutant_target)
    if(CHROMALIFT_TESTS)
        add_executable({target} {sources})
        target_include_directories({target} PRIVATE "${{CMAKE_SOURCE_DIR}}/tests")
        target_link_libraries({target} PRIVATE chromalift_app GTest::gtest GTest::gmock
            GTest::gtest_main)
        get_target_property(definitions chromalift_tests COMPILE_DEFINITIONS)
        if(definitions)
            target_compile_definitions({target} PRIVATE ${{definitions}})
        endif()
        {run_game}
    endif()
endfunction()
cmake_language(DEFER DIRECTORY "${{CMAKE_SOURCE_DIR}}" CALL chromalift_mutant_target)
"""


def judging_sources(tree, patterns):
    found = set()
    for pattern in list(patterns) + ["tests/support/*.cpp"]:
        found.update(source.relative_to(tree).as_posix() for source in tree.glob(pattern))
    # libFuzzer targets have a main of their own (cmake/Fuzz.cmake builds them).
    return sorted(name for name in found if not name.startswith("tests/fuzz/"))


def survivors_of(log):
    """The survivors a run printed ("survivor FILE:LINE: KIND" and its "+" line), found again
    among today's mutants of their files; a line that changed since is reported and left out."""
    listed = re.findall(r"^survivor (\S+?):(\d+): (.*)\n\s+- .*\n\s+\+ (.*)$",
                        Path(log).read_text(), re.M)
    found = []
    for path, line, kind, after in listed:
        same = [m for m in mutants_of(ROOT, path) if m.line == int(line) and m.kind == kind
                and m.after.strip() == after.strip()]
        if same:
            found.append(same[0])
        else:
            print(f"mutants: {path}:{line} has changed since the run; left out", file=sys.stderr)
    return found


class Worker:
    def __init__(self, scratch, index, build_jobs, test_patterns):
        self.tree = scratch / f"tree{index}"
        self.build = self.tree / "build"
        self.build_jobs = build_jobs
        self.test_patterns = test_patterns

    def prepare(self):
        copy_tree(self.tree)
        names = judging_sources(self.tree, self.test_patterns)
        sources = " ".join(f'"${{CMAKE_SOURCE_DIR}}/{name}"' for name in names)
        # Tests that start the game itself need it built from the mutant too.
        runs_game = any("CHROMALIFT_EXECUTABLE" in (self.tree / name).read_text() for name in names)
        target_file = self.tree.parent / f"{self.tree.name}-target.cmake"
        text = TARGET_CMAKE.format(target=TARGET, sources=sources,
                                   run_game=f"add_dependencies({TARGET} chromalift)" if runs_game
                                   else "")
        if not target_file.is_file() or target_file.read_text() != text:
            target_file.write_text(text)
        args = ["cmake", "-S", str(self.tree), "-B", str(self.build), "-G", "Ninja",
                "-DCMAKE_BUILD_TYPE=Release", "-DCHROMALIFT_BENCH=OFF", "-DCHROMALIFT_TESTS=ON",
                f"-DCMAKE_PROJECT_INCLUDE={target_file}"]
        if shutil.which("ccache"):
            args += ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"]
        if shutil.which("ld.lld"):  # links in a fraction of the default linker's time
            args += ["-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld"]
        subprocess.run(args, check=True, capture_output=True)
        return self.compile(timeout=3600)

    def compile(self, timeout=900):
        try:
            done = subprocess.run(
                ["cmake", "--build", str(self.build), "--target", TARGET, "-j",
                 str(self.build_jobs)], capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return False
        return done.returncode == 0

    def run_tests(self, timeout):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
        try:
            done = subprocess.run(
                [str(self.build / TARGET), "--gtest_fail_fast", "--gtest_brief=1"],
                cwd=self.build, capture_output=True, timeout=timeout, env=env)
        except subprocess.TimeoutExpired:
            return "timeout"
        return "passed" if done.returncode == 0 else "failed"

    def judge(self, mutant, timeout):
        path = self.tree / mutant.path
        original = path.read_text()
        lines = original.splitlines(keepends=True)
        if lines[mutant.line - 1] != mutant.before:
            return "stale"
        lines[mutant.line - 1] = mutant.after
        path.write_text("".join(lines))
        try:
            if not self.compile():
                return "unbuildable"
            return self.run_tests(timeout)
        finally:
            path.write_text(original)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--files", nargs="+", default=DEFAULT_FILES,
                        help="source files to mutate, relative to the tree")
    parser.add_argument("--tests", nargs="+", default=DEFAULT_TEST_FILES,
                        help="test files (globs) whose suites judge the mutants")
    parser.add_argument("--mutant", action="append", default=[],
                        help="only this mutant: FILE:LINE:OLD=>NEW (may repeat)")
    parser.add_argument("--survivors-of", metavar="LOG",
                        help="only the survivors that an earlier run printed into LOG")
    parser.add_argument("--jobs", type=int, default=3, help="mutants judged at a time")
    parser.add_argument("--build-jobs", type=int, default=1, help="compiler jobs per mutant")
    parser.add_argument("--timeout", type=float, default=None,
                        help="seconds for one test run (default: five times the unmutated run, "
                             "at least 20)")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--scratch", type=Path, default=ROOT / "build" / "mutants",
                        help="where the scratch copies live")
    args = parser.parse_args()

    if args.mutant:
        mutants = [parse_explicit(given) for given in args.mutant]
    elif args.survivors_of:
        mutants = survivors_of(args.survivors_of)
    else:
        mutants = [m for path in args.files for m in mutants_of(ROOT, path)]
    if args.list:
        for m in mutants:
            print(f"{m.label()}\n    - {m.before.strip()}\n    + {m.after.strip()}")
        print(f"{len(mutants)} mutants")
        return 0
    if not any(ROOT.glob(pattern) for pattern in args.tests):
        sys.exit("mutants: no test files match " + " ".join(args.tests))

    scratch = args.scratch
    scratch.mkdir(parents=True, exist_ok=True)
    print(f"mutants: {len(mutants)} mutants, {args.jobs} at a time, scratch copies in {scratch}",
          flush=True)
    started = time.monotonic()
    workers = [Worker(scratch, k, args.build_jobs, args.tests)
               for k in range(min(args.jobs, len(mutants)))]
    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        if not all(pool.map(Worker.prepare, workers)):
            sys.exit("mutants: the unmutated tree does not build")
    clock = time.monotonic()
    baseline = workers[0].run_tests(args.timeout or 600)
    if baseline != "passed":
        sys.exit(f"mutants: the board tests do not pass on the unmutated tree ({baseline})")
    timeout = args.timeout or max(20.0, 5 * (time.monotonic() - clock))
    print(f"mutants: the unmutated tests take {time.monotonic() - clock:.1f} s; a test run "
          f"longer than {timeout:.0f} s counts as killed by a timeout", flush=True)

    todo = queue.Queue()
    for m in mutants:
        todo.put(m)
    results = []
    lock = threading.Lock()

    def work(worker):
        while True:
            try:
                m = todo.get_nowait()
            except queue.Empty:
                return
            verdict = worker.judge(m, timeout)
            with lock:
                results.append((m, verdict))
                mark = {"passed": "SURVIVED", "failed": "killed"}.get(verdict, verdict)
                print(f"[{len(results)}/{len(mutants)}] {mark:11} {m.label()}", flush=True)

    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(work, workers))

    survivors = [m for m, v in results if v == "passed"]
    counts = {}
    for _, verdict in results:
        counts[verdict] = counts.get(verdict, 0) + 1
    print()
    for m in sorted(survivors, key=lambda m: (m.path, m.line)):
        print(f"survivor {m.label()}\n    - {m.before.strip()}\n    + {m.after.strip()}")
    minutes = (time.monotonic() - started) / 60
    print(f"\n{len(mutants)} mutants in {minutes:.1f} min: {counts.get('failed', 0)} killed, "
          f"{counts.get('timeout', 0)} killed by a timeout, {len(survivors)} survived, "
          f"{counts.get('unbuildable', 0)} did not build")
    return 0


if __name__ == "__main__":
    sys.exit(main())
