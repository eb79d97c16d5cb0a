#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The browser build's drawing cost on a phone, against a bare WebGL 2 page (bench/web/index.html:
one full-screen quad a frame) drawing into a buffer of the game's own backing size, in headless
Chromium on its software rasteriser (SwiftShader), with touch, at 390 x 844 x 3 and 360 x 640 x 2.

Each round measures, every time in a fresh browser:
  * held: level 0 with its picker block picked up by touch and held over the board (the game draws
    every frame): frames/s, and CPU seconds per frame of the GPU process and of the page's renderer;
  * bare: the bare page at the game's backing size, the same figures;
  * pulse: level 0's start overlay left alone (its pulse is all that changes): CPU seconds per 10 s
    and per drawn frame of the GPU process;
  * for held and pulse, the share of the screen a frame draws (the renderer's drawn pixels, the
    median of ten looks);
  * still: the bare page drawn once and left, over 10 s: what the browser's GPU process costs
    with nothing drawn (its compositor still ticks), taken off the pulse's and the bare page's
    CPU for their net cost a frame.
Rounds interleave the three, so a shared machine's load falls on all of them. Prints each round,
then the medians and the ratios the game's figures make to the bare page's (held frames/s over
bare frames/s; GPU CPU a frame, held over bare; the pulse frame's net GPU CPU over the bare
page's net GPU CPU a frame, a full frame drawn whole).

Usage: scripts/web-bench.py [--rounds N] [--seconds S] [SITE_DIR]   (build/web by default)
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

import webtools

HERE = os.path.dirname(os.path.abspath(__file__))
BARE = os.path.join(HERE, "..", "bench", "web")
SHAPES = [(390, 844, 3), (360, 640, 2)]
TICK = os.sysconf("SC_CLK_TCK")


def serve(root):
    try:
        return webtools.start_server(root)
    except RuntimeError as error:
        sys.exit("web-bench: %s" % error)


def cpu_seconds(pid):
    """User and system CPU of a process, all its threads, in seconds (0 once it is gone)."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK
    except (OSError, IndexError, ValueError):
        return 0.0


class Browser:
    """Headless Chromium emulating a phone with touch; its GPU and renderer processes' CPU."""

    def __init__(self, width, height, scale):
        self.profile = tempfile.mkdtemp(prefix="chromalift-bench-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for arg in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                    "--disable-background-networking", "--disable-component-update",
                    "--no-first-run", "--user-data-dir=" + self.profile,
                    "--window-size=%d,%d" % (width, height)]:
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        self.driver = webdriver.Chrome(service=service, options=options)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def js(self, script):
        return self.driver.execute_script(script)

    def wait_for(self, condition, what, seconds=60):
        value = webtools.poll(condition, seconds)
        if not value:
            sys.exit("web-bench: timed out waiting for " + what)
        return value

    def processes(self, kind):
        found = []
        for pid in webtools.descendants(self.driver.service.process.pid):
            try:
                with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
                    if ("--type=" + kind).encode() in cmdline.read():
                        found.append(pid)
            except OSError:
                pass
        return found

    def cpu(self):
        """(GPU process, renderers) CPU seconds so far."""
        return (sum(cpu_seconds(p) for p in self.processes("gpu-process")),
                sum(cpu_seconds(p) for p in self.processes("renderer")))

    def touch(self, kind, point=None):
        points = [] if point is None else [{"x": point[0], "y": point[1], "id": 1}]
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def measure(self, seconds, count, drawn=None):
        """Frames (count() before and after) and CPU over seconds of wall time, and the median
        of the pixels a frame drew (drawn(), asked ten times on the way), when given."""
        frames0, (gpu0, page0), start = count(), self.cpu(), time.time()
        pixels = []
        for _ in range(10):
            time.sleep(seconds / 10)
            if drawn:
                pixels.append(drawn())
        frames1, (gpu1, page1), took = count(), self.cpu(), time.time() - start
        return {"frames": frames1 - frames0, "seconds": took, "gpu": gpu1 - gpu0,
                "page": page1 - page0,
                "pixels": statistics.median(pixels) if pixels else 0}


def open_game(browser, url):
    browser.driver.get(url)
    browser.wait_for(lambda: browser.js("return window.Module && Module.firstFrameMs"),
                     "the game's first frame")
    browser.wait_for(lambda: browser.js("return Module.cellPoint(0, 2)"), "the board")


def game_state(browser):
    return browser.js("return Module.pageState()")


def held(shape, url, seconds):
    browser = Browser(*shape)
    try:
        open_game(browser, url)
        yellow = browser.js("return Module.cellPoint(0, 2)")
        picker = browser.js("return Module.cellPoint(2, 2)")
        # The start overlay goes with a tap between the hint and the board.
        browser.touch("touchStart", (yellow[0], yellow[1] - 70))
        time.sleep(0.2)
        browser.touch("touchEnd")
        time.sleep(1.0)
        browser.touch("touchStart", picker)
        for k in range(1, 9):
            t = k / 8
            browser.touch("touchMove", (picker[0] + (yellow[0] - picker[0]) * t,
                                        picker[1] + (yellow[1] - picker[1]) * t + 20))
            time.sleep(0.05)
        time.sleep(1.0)
        state = game_state(browser)
        if state["sleeping"]:
            sys.exit("web-bench: the game sleeps with a block held")
        result = browser.measure(seconds, lambda: game_state(browser)["frames"],
                                 lambda: game_state(browser)["drawnPixels"])
        result["backing"] = state["backing"]
        result["screen"] = state["screen"]
        return result
    finally:
        browser.close()


def bare(shape, url, backing, seconds, still=False):
    browser = Browser(*shape)
    try:
        browser.driver.get("%s/?w=%d&h=%d%s" % (url, backing[0], backing[1],
                                                "&still=1" if still else ""))
        least = 1 if still else 10
        browser.wait_for(lambda: browser.js("return window.bareFrames >= %d" % least),
                         "the bare page")
        time.sleep(2.0 if still else 1.0)
        return browser.measure(seconds, lambda: browser.js("return window.bareFrames"))
    finally:
        browser.close()


def pulse(shape, url):
    browser = Browser(*shape)
    try:
        open_game(browser, url)
        time.sleep(2.0)  # past the first frames' uploads
        return browser.measure(10.0, lambda: game_state(browser)["drawn"],
                               lambda: game_state(browser)["drawnPixels"])
    finally:
        browser.close()


def per_frame(result, what):
    return result[what] / max(1, result["frames"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", nargs="?", default=os.path.join(HERE, "..", "build", "web"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=5.0)
    options = parser.parse_args()
    game_server, game_url = serve(os.path.abspath(options.site))
    bare_server, bare_url = serve(os.path.abspath(BARE))
    try:
        for shape in SHAPES:
            name = "%d x %d x %d" % shape
            rows = []
            for round_number in range(options.rounds):
                h = held(shape, game_url, options.seconds)
                b = bare(shape, bare_url, h["backing"], options.seconds)
                p = pulse(shape, game_url)
                s = bare(shape, bare_url, h["backing"], 10.0, still=True)
                idle = s["gpu"] / s["seconds"]  # GPU CPU-s a second with nothing drawn
                row = {"held fps": h["frames"] / h["seconds"],
                       "bare fps": b["frames"] / b["seconds"],
                       "held gpu/frame": per_frame(h, "gpu"),
                       "bare gpu/frame": per_frame(b, "gpu"),
                       "held page/frame": per_frame(h, "page"),
                       "bare page/frame": per_frame(b, "page"),
                       "pulse gpu/10s": p["gpu"] / p["seconds"] * 10.0,
                       "pulse frames/10s": p["frames"] / p["seconds"] * 10.0,
                       "pulse gpu/frame": per_frame(p, "gpu"),
                       "still gpu/10s": idle * 10.0,
                       "pulse net/frame": max(0.0, p["gpu"] - idle * p["seconds"]) /
                       max(1, p["frames"]),
                       "bare net/frame": max(0.0, b["gpu"] - idle * b["seconds"]) /
                       max(1, b["frames"]),
                       "held drawn": h["pixels"] / (h["screen"][0] * h["screen"][1]),
                       "pulse drawn": p["pixels"] / (h["screen"][0] * h["screen"][1])}
                rows.append(row)
                print("%s round %d (backing %d x %d): held %.1f frames/s (GPU %.3f s, page %.3f s "
                      "a frame), bare %.1f frames/s (GPU %.3f s, page %.3f s), pulse %.2f GPU-s "
                      "per 10 s over %.0f frames (%.3f s a frame), still page %.2f GPU-s per "
                      "10 s" % (
                          name, round_number + 1, h["backing"][0], h["backing"][1],
                          row["held fps"], row["held gpu/frame"], row["held page/frame"],
                          row["bare fps"], row["bare gpu/frame"], row["bare page/frame"],
                          row["pulse gpu/10s"], row["pulse frames/10s"], row["pulse gpu/frame"],
                          row["still gpu/10s"]),
                      flush=True)
            median = {key: statistics.median(r[key] for r in rows) for key in rows[0]}
            print("%s medians of %d rounds: held %.1f vs bare %.1f frames/s (ratio %.2f); GPU "
                  "process %.3f vs %.3f CPU-s a frame (ratio %.2f); pulse %.2f GPU CPU-s per 10 s "
                  "(a still page %.2f), net of the still page %.4f s a pulse frame = %.2f x a bare "
                  "frame's net %.4f s; a frame draws %.2f of the screen held, %.3f pulsing" % (
                      name, options.rounds, median["held fps"], median["bare fps"],
                      median["held fps"] / median["bare fps"], median["held gpu/frame"],
                      median["bare gpu/frame"], median["held gpu/frame"] / median["bare gpu/frame"],
                      median["pulse gpu/10s"], median["still gpu/10s"], median["pulse net/frame"],
                      median["pulse net/frame"] / max(1e-9, median["bare net/frame"]),
                      median["bare net/frame"], median["held drawn"], median["pulse drawn"]),
                  flush=True)
    finally:
        for server in (game_server, bare_server):
            server.terminate()
            server.wait(10)


if __name__ == "__main__":
    main()
