#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The browser build in a real browser: headless Chromium at a phone's size, by touch.

Serves build/web on 127.0.0.1 and checks, through the page as a player sees it:
  * the first frame shows level 0's scripted row (red red yellow red red);
  * a tap takes the start overlay away, and a touch drag of the picker block onto the yellow one
    wins the level; after a reload the level has advanced and the coins are kept;
  * sound: no audio context before the first touch, a running one after it;
  * a page left alone stops drawing;
  * a page whose storage throws (as private modes do) still plays and says once that progress
    will not be kept;
  * the page can be installed (no installability errors), and once loaded it plays again with
    the server stopped; a new build is offered as a reload and used once it is taken;
  * the server sends the build's compressed copies; a slow load shows the data file coming in;
  * progress is in IndexedDB: a win survives the browser being killed a second later; a store
    left in localStorage by an earlier build is moved over; with the disk full saved progress is
    still read, the player is told once, and saving resumes by itself once there is room;
  * a browser in German or Brazilian Portuguese gets the page and the game in its language, from
    the "Loading…" before the game has arrived to the game's own notices.
Usage: browser_test.py BUILD_WEB_DIR [SCREENSHOT.png]
"""
import base64
import colorsys
import io
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import urllib.request
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

WIDTH, HEIGHT, SCALE = 390, 844, 3
SITE = None
SCREENSHOT = None

# Replaces the page's storage by one whose every call throws, before the page's scripts run.
THROWING_STORAGE = """
(() => {
  const refuse = () => { throw new DOMException("The operation is insecure.", "SecurityError"); };
  const storage = { getItem: refuse, setItem: refuse, removeItem: refuse, clear: refuse,
                    key: refuse, get length() { return refuse(); } };
  Object.defineProperty(window, "localStorage", { configurable: true, get: () => storage });
  Object.defineProperty(window, "indexedDB", { configurable: true, get: refuse });
})();
"""

# A disk with no room left: every write transaction aborts as the browser's quota would, until
# the page sets window.chromaliftDiskFull = false; reads go on working.
FULL_DISK = """
(() => {
  window.chromaliftDiskFull = true;
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (names, mode, options) {
    const made = transaction.call(this, names, mode, options);
    if (mode === "readwrite" && window.chromaliftDiskFull) {
      const full = new DOMException("The quota has been exceeded.", "QuotaExceededError");
      Object.defineProperty(made, "error", { get: () => full });
      setTimeout(() => made.abort(), 0);
    }
    return made;
  };
})();
"""

# Counts the page's requests to keep its storage for good.
PERSIST_WATCH = """
window.chromaliftPersistAsked = 0;
if (navigator.storage) navigator.storage.persist = () => {
  window.chromaliftPersistAsked += 1;
  return Promise.resolve(true);
};
"""

# Reads one item of the game's database, or null, through a connection of the test's own.
# Records what the loading bar says as the data file comes in.
LOADING_BAR_WATCH = """
window.chromaliftBar = [];
new MutationObserver(() => {
  const bar = document.getElementById("loading-bar");
  if (bar) window.chromaliftBar.push(Number(bar.getAttribute("aria-valuenow")));
}).observe(document, { subtree: true, attributes: true, attributeFilter: ["aria-valuenow"] });
"""

# What the page says while the game is loading, as it stands once the page's own scripts have run.
LOADING_TEXT_WATCH = """
document.addEventListener("DOMContentLoaded", () => {
  window.chromaliftLoadingText = document.getElementById("loading-text").textContent;
  window.chromaliftLoadingLang = document.documentElement.lang;
});
"""

# Whether the page shows its offer of a new build.
OFFERED = "return getComputedStyle(document.getElementById('update')).display !== 'none'"

STORED_ITEM = """
const [key, done] = arguments;
const request = indexedDB.open("chromalift", 1);
request.onsuccess = () => {
  const db = request.result;
  const get = db.transaction("store", "readonly").objectStore("store").get(key);
  get.onsuccess = () => { db.close(); done(get.result === undefined ? null : get.result); };
  get.onerror = () => { db.close(); done("error"); };
};
request.onerror = () => done("error");
"""


SERVE_WEB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts",
                         "serve-web")


class Server:
    """The project's own server (scripts/serve-web) on a free port of 127.0.0.1."""

    def __init__(self, root):
        self.process = subprocess.Popen([sys.executable, SERVE_WEB, "--port", "0", "--quiet", root],
                                        stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if " at " not in line:
            self.process.kill()
            raise AssertionError("serve-web did not start: %r" % line)
        self.url = line.rsplit(" at ", 1)[1].strip()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process.stdout.close()


def colour_name(rgb):
    """Red or yellow by hue, so the start overlay's dimming and the lighting do not matter."""
    hue, saturation, value = colorsys.rgb_to_hsv(*(c / 255.0 for c in rgb[:3]))
    if saturation > 0.4 and value > 0.2:
        if hue < 0.04 or hue > 0.93:
            return "red"
        if 0.10 < hue < 0.20:
            return "yellow"
    return "other(%d,%d,%d)" % tuple(rgb[:3])


def cell_colour(shot, centre):
    """The colour most of a cell shows: the tutorial hand may cover part of it."""
    names = [colour_name(shot.getpixel((int((centre[0] + dx) * SCALE),
                                        int((centre[1] + dy) * SCALE))))
             for dx in (-10, 0, 10) for dy in (-10, 0, 10)]
    named = [n for n in names if not n.startswith("other")]
    return max(set(named), key=named.count) if named else names[4]


class Page:
    """One headless Chromium with a fresh profile, emulating a phone with touch."""

    def __init__(self, url, init_script=None, profile=None, languages=None):
        """languages: the browser's, as its settings list them ("de-DE,de"); its own when None."""
        self.profile = profile or tempfile.mkdtemp(prefix="chromalift-browser-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--user-data-dir=" + self.profile,
                "--window-size=%d,%d" % (WIDTH, HEIGHT)]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        if languages:
            args.append("--lang=" + languages.split(",")[0])
            options.add_experimental_option("prefs", {"intl.accept_languages": languages})
        for arg in args:
            options.add_argument(arg)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver")
        self.driver = webdriver.Chrome(service=service, options=options)
        self.console = []
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": SCALE, "mobile": True})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        if init_script:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": init_script})
        self.url = url

    def close(self, keep_profile=False):
        self.driver.quit()
        if not keep_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def kill(self):
        """SIGKILLs the browser and every process it started, as a phone ends a page, and its
        driver after it; the profile stays for the next Page."""
        driver_pid = self.driver.service.process.pid
        children = {}
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open("/proc/%s/stat" % entry) as stat:
                        parent = int(stat.read().rsplit(")", 1)[1].split()[1])
                except (OSError, IndexError, ValueError):
                    continue
                children.setdefault(parent, []).append(int(entry))
        browser, stack = [], list(children.get(driver_pid, []))
        while stack:
            pid = stack.pop()
            browser.append(pid)
            stack += children.get(pid, [])
        for pid in browser:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.driver.service.process.kill()
        self.driver.service.process.wait()

    def stored_item(self, key):
        return self.driver.execute_async_script(STORED_ITEM, key)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def js(self, script):
        return self.driver.execute_script(script)

    def open(self):
        """Loads the page; returns the milliseconds from navigation to the first drawn frame."""
        self.driver.get(self.url)
        self.wait_for(lambda: self.js("return window.Module && Module.firstFrameMs"),
                      "the first frame", 60)
        # performance.now() counts from the navigation's start.
        return self.js("return Module.firstFrameMs")

    def reload(self):
        self.driver.refresh()
        self.wait_for(lambda: self.js("return window.Module && Module.firstFrameMs"),
                      "the first frame after the reload", 60)

    def wait_for(self, condition, what, seconds=30):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + what)

    def state(self):
        return self.js("return Module.pageState()")

    def frames(self):
        return self.state()["frames"]

    def wait_frames(self, count):
        """Lets count frames run, or fewer if the page goes to sleep (nothing left to change)."""
        start = self.frames()
        self.wait_for(lambda: self.frames() >= start + count or self.state()["sleeping"],
                      "%d frames" % count)

    def cell(self, i, j):
        point = self.js("return Module.cellPoint(%d, %d)" % (i, j))
        assert point is not None, "the board is not up"
        return point

    def screenshot(self):
        shot = self.cdp("Page.captureScreenshot", {"format": "png"})
        return Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")

    def touch(self, kind, point=None):
        points = [] if point is None else [{"x": point[0], "y": point[1], "id": 1}]
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, point):
        self.touch("touchStart", point)
        self.wait_frames(2)
        self.touch("touchEnd")
        self.wait_frames(2)

    def drag(self, start, end, steps=8):
        self.touch("touchStart", start)
        self.wait_frames(2)
        for k in range(1, steps + 1):
            t = k / steps
            self.touch("touchMove", (start[0] + (end[0] - start[0]) * t,
                                     start[1] + (end[1] - start[1]) * t))
            self.wait_frames(1)
        # Held over the target long enough for the drop preview to find it.
        held = time.time()
        self.wait_for(lambda: time.time() - held > 0.3 and self.wait_frames(3) is None,
                      "the hold over the target")
        self.touch("touchEnd")
        self.wait_frames(2)

    def log(self):
        self.console += [entry["message"] for entry in self.driver.get_log("browser")]
        return self.console

    def stored_analytics(self):
        return self.js("return window.localStorage.getItem('chromalift.analytics') || ''")

    def notices(self):
        return self.js("return [...document.querySelectorAll('.notice')].map(n => n.textContent)")

    def play_level_zero(self):
        """Taps the start overlay away and drags the picker block onto the yellow one."""
        yellow = self.cell(0, 2)
        picker = self.cell(2, 2)
        # Between the hint text and the board: the overlay takes the tap, no block is under it.
        self.tap((yellow[0], yellow[1] - 70))
        self.drag(picker, yellow)


class BrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def test_level_zero_plays_by_touch_with_sound_and_progress_survives_a_reload(self):
        page = Page(self.server.url)
        try:
            first_frame_ms = page.open()
            print("time to first frame: %.0f ms" % first_frame_ms, file=sys.stderr)
            page.wait_frames(2)
            shot = page.screenshot()
            if SCREENSHOT:
                shot.save(SCREENSHOT)
            row = [cell_colour(shot, page.cell(0, j)) for j in range(5)]
            self.assertEqual(row, ["red", "red", "yellow", "red", "red"])

            self.assertEqual(page.js("return Module.audioState()"), "none",
                             "no sound before the first touch")
            before = page.state()
            self.assertEqual(before["level"], 0)
            page.play_level_zero()
            self.assertEqual(page.js("return Module.audioState()"), "running")

            page.wait_for(lambda: "LevelSuccess:Level_0" in page.stored_analytics(), "the win")
            won = page.wait_for(lambda: page.state()["level"] == 1 and page.state(),
                                "the next level to be stored")
            self.assertGreater(float(won["currency"]), float(before["currency"]))
            page.wait_for(lambda: page.stored_item("Level_ID") == "i1", "the win in IndexedDB", 5)

            page.reload()
            after = page.state()
            self.assertEqual(after["level"], 1)
            self.assertEqual(after["currency"], won["currency"])
            self.assertTrue(after["persistent"])
            self.assertEqual(page.notices(), [])

            # Left alone, the page stops drawing once its endless loops have come to rest.
            page.wait_for(lambda: page.state()["sleeping"], "the page to go still", 60)
            still = page.state()["drawn"]
            time.sleep(1.0)
            self.assertEqual(page.state()["drawn"], still)
            errors = [m for m in page.log() if "SEVERE" in m]
            self.assertEqual(errors, [])
        finally:
            page.close()

    def test_a_page_whose_storage_throws_still_plays_and_says_once_that_progress_is_not_kept(self):
        page = Page(self.server.url, THROWING_STORAGE)
        try:
            page.open()
            self.assertFalse(page.state()["persistent"])
            page.play_level_zero()
            page.wait_for(lambda: page.state()["level"] == 1, "the win, kept in memory")
            page.wait_for(lambda: any("LevelSuccess:Level_0" in m for m in page.log()),
                          "the win in the console's analytics")
            notices = page.notices()
            self.assertEqual(len(notices), 1, notices)
            self.assertIn("will not be kept", notices[0])
        finally:
            page.close()

    def test_a_win_survives_the_browser_killed_a_second_later(self):
        page = Page(self.server.url, PERSIST_WATCH)
        profile = page.profile
        try:
            page.open()
            self.assertEqual(page.js("return window.chromaliftPersistAsked"), 0)
            page.play_level_zero()
            won = page.wait_for(lambda: page.state()["level"] == 1 and page.state(), "the win")
            # The first win asks the browser to keep the store for good.
            self.assertEqual(page.js("return window.chromaliftPersistAsked"), 1)
            time.sleep(1.0)
            page.kill()
            page = Page(self.server.url, profile=profile)
            page.open()
            after = page.state()
            self.assertEqual((after["level"], after["currency"]), (1, won["currency"]))
        finally:
            page.close()

    def test_a_store_kept_in_local_storage_moves_to_indexed_db_once(self):
        page = Page(self.server.url)
        try:
            page.open()
            # What an earlier build left: its store in localStorage and no database yet.
            self.assertEqual(page.driver.execute_async_script("""
                const done = arguments[0];
                const request = indexedDB.deleteDatabase("chromalift");
                request.onsuccess = () => {
                  localStorage.setItem("chromalift.store.Level_ID", "i3");
                  localStorage.setItem("chromalift.store.Currency", "t140");
                  localStorage.setItem("chromalift.store.FirstStartVorlet", "i1");
                  done("deleted");
                };
                request.onerror = request.onblocked = () => done("not deleted");"""), "deleted")
            page.reload()
            state = page.state()
            self.assertEqual((state["level"], state["currency"]), (3, "140"))
            self.assertEqual(page.stored_item("Level_ID"), "i3")
            self.assertEqual(page.js("return Object.keys(localStorage).filter("
                                     "k => k.startsWith('chromalift.store.'))"), [])
            page.reload()
            self.assertEqual(page.state()["level"], 3)
        finally:
            page.close()

    def test_with_the_disk_full_progress_is_read_and_saving_resumes_once_there_is_room(self):
        page = Page(self.server.url)
        try:
            page.open()
            page.play_level_zero()
            page.wait_for(lambda: page.stored_item("Level_ID") == "i1", "the win in IndexedDB")
            coins = page.state()["currency"]
            self.assertEqual(page.stored_item("StartLevel"), "i0")

            page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": FULL_DISK})
            page.reload()
            state = page.state()
            self.assertEqual((state["level"], state["currency"]), (1, coins))
            self.assertTrue(state["persistent"])
            # The start of level 1 is a write the full disk refuses.
            notices = page.wait_for(page.notices, "the notice of the full disk", 10)
            self.assertEqual(len(notices), 1, notices)
            self.assertIn("out of space", notices[0])
            self.assertEqual(page.stored_item("StartLevel"), "i0")

            page.js("window.chromaliftDiskFull = false")
            page.wait_for(lambda: page.stored_item("StartLevel") == "i1",
                          "saving to resume by itself", 20)
            self.assertEqual(len(page.notices()), 1)
        finally:
            page.close()

    def test_the_page_and_the_game_speak_the_browsers_language(self):
        cases = (
            # browser languages, the game's, the page's lang, its texts, a notice of the game's
            ("de-DE,de", "de", "de", ("Wird geladen…", "Neu laden"), "nicht behalten"),
            ("pt-BR,pt", "pt_BR", "pt-BR", ("Carregando…", "Recarregar"), "não será guardado"),
        )
        for languages, game, lang, (loading, reload), notice in cases:
            with self.subTest(languages=languages):
                page = Page(self.server.url, THROWING_STORAGE + LOADING_TEXT_WATCH,
                            languages=languages)
                try:
                    page.open()
                    self.assertEqual(page.js("return navigator.languages.join(',')"), languages)
                    # Before the game ran, from the page's own table; then from the game.
                    self.assertEqual(page.js("return window.chromaliftLoadingText"), loading)
                    self.assertEqual(page.js("return window.chromaliftLoadingLang"), lang)
                    self.assertEqual(page.state()["language"], game)
                    self.assertEqual(page.js("return document.documentElement.lang"), lang)
                    self.assertEqual(page.js(
                        "return document.getElementById('update-button').textContent"), reload)
                    notices = page.wait_for(page.notices, "the game's notice", 10)
                    self.assertEqual(len(notices), 1, notices)
                    self.assertIn(notice, notices[0])
                    if SCREENSHOT and game == "de":
                        page.screenshot().save(SCREENSHOT.replace(".png", "-de.png"))
                    # The store and the analytics stay in English.
                    page.play_level_zero()
                    page.wait_for(lambda: any("LevelSuccess:Level_0" in m for m in page.log()),
                                  "the win in the console's analytics")
                finally:
                    page.close()


