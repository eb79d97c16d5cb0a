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
    the "Loading…" before the game has arrived to the game's own notices;
  * the phone's own shape: 9:16, 9:19.5, 9:21 and 3:4 pages drawn whole, no bars, into a 720 wide
    drawing buffer on a phone's page (a screenshot of each in build/browser-shapes), and a
    landscape page as a centred column on the page's own background; a notched phone's game
    keeps inside the safe area, in portrait and turned, and plays by touch there;
  * a drag the system cancels, or a tab hidden mid-drag, puts the block home and counts no move;
    a hidden tab suspends the sound and a shown one resumes it;
  * a lost WebGL context comes back with the board drawn again, no reload; frames are kept in the
    drawing buffer on a software rasteriser and drawn whole on a GPU;
  * a browser without WebGL 2 is told so on the page instead of an endless "Loading...";
  * a level in progress comes back, the same board and moves, after a reload and after the
    browser is killed, reported as one attempt; a new build's offer waits while a level is being
    played (a reload that brings it back included) and shows once the player is back at the start.
Usage: browser_test.py BUILD_WEB_DIR [SCREENSHOT.png]
"""
import base64
import colorsys
import io
import json
import os
import shutil
import signal
import sys
import tempfile
import urllib.parse
import urllib.request
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "scripts"))
import webtools  # noqa: E402  (the project's scripts folder, put on the path just above)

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


# The page made hidden or shown again, as a tab switch does.
SET_VISIBILITY = """
(hidden => {
  Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
  Object.defineProperty(document, "visibilityState", { configurable: true,
                                                       get: () => hidden ? "hidden" : "visible" });
  document.dispatchEvent(new Event("visibilitychange"));
})(%s);
"""

# A browser without WebGL 2: the canvas refuses the context, as old or blocklisted GPUs do.
NO_WEBGL2 = """
(() => {
  const real = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return kind === "webgl2" ? null : real.call(this, kind, ...rest);
  };
})();
"""

# A browser whose WebGL 2 names a GPU, as phones' do: the game then draws whole frames.
A_GPU = """
(() => {
  const real = WebGL2RenderingContext.prototype.getParameter;
  WebGL2RenderingContext.prototype.getParameter = function (name) {
    return name === this.RENDERER || name === 0x9246 ? "ANGLE (Phone GPU, OpenGL ES 3.2)"
                                                    : real.call(this, name);
  };
})();
"""

# The screen shapes of phones, as CSS pages: (name, width, height, pixel ratio, the backing store
# the game draws into). A touch-first page under 600 CSS pixels wide is drawn 720 pixels wide.
SHAPES = [("9x16", 360, 640, 2, (720, 1280)), ("9x19.5", 390, 844, 3, (720, 1558)),
          ("9x21", 360, 840, 3, (720, 1680)), ("3x4", 600, 800, 2, (1200, 1600))]


class Server:
    """The project's own server (scripts/serve-web) on a free port of 127.0.0.1."""

    def __init__(self, root):
        self.process, self.url = webtools.start_server(root)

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


