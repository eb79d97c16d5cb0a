#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Cold loads of the browser build on a slow phone link: headless Chromium with a fresh profile
each time, its network emulated at 1.6 Mbit/s down, 750 kbit/s up and 150 ms of latency (CDP),
from navigation to the game's first drawn frame, the bytes that crossed the link by then and when
the last of them arrived.

Usage: scripts/web-load-time.py [--runs N] [--uncompressed] [SITE_DIR]
SITE_DIR (build/web by default) is served by scripts/serve-web, which sends the .br or .gz copies
beside the files; --uncompressed serves the files themselves, as a plain static server does.
Prints each run and the medians.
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
LINK = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
        "uploadThroughput": 750e3 / 8}
# Bytes received per response, as Chromium counts them on the wire, and when the last of them
# arrived (the link's share of the load, whatever the machine's load does to compiling and
# drawing).
TRANSFERRED = """
const entries = performance.getEntriesByType("navigation")
    .concat(performance.getEntriesByType("resource"));
return [entries.reduce((sum, entry) => sum + entry.transferSize, 0),
        Math.max(...entries.map(entry => entry.responseEnd))];
"""


def serve(site, uncompressed):
    root = site
    if uncompressed:
        root = tempfile.mkdtemp(prefix="chromalift-plain-")
        shutil.copytree(site, root, dirs_exist_ok=True,
                        ignore=shutil.ignore_patterns("*.gz", "*.br"))
    try:
        server, url = webtools.start_server(root)
    except RuntimeError as error:
        sys.exit("web-load-time: %s" % error)
    return server, url, root if uncompressed else None


def cold_load(url):
    profile = tempfile.mkdtemp(prefix="chromalift-load-")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for arg in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-networking", "--disable-component-update", "--no-first-run",
                "--user-data-dir=" + profile, "--window-size=390,844"]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", LINK)
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 390, "height": 844, "deviceScaleFactor": 3,
                                "mobile": True})
        driver.get(url)
        deadline = time.time() + 120
        while time.time() < deadline:
            first = driver.execute_script("return window.Module && Module.firstFrameMs")
            if first:
                size, downloaded = driver.execute_script(TRANSFERRED)
                return first / 1000.0, size, downloaded / 1000.0
            time.sleep(0.05)
        sys.exit("web-load-time: no first frame within 120 s")
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", nargs="?", default=os.path.join(HERE, "..", "build", "web"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--uncompressed", action="store_true")
    options = parser.parse_args()
    server, url, plain = serve(os.path.abspath(options.site), options.uncompressed)
    try:
        loads = []
        for run in range(options.runs):
            loads.append(cold_load(url))
            print("run %d: first frame after %.2f s, %d KiB transferred by %.2f s" % (
                run + 1, loads[-1][0], loads[-1][1] // 1024, loads[-1][2]))
        took, size, downloaded = (statistics.median(column) for column in zip(*loads))
        print("median of %d cold loads (%s): first frame after %.2f s, %d KiB transferred by "
              "%.2f s" % (options.runs, "uncompressed" if options.uncompressed else
                          "compressed copies", took, size // 1024, downloaded))
    finally:
        server.terminate()
        server.wait(10)
        if plain:
            shutil.rmtree(plain, ignore_errors=True)


if __name__ == "__main__":
    main()