class InstallAndOfflineTest(unittest.TestCase):
    """Each test on a server of its own, which it may stop, over a copy of the build it may
    change."""

    def setUp(self):
        self.site = tempfile.mkdtemp(prefix="chromalift-site-")
        shutil.copytree(SITE, self.site, dirs_exist_ok=True)
        self.server = Server(self.site)
        self.page = Page(self.server.url)

    def tearDown(self):
        self.page.close()
        self.server.close()
        shutil.rmtree(self.site, ignore_errors=True)

    def wait_for_offline_copy(self):
        """Until the service worker has kept the build (it is active once its set is cached)."""
        self.page.wait_for(lambda: self.page.driver.execute_async_script(
            "navigator.serviceWorker.ready.then(() => arguments[0](true))"), "the offline copy")

    def test_the_page_is_installable_and_its_icons_are_served(self):
        page = self.page
        page.open()
        errors = page.wait_for(
            lambda: (lambda e: e if not e else None)(
                page.cdp("Page.getInstallabilityErrors")["installabilityErrors"]) or "none",
            "the installability check")
        self.assertEqual(errors, "none", page.cdp("Page.getInstallabilityErrors"))
        manifest = page.cdp("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [])
        for name in ("favicon.ico", "apple-touch-icon.png", "icon-192.png", "icon-512.png",
                     "icon-maskable-512.png"):
            with urllib.request.urlopen(self.server.url + name) as answer:
                self.assertEqual(answer.status, 200, name)
                self.assertTrue(answer.headers["Content-Type"].startswith("image/"), name)

    def test_the_server_sends_the_compressed_copies(self):
        for name, kind in (("chromalift.wasm", "application/wasm"),
                           ("chromalift.data", "application/octet-stream"),
                           ("index.html", "text/html")):
            for accept, coding, ending in (("br, gzip", "br", ".br"), ("gzip", "gzip", ".gz"),
                                           ("identity", None, "")):
                if coding == "br" and not os.path.exists(os.path.join(self.site, name + ".br")):
                    continue
                request = urllib.request.Request(self.server.url + (name if name != "index.html"
                                                                    else ""),
                                                 headers={"Accept-Encoding": accept})
                with urllib.request.urlopen(request) as answer:
                    body = answer.read()
                    self.assertEqual(answer.headers["Content-Encoding"], coding, (name, accept))
                    self.assertTrue(answer.headers["Content-Type"].startswith(kind), name)
                with open(os.path.join(self.site, name + ending), "rb") as copy:
                    self.assertEqual(body, copy.read(), (name, accept))

    def test_a_slow_load_shows_the_data_file_coming_in(self):
        page = self.page
        page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": LOADING_BAR_WATCH})
        page.cdp("Network.enable")
        page.cdp("Network.emulateNetworkConditions",
                 {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
                  "uploadThroughput": 750e3 / 8})
        page.open()
        shown = page.js("return window.chromaliftBar")
        self.assertTrue(shown and shown[-1] == 100, shown)
        self.assertEqual(shown, sorted(shown))
        self.assertIsNone(page.js("return document.getElementById('loading')"))

    def test_a_second_load_with_the_server_stopped_plays(self):
        page = self.page
        page.open()
        self.wait_for_offline_copy()
        self.server.close()
        page.reload()
        self.assertEqual(page.state()["level"], 0)
        page.play_level_zero()
        page.wait_for(lambda: page.state()["level"] == 1, "the win, offline")

    def test_a_new_build_is_offered_as_a_reload_and_used_once_taken(self):
        page = self.page
        page.open()
        self.wait_for_offline_copy()
        page.reload()  # now the service worker serves the page
        self.assertTrue(page.js("return !!navigator.serviceWorker.controller"))
        self.assertFalse(page.js(OFFERED))

        # A new build: another version, and a page that says so.
        with open(os.path.join(self.site, "sw.js"), encoding="utf-8") as worker:
            text = worker.read()
        with open(os.path.join(self.site, "sw.js"), "w", encoding="utf-8") as worker:
            worker.write(text.replace('var BUILD = "', 'var BUILD = "next-'))
        with open(os.path.join(self.site, "index.html"), encoding="utf-8") as index:
            html = index.read()
        with open(os.path.join(self.site, "index.html"), "w", encoding="utf-8") as index:
            index.write(html.replace("<title>Chromalift</title>",
                                     "<title>Chromalift</title><meta name='build' content='next'>"))
        for ending in (".gz", ".br"):
            for name in ("sw.js", "index.html"):
                if os.path.exists(os.path.join(self.site, name + ending)):
                    os.remove(os.path.join(self.site, name + ending))
        page.js("navigator.serviceWorker.getRegistration().then(r => r.update())")
        page.wait_for(lambda: page.js(
            OFFERED),
            "the offer of the new build", 30)
        # Until it is taken, the page is the old build's.
        self.assertIsNone(page.js("return document.querySelector('meta[name=build]')"))
        page.js("document.querySelector('#update button').click()")
        page.wait_for(lambda: page.js(
            "return !!document.querySelector('meta[name=build]') && window.Module &&"
            " Module.firstFrameMs"), "the new build after the reload", 60)


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv[1])
    SCREENSHOT = sys.argv[2] if len(sys.argv) > 2 else None
    unittest.main(argv=[sys.argv[0], "-v"])