def cell_colour(shot, centre, scale=SCALE):
    """The colour most of a cell shows: the tutorial hand may cover part of it. centre is in CSS
    pixels, the shot in device pixels (scale of them to a CSS pixel)."""
    names = [colour_name(shot.getpixel((int((centre[0] + dx) * scale),
                                        int((centre[1] + dy) * scale))))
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
        for pid in webtools.descendants(driver_pid):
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
        value = webtools.poll(condition, seconds)
        if not value:
            raise AssertionError("timed out waiting for " + what)
        return value

    def state(self):
        return self.js("return Module.pageState()")

    def frames(self):
        return self.state()["frames"]

    def wait_frames(self, count):
        """Lets count frames run, or fewer if the page goes to sleep (nothing left to change)."""
        start = self.frames()
        self.wait_for(lambda: self.frames() >= start + count or self.state()["sleeping"],
                      "%d frames" % count)

    def resize(self, width, height, scale):
        """The page as a phone of another size (or turned), then the frames that follow."""
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        self.wait_for(lambda: self.js("return innerWidth") == width, "the new page size")
        self.js("window.dispatchEvent(new Event('resize'))")
        self.wait_frames(3)

    def set_safe_area(self, top=0, bottom=0, left=0, right=0):
        """A notch and a home bar: the page's env(safe-area-inset-*), then the frames that
        follow."""
        self.cdp("Emulation.setSafeAreaInsetsOverride",
                 {"insets": {"top": top, "bottom": bottom, "left": left, "right": right}})
        self.js("window.dispatchEvent(new Event('resize'))")
        self.wait_frames(3)

    def set_hidden(self, hidden):
        self.js(SET_VISIBILITY % ("true" if hidden else "false"))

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

    def hold_over(self, start, end, steps=8):
        """Picks the block at start up by touch and carries it over end, still held."""
        self.touch("touchStart", start)
        self.wait_frames(2)
        for k in range(1, steps + 1):
            t = k / steps
            self.touch("touchMove", (start[0] + (end[0] - start[0]) * t,
                                     start[1] + (end[1] - start[1]) * t))
            self.wait_frames(1)
        held = time.time()
        self.wait_for(lambda: time.time() - held > 0.3 and self.wait_frames(3) is None,
                      "the hold over the target")

    def tap(self, point):
        self.touch("touchStart", point)
        self.wait_frames(2)
        self.touch("touchEnd")
        self.wait_frames(2)

    def drag(self, start, end, steps=8):
        # Held over the target long enough for the drop preview to find it.
        self.hold_over(start, end, steps)
        self.touch("touchEnd")
        self.wait_frames(2)

    def log(self):
        self.console += [entry["message"] for entry in self.driver.get_log("browser")]
        return self.console

    def stored_analytics(self):
        return self.js("return window.localStorage.getItem('chromalift.analytics') || ''")

    def notices(self):
        return self.js("return [...document.querySelectorAll('.notice')].map(n => n.textContent)")

    def press_key(self, key, code):
        for kind in ("keyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                "windowsVirtualKeyCode": ord(key.upper())})
        self.wait_frames(2)

    def kept_level(self):
        """The kept level in progress as the game wrote it, or "" when none is kept."""
        item = self.stored_item("LevelInProgress")
        return urllib.parse.unquote(item[1:]) if item and item.startswith("t") else ""

    def settled_board(self, moves_made):
        """The page's state once the board is at rest after that many moves and kept as such."""
        self.wait_for(lambda: "\nmoves %d " % moves_made in self.kept_level(),
                      "the level in progress kept")
        last = [None, time.time()]

        def steady():
            state = self.state()
            if state["board"] != (last[0] or {}).get("board"):
                last[:] = [state, time.time()]
            return "." not in state["board"] and time.time() - last[1] > 0.5 and state
        return self.wait_for(steady, "the board at rest", 20)

    def begin_level_one(self):
        """From a fresh profile: wins level 0, reloads into level 1 and taps it open."""
        self.play_level_zero()
        self.wait_for(lambda: self.stored_item("Level_ID") == "i1", "the win in IndexedDB")
        self.reload()
        yellow = self.cell(0, 2)
        self.tap((yellow[0], yellow[1] - 70))

    def move_on_level_one(self):
        """The yellow picker block onto the red at the right of the third row: nothing blasts,
        one of six moves is used."""
        self.drag(self.cell(4, 1), self.cell(2, 4))
        self.wait_for(lambda: self.state()["midLevel"], "the move")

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

    def test_a_level_in_progress_comes_back_after_a_reload_and_after_the_browser_is_killed(self):
        page = Page(self.server.url)
        profile = page.profile
        try:
            page.open()
            page.begin_level_one()
            page.move_on_level_one()
            before = page.settled_board(1)
            self.assertEqual(before["movesLeft"], 5)
            # The page being left keeps the level at once, with the attempt's clock as it stands.
            def clock():
                return float(page.kept_level().split("\nattempt ")[1].split("\n")[0].split()[2])
            settled_at = clock()
            time.sleep(1.5)
            page.js("window.dispatchEvent(new Event('pagehide'))")
            page.wait_for(lambda: clock() > settled_at + 1.0, "the level kept as the page is left", 5)

            page.reload()
            after = page.wait_for(lambda: page.state()["midLevel"] and page.state(),
                                  "the level to come back")
            self.assertEqual((after["board"], after["movesLeft"]),
                             (before["board"], before["movesLeft"]))
            # Straight into the level: no start overlay over the board.
            page.wait_frames(2)
            self.assertEqual(cell_colour(page.screenshot(), page.cell(2, 4)), "yellow")
            # One attempt: level 1's start was reported once, and never as a restart.
            events = page.stored_analytics()
            self.assertEqual(events.count("LevelStart:Level_1"), 1, events)
            self.assertNotIn("LevelRestart:Level_1", events)
            self.assertEqual(events.count("LevelID_1"), 1, events)

            # Killed a second after the next move has settled, it comes back as that move left it.
            page.drag(page.cell(4, 3), page.cell(0, 0))
            second = page.settled_board(2)
            self.assertEqual(second["movesLeft"], 4)
            self.assertNotEqual(second["board"], before["board"])
            time.sleep(1.0)
            page.kill()
            page = Page(self.server.url, profile=profile)
            page.open()
            again = page.wait_for(lambda: page.state()["midLevel"] and page.state(),
                                  "the level to come back after the kill")
            self.assertEqual((again["board"], again["movesLeft"]),
                             (second["board"], second["movesLeft"]))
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


    def row_of_level_zero(self, page):
        shot = page.screenshot()
        scale = page.js("return devicePixelRatio")
        return shot, [cell_colour(shot, page.cell(0, j), scale) for j in range(5)]

    def test_the_game_takes_the_phones_own_shape_and_draws_720_wide_on_a_phone(self):
        page = Page(self.server.url)
        shots = os.path.join(os.path.dirname(SITE.rstrip("/")), "browser-shapes")
        os.makedirs(shots, exist_ok=True)
        try:
            page.open()
            for name, width, height, scale, backing in SHAPES:
                with self.subTest(shape=name):
                    page.resize(width, height, scale)
                    state = page.state()
                    self.assertEqual(state["backing"], list(backing))
                    self.assertEqual(state["screen"], list(backing), "drawn whole: no bars")
                    # Headless Chromium draws on the CPU (SwiftShader): frames are kept there.
                    self.assertTrue(state["keepsFrames"])
                    shot, row = self.row_of_level_zero(page)
                    shot.save(os.path.join(shots, "level0-%s.png" % name))
                    self.assertEqual(row, ["red", "red", "yellow", "red", "red"])
                    # The game's backdrop reaches every edge of the page.
                    for x, y in ((2, 2), (shot.width - 3, 2), (2, shot.height - 3),
                                 (shot.width - 3, shot.height - 3)):
                        self.assertNotEqual(shot.getpixel((x, y)), (8, 8, 13), (name, x, y))
            # Turned to landscape: a centred portrait column on the page's own background.
            page.resize(844, 390, 3)
            shot = page.screenshot()
            shot.save(os.path.join(shots, "level0-landscape.png"))
            state = page.state()
            self.assertEqual(state["screen"], [720, 960], "the column drawn 720 wide, turned too")
            self.assertEqual(state["backing"], [2078, 960])
            for x in (3, shot.width - 4):
                self.assertLess(max(abs(a - b) for a, b in zip(shot.getpixel((x, shot.height // 2)),
                                                               (8, 8, 13))), 3)
            self.assertNotEqual(shot.getpixel((shot.width // 2, 3)), (8, 8, 13))
        finally:
            page.close()

    def test_on_a_notched_phone_the_game_keeps_inside_the_safe_area_and_plays_by_touch(self):
        page = Page(self.server.url)
        shots = os.path.join(os.path.dirname(SITE.rstrip("/")), "browser-shapes")
        os.makedirs(shots, exist_ok=True)
        background = (8, 8, 13)
        try:
            page.open()
            # A notch at the top and a home bar at the bottom, as a 390 x 844 phone has them.
            page.set_safe_area(top=47, bottom=34)
            box = page.js("var b = Module.canvas.getBoundingClientRect();"
                          " return [b.left, b.top, b.width, b.height]")
            self.assertEqual(box, [0, 47, 390, 763])
            state = page.state()
            self.assertEqual(state["backing"], [720, 1408])
            self.assertEqual(state["screen"], [720, 1408], "the safe area's own shape, whole")
            shot, row = self.row_of_level_zero(page)
            shot.save(os.path.join(shots, "level0-notched.png"))
            self.assertEqual(row, ["red", "red", "yellow", "red", "red"])
            # The notch's and the home bar's strips are the page's; the game starts right below
            # and ends right above them.
            for y in (10, 46, 844 - 20):
                self.assertEqual(shot.getpixel((195 * SCALE, y * SCALE)), background, y)
            for y in (49, 844 - 36):
                self.assertNotEqual(shot.getpixel((5 * SCALE, y * SCALE)), background, y)
            page.play_level_zero()  # touches land where the cells are drawn
            page.wait_for(lambda: page.state()["level"] == 1, "the win")

            # Turned, the notch is at a side: the column stays centred in the safe area.
            page.set_safe_area(left=47, right=47, bottom=21)
            page.resize(844, 390, 3)
            shot = page.screenshot()
            shot.save(os.path.join(shots, "level0-notched-landscape.png"))
            box = page.js("var b = Module.canvas.getBoundingClientRect();"
                          " return [b.left, b.top, b.width, b.height]")
            self.assertEqual(box, [47, 0, 750, 369])
            self.assertEqual(page.state()["screen"], [720, 960])
            self.assertNotEqual(shot.getpixel((422 * SCALE, 3)), background)
            self.assertEqual(shot.getpixel((422 * SCALE, (390 - 10) * SCALE)), background)
        finally:
            page.close()

    def test_a_cancelled_touch_or_a_hidden_tab_puts_the_block_home_and_sound_rests_hidden(self):
        page = Page(self.server.url)
        try:
            page.open()
            yellow, picker = page.cell(0, 2), page.cell(2, 2)
            page.tap((yellow[0], yellow[1] - 70))  # the start overlay goes; sound starts
            self.assertEqual(page.js("return Module.audioState()"), "running")
            page.hold_over(picker, yellow)
            page.touch("touchCancel")
            page.wait_frames(30)
            self.assertEqual(page.state()["moves"], 0)
            _, row = self.row_of_level_zero(page)
            self.assertEqual(row, ["red", "red", "yellow", "red", "red"], "nothing was dropped")

            page.hold_over(picker, yellow)
            page.set_hidden(True)
            page.wait_for(lambda: page.js("return Module.audioState()") == "suspended",
                          "the sound to rest while hidden")
            page.touch("touchEnd")  # the lifted finger comes to a hold already called off
            page.set_hidden(False)
            page.wait_for(lambda: page.js("return Module.audioState()") == "running",
                          "the sound to come back")
            page.wait_frames(30)
            self.assertEqual(page.state()["moves"], 0)
            self.assertEqual(page.state()["level"], 0)

            page.drag(picker, yellow)  # and a drag that ends as usual still plays
            page.wait_for(lambda: page.state()["level"] == 1, "the win")
        finally:
            page.close()

    def test_a_lost_gpu_context_comes_back_with_the_board_drawn_again(self):
        page = Page(self.server.url)
        try:
            page.open()
            page.wait_frames(2)
            page.js("window.loseIt = Module.canvas.getContext('webgl2')"
                    ".getExtension('WEBGL_lose_context'); loseIt.loseContext();")
            page.wait_for(lambda: page.state()["lost"], "the context to be lost")
            page.js("loseIt.restoreContext();")
            page.wait_for(lambda: not page.state()["lost"], "the context to come back")
            drawn = page.state()["drawn"]
            page.wait_for(lambda: page.state()["drawn"] > drawn, "a frame drawn again")
            page.wait_frames(3)
            _, row = self.row_of_level_zero(page)
            self.assertEqual(row, ["red", "red", "yellow", "red", "red"])
            self.assertEqual(page.js("return document.getElementById('loading')"), None)
            errors = [m for m in page.log() if "SEVERE" in m and "favicon" not in m]
            self.assertEqual(errors, [])
            webgl = [m for m in page.log() if "WebGL" in m and "CONTEXT_LOST" not in m]
            self.assertEqual(webgl, [], "no WebGL errors after the restore")
        finally:
            page.close()

    def test_on_a_gpu_frames_are_drawn_whole_and_the_game_plays(self):
        page = Page(self.server.url, A_GPU)
        try:
            page.open()
            self.assertFalse(page.state()["keepsFrames"])
            page.wait_frames(3)
            _, row = self.row_of_level_zero(page)
            self.assertEqual(row, ["red", "red", "yellow", "red", "red"])
            page.play_level_zero()
            page.wait_for(lambda: page.state()["level"] == 1, "the win")
        finally:
            page.close()

    def test_a_browser_without_webgl2_is_told_so_instead_of_loading_for_ever(self):
        page = Page(self.server.url, NO_WEBGL2)
        try:
            page.driver.get(page.url)
            text = page.wait_for(
                lambda: "WebGL 2" in (page.js(
                    "var l = document.getElementById('loading'); return l && l.textContent") or "")
                and page.js("return document.getElementById('loading').textContent"),
                "the page to say why it cannot play", 60)
            self.assertIn("offers no WebGL 2", text)
            self.assertNotIn("Loading", text)
            time.sleep(3)  # it stays: no fading notice, no loading bar coming back
            self.assertEqual(page.js("return document.getElementById('loading').textContent"),
                             text)
            self.assertTrue(page.js("return document.getElementById('loading')"
                                    ".getBoundingClientRect().height > 0"))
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

    def deploy_next_build(self):
        """A new build on the server: another version, and a page that says so."""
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

        self.deploy_next_build()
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


    def test_a_new_build_is_not_offered_in_the_middle_of_a_level_but_back_at_the_start(self):
        page = self.page
        page.open()
        self.wait_for_offline_copy()
        page.begin_level_one()  # with a reload: the service worker serves the page from now on
        page.move_on_level_one()
        page.settled_board(1)

        self.deploy_next_build()
        page.js("navigator.serviceWorker.getRegistration().then(r => r.update())")
        page.wait_for(lambda: page.driver.execute_async_script(
            "navigator.serviceWorker.getRegistration().then(r => arguments[0](!!r.waiting))"),
            "the new build to wait")
        # The page looks every second: three looks, and no offer while the level is played.
        time.sleep(3.0)
        self.assertFalse(page.js(OFFERED))
        # Nor once the level has come back after a reload (the old build still serves it).
        page.reload()
        page.wait_for(lambda: page.state()["midLevel"], "the level to come back")
        time.sleep(3.0)
        self.assertFalse(page.js(OFFERED))
        self.assertIsNone(page.js("return document.querySelector('meta[name=build]')"))

        # R, and R again to confirm: back at the level's start screen, where the offer shows.
        page.press_key("r", "KeyR")
        page.press_key("r", "KeyR")
        page.wait_for(lambda: not page.state()["midLevel"], "the level's start screen")
        page.wait_for(lambda: page.js(OFFERED), "the offer at the start screen", 10)
        self.assertEqual(page.kept_level(), "", "the restart forgot the level")


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv[1])
    SCREENSHOT = sys.argv[2] if len(sys.argv) > 2 else None
    unittest.main(argv=[sys.argv[0], "-v"])
