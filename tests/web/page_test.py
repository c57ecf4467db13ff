#!/usr/bin/python3
"""The web build played in headless Chromium beside the Linux build.

usage: page_test.py SITE_FOLDER LINUX_GAME_FOLDER [--idle-seconds N]
"""

import argparse
import base64
import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Chromium, Site  # noqa: E402

# Where the buttons are, in the game's pixels.
START = (145, 308)
EXPLORE = (100, 310)
HINT = (325, 356)
NAME_BOX = (100, 264)
ITEM = (240, 336)
# The item box's picture that turns a full set of stones into points, and its first stone.
CASH_IN = (285, 290)
FIRST_STONE = (285, 52)
# Inside the hint box, on none of its buttons, with the game's picture under it.
UNDER_THE_BOX = (60, 180)
FLEE = (338, 336)
# Rectangles, left, top, width and height: the flight button, whose look tells a battle; the
# message, in P Mincho; the scene.
FLEE_BUTTON = (308, 324, 61, 25)
MESSAGE = (204, 164, 165, 85)
SCENE = (0, 25, 200, 271)
# A name of a character that none of the game's texts holds.
RARE_NAME = "鬱"
# A battle's pauses are 300 and 600 ms: a frame this long unchanged is the game waiting.
BATTLE_QUIET_S = 1.0
# The whole message face, which the page fetches after the first frame.
WHOLE_MINCHO = "/fonts/pmincho.ttf"
# The caret of the name box blinks for 10 s and then rests shown.
CARET_RESTS_S = 11
# Counts every timer and animation-frame callback the page runs.
COUNT_CALLBACKS = """
window.mossCallbacks = 0;
for (const name of ['setTimeout', 'setInterval']) {
  const original = window[name];
  window[name] = function (callback, ...rest) {
    if (typeof callback !== 'function') return original.call(this, callback, ...rest);
    return original.call(this, function (...args) { window.mossCallbacks++;
      return callback.apply(this, args); }, ...rest);
  };
}
const originalFrame = window.requestAnimationFrame;
window.requestAnimationFrame = function (callback) {
  return originalFrame.call(this, function (t) { window.mossCallbacks++; return callback(t); });
};
"""
# Notes when the game first paints the canvas.
NOTE_FIRST_PAINT = """
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  if (window.mossFirstPaint === undefined) window.mossFirstPaint = performance.now();
  return put.apply(this, args);
};
"""
READ_CANVAS = """(() => {
  const c = Module.canvas;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 4)
    s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
  return [c.width, c.height, btoa(s)];
})()"""

options = None


class LinuxGame:
    """The Linux build on a display of its own, from a copy of its folder with a new game."""

    def __init__(self, folder, save=None, options=()):
        self.work = tempfile.mkdtemp(prefix="moss-linux-")
        self.game = os.path.join(self.work, "game")
        shutil.copytree(folder, self.game, ignore=shutil.ignore_patterns("my.dat*"))
        if save is not None:
            with open(os.path.join(self.game, "dat", "my.dat"), "wb") as f:
                f.write(save)
        subprocess.run(["cmake", "-DSAVE_FILE=" + os.path.join(self.game, "dat", "my.dat"), "-P",
                        os.path.join(ROOT, "assets/data/install_new_save.cmake")], check=True)
        self.display = ":%d" % (600 + os.getpid() % 300)
        self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1024x768x24",
                                      "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
        # The locale every machine has, whatever the tester's desktop speaks.
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
        self.env.update(DISPLAY=self.display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
                        LANG="C.UTF-8", XDG_CONFIG_HOME=os.path.join(self.work, "config"))
        time.sleep(1)
        self.process = subprocess.Popen([os.path.join(self.game, "moss_reef"), *options], env=self.env,
                                        stderr=subprocess.DEVNULL)
        self.window = self.xdotool("search", "--sync", "--onlyvisible", "--pid",
                                   str(self.process.pid)).split()[0]

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def click(self, point):
        self.xdotool("mousemove", "--window", self.window, str(point[0]), str(point[1]))
        self.xdotool("click", "--window", self.window, "1")

    def settled_click(self, point, quiet=BATTLE_QUIET_S):
        self.click(point)
        return self.settle(quiet)

    def settle(self, quiet):
        """The frame once it has not changed for the time."""
        last, since = self.frame(), time.time()
        while time.time() - since < quiet:
            time.sleep(0.1)
            now = self.frame()
            if now != last:
                last, since = now, time.time()
        return last

    def windows(self):
        """The game's windows on the screen: 1 without a box."""
        return len(self.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid)).split())

    def frame(self):
        return subprocess.run(["import", "-window", self.window, "-depth", "8", "rgb:-"],
                              env=self.env, check=True, capture_output=True).stdout

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=20)
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)


class Page:
    """The game's page in one Chromium."""

    def __init__(self, profile=None, language="ja"):
        self.browser = Chromium(profile, language)
        self.tab = self.browser.page
        for domain in ("Runtime", "Page", "Log"):
            self.tab.call(domain + ".enable")
        for script in (COUNT_CALLBACKS, NOTE_FIRST_PAINT):
            self.tab.call("Page.addScriptToEvaluateOnNewDocument", source=script)

    def open(self):
        self.tab.call("Page.navigate", url=SITE.url)
        self.wait_for_game()

    def reload(self):
        # The page before the reload must not pass for the new one.
        self.tab.evaluate("window.mossReloaded = true")
        self.tab.call("Page.reload", ignoreCache=True)
        self.wait_for_game()

    def wait_for_game(self):
        self.tab.wait_for("!window.mossReloaded && typeof Module !== 'undefined' && "
                          "Module.canvas.width === 370 && "
                          "document.getElementById('loading').style.display === 'none'")
        self.settle()

    def frame(self):
        width, height, data = self.tab.evaluate(READ_CANVAS)
        return width, height, base64.b64decode(data)

    def settle(self, seconds=0.4):
        """Waits until the canvas has not changed for the time."""
        last = self.frame()
        for _ in range(100):
            self.tab.pump(seconds)
            now = self.frame()
            if now == last:
                return now
            last = now
        return last

    def corner(self):
        return self.tab.evaluate("(() => { const b = Module.canvas.getBoundingClientRect();"
                                 " return [b.left, b.top, b.width / Module.canvas.width]; })()")

    def click(self, point, quiet=0.4):
        left, top, zoom = self.corner()
        x, y = left + (point[0] + 0.5) * zoom, top + (point[1] + 0.5) * zoom
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.tab.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                          clickCount=1)
        return self.settle(quiet)

    def tap(self, point):
        left, top, zoom = self.corner()
        spot = {"x": left + (point[0] + 0.5) * zoom, "y": top + (point[1] + 0.5) * zoom}
        self.tab.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[spot])
        self.tab.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        return self.settle()

    def key(self, name, code, ctrl=False, alt=False, code_name=None):
        # SDL takes Ctrl and Alt from their own presses, not from the event's flags.
        held = [m for m in (("Control", "ControlLeft", 17, 2), ("Alt", "AltLeft", 18, 1))
                if (ctrl, alt)[m[0] == "Alt"]]
        modifiers = sum(m[3] for m in held)
        for key, key_code, number, _ in held:
            self.tab.call("Input.dispatchKeyEvent", type="keyDown", key=key, code=key_code,
                          windowsVirtualKeyCode=number, modifiers=modifiers)
        for kind in ("keyDown", "keyUp"):
            self.tab.call("Input.dispatchKeyEvent", type=kind, key=name,
                          code=code_name or (name if len(name) > 1 else "Key" + name.upper()),
                          windowsVirtualKeyCode=code, modifiers=modifiers)
        for key, key_code, number, _ in reversed(held):
            self.tab.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=key_code,
                          windowsVirtualKeyCode=number)
        return self.settle()

    def explore_to_a_battle(self):
        """Only a battle counts as travel, and exploring meets one 7 times in 8; a battle hides
        the button."""
        for _ in range(10):
            explored = self.click(EXPLORE)
            kept = self.tab.evaluate("Array.from(FS.readFile('/kept/moss_reef/my.dat'))")
            if bytes(kept).split(b"\r\n")[7] == b"2":
                break
        return explored

    def errors(self):
        found = []
        for event in self.tab.events:
            method = event.get("method")
            params = event.get("params", {})
            if method == "Runtime.exceptionThrown":
                found.append(str(params.get("exceptionDetails")))
            elif method == "Runtime.consoleAPICalled" and params.get("type") == "error":
                found.append(str(params.get("args")))
            elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
                found.append(params["entry"].get("text"))
        return found

    def hide(self):
        self.tab.call("Emulation.setFocusEmulationEnabled", enabled=False)
        self.tab.evaluate("Object.defineProperty(document, 'visibilityState', {value: 'hidden', "
                          "configurable: true}); document.dispatchEvent(new Event("
                          "'visibilitychange'));")

    def close(self):
        self.browser.close()


def differing_pixels(a, b, width=370):
    places = [(i // 3 % width, i // 3 // width) for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]]
    if places and os.environ.get("MOSS_SHOW_DIFFERENCES"):
        print("differing at", [(x, y, tuple(a[3 * (y * width + x):3 * (y * width + x) + 3]), tuple(b[3 * (y * width + x):3 * (y * width + x) + 3])) for x, y in places[:12]], file=sys.stderr)
    return len(places)


def region(frame, rect):
    left, top, width, height = rect
    return b"".join(frame[3 * (370 * y + left):3 * (370 * y + left + width)]
                    for y in range(top, top + height))


def fled_battle(click):
    """START, explorations until a battle, then flight until it succeeds: the frame at START and
    the one after the flight, from click(point), which returns the frame once the game waits."""
    started = click(START)
    in_battle = False
    for _ in range(60):
        frame = click(FLEE if in_battle else EXPLORE)
        battle = region(frame, FLEE_BUTTON) != region(started, FLEE_BUTTON)
        if in_battle and not battle:
            return started, frame
        in_battle = battle
    raise AssertionError("no flight in 60 presses")


def blocks_not_whole(frame, width, zoom):
    """The zoom × zoom blocks of a frame that are not one colour."""
    count = 0
    for top in range(0, len(frame) // 3 // width - zoom + 1, zoom):
        for left in range(0, width - zoom + 1, zoom):
            first = frame[3 * (top * width + left):3 * (top * width + left) + 3]
            if any(frame[3 * ((top + y) * width + left + x):3 * ((top + y) * width + left + x) + 3]
                   != first for y in range(zoom) for x in range(zoom)):
                count += 1
    return count


def caption_pixels(frame):
    """The pixels of a box's caption bar's colour."""
    return sum(1 for i in range(0, len(frame), 3) if frame[i:i + 3] == b"\x00\x00\x80")


class PageTest(unittest.TestCase):
    def setUp(self):
        self.page = Page()
        self.addCleanup(self.page.close)
        self.page.open()

    def test_the_title_frame_is_the_linux_builds_and_nothing_errs(self):
        time.sleep(CARET_RESTS_S)
        width, height, pixels = self.page.settle()
        self.assertEqual((width, height), (370, 383))
        self.assertEqual(differing_pixels(pixels, LINUX_FRAMES["title"]), 0)
        self.assertEqual(self.page.errors(), [])

    def test_an_english_browser_gets_the_english_title_of_the_linux_build(self):
        english = Page(language="en-US")
        self.addCleanup(english.close)
        english.open()
        time.sleep(CARET_RESTS_S)
        _, _, pixels = english.settle()
        self.assertEqual(differing_pixels(pixels, LINUX_FRAMES["english title"]), 0)
        self.assertEqual(english.errors(), [])

    def test_the_pages_own_words_are_in_the_browsers_language(self):
        read = ("['mute', 'fullscreen', 'download', 'upload'].map(id => document.getElementById("
                "id).closest('button, label')).map(e => [e.textContent, e.title]).flat()")
        field_label = "document.querySelector('input[type=text]').getAttribute('aria-label')"
        for language, words, muted, name in [
            ("ja", ["音: 入", "音を消す / Mute", "全画面", "全画面 / Full screen",
                    "my.dat ↓", "my.dat を保存 / Download the save", "my.dat ↑",
                    "my.dat を読み込む / Load a save"], "音: 切", "名前"),
            ("en-US", ["Sound: on", "Mute", "Full screen", "Full screen", "my.dat ↓",
                       "Download the save", "my.dat ↑", "Load a save"], "Sound: off", "Name"),
        ]:
            with self.subTest(language=language):
                page = self.page if language == "ja" else Page(language=language)
                if page is not self.page:
                    self.addCleanup(page.close)
                    page.open()
                self.assertEqual(page.tab.evaluate(read), words)
                page.tab.evaluate("document.getElementById('mute').click()")
                page.tab.pump(0.1)
                self.assertEqual(page.tab.evaluate("document.getElementById('mute').textContent"),
                                 muted)
                page.click(NAME_BOX)
                self.assertEqual(page.tab.evaluate(field_label), name)

    def test_start_and_explore_change_the_screen_as_on_linux(self):
        _, _, started = self.page.click(START)
        self.assertEqual(differing_pixels(started, LINUX_FRAMES["start"]), 0)
        _, _, explored = self.page.click(EXPLORE)
        self.assertGreater(differing_pixels(explored, started), 0)
        self.assertEqual(self.page.errors(), [])

    def test_the_hint_box_is_modal_inside_the_canvas_and_escape_closes_it(self):
        title = self.page.settle()[2]
        _, _, boxed = self.page.click(HINT)
        self.assertGreater(differing_pixels(boxed, title), 1000)
        _, _, clicked_under = self.page.click(UNDER_THE_BOX)
        self.assertEqual(clicked_under, boxed)
        self.assertGreater(caption_pixels(boxed), caption_pixels(title) + 1000)
        _, _, closed = self.page.key("Escape", 27)
        self.assertLess(caption_pixels(closed), caption_pixels(boxed) - 1000)
        # The game takes input again.
        _, _, started = self.page.click(START)
        self.assertGreater(differing_pixels(started, closed), 1000)
        self.assertEqual(self.page.errors(), [])

    def test_a_tap_on_start_starts(self):
        title = self.page.settle()[2]
        _, _, tapped = self.page.tap(START)
        self.assertGreater(differing_pixels(tapped, title), 1000)

    def test_ctrl_c_in_the_name_box_puts_the_name_on_the_browsers_clipboard(self):
        self.page.browser.browser.call(
            "Browser.grantPermissions", origin=SITE.url.rstrip("/"),
            permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.page.click(NAME_BOX)
        self.page.key("a", 65, ctrl=True)
        self.page.key("c", 67, ctrl=True)
        copied = self.page.tab.evaluate("navigator.clipboard.readText()", await_promise=True)
        self.assertEqual(copied, "ミネコ")

    def test_a_larger_window_shows_the_next_whole_zoom_drawn_at_its_size(self):
        shown = "[Module.canvas.width, Module.canvas.getBoundingClientRect().width]"
        self.assertEqual(self.page.tab.evaluate(shown), [370, 370])
        # Each case: the window, the screen's pixels to each of the page's, the canvas, its width
        # on the page. (Headless Chromium tells of a new ratio alone to no one.)
        for width, height, ratio, canvas, on_page in ((800, 900, 1, 740, 740),
                                                      (800, 600, 2, 1110, 1110 / 2),
                                                      (640, 600, 1, 370, 370)):
            with self.subTest(window=(width, height, ratio)):
                self.page.tab.call("Emulation.setDeviceMetricsOverride", width=width,
                                   height=height, deviceScaleFactor=ratio, mobile=False)
                self.page.tab.wait_for("Module.canvas.width === %d" % canvas, timeout=5)
                w, h, pixels = self.page.settle()
                self.assertEqual((w, h), (canvas, canvas * 383 // 370))
                self.assertEqual(self.page.tab.evaluate(shown), [canvas, on_page])
                if canvas > 370:
                    # Text drawn anew at the size, not each pixel enlarged.
                    self.assertGreater(blocks_not_whole(pixels, w, canvas // 370), 100)

    def test_the_browsers_zoom_keys_reach_the_browser_and_not_the_game(self):
        # A screen the game's own zoom 2 fits on.
        self.page.tab.call("Emulation.setDeviceMetricsOverride", width=800, height=600,
                           deviceScaleFactor=1, mobile=False, screenWidth=1920, screenHeight=1080)
        self.page.tab.evaluate("window.addEventListener('keydown', e => window.mossKey = e, true)")
        # Nothing blinks there.
        width, height, started = self.page.click(START)
        for name, code, code_name in (("=", 187, "Equal"), ("+", 107, "NumpadAdd"),
                                      ("-", 189, "Minus"), ("0", 48, "Digit0")):
            with self.subTest(key=name):
                after = self.page.key(name, code, ctrl=True, code_name=code_name)
                self.assertEqual(after[:2], (width, height))
                self.assertEqual(differing_pixels(after[2], started), 0)
                self.assertFalse(self.page.tab.evaluate("window.mossKey.defaultPrevented"))

    def test_f11_and_alt_enter_fill_the_screen_through_the_page(self):
        width, height, started = self.page.click(START)
        full = "document.fullscreenElement === document.documentElement"
        for name, code, alt in (("F11", 122, False), ("Enter", 13, True)):
            with self.subTest(key=name):
                after = self.page.key(name, code, alt=alt)
                self.page.tab.wait_for(full, timeout=5)
                self.assertEqual(after[:2], (width, height))
                self.assertEqual(differing_pixels(after[2], started), 0)
                self.page.key(name, code, alt=alt)
                self.page.tab.wait_for("!(%s)" % full, timeout=5)

    def test_keys_and_an_input_methods_text_reach_the_name_box_once(self):
        self.page.browser.browser.call(
            "Browser.grantPermissions", origin=SITE.url.rstrip("/"),
            permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.page.click(NAME_BOX)
        self.page.key("a", 65, ctrl=True)
        for letter in "ab":
            self.page.tab.call("Input.dispatchKeyEvent", type="keyDown", key=letter,
                               code="Key" + letter.upper(), text=letter,
                               windowsVirtualKeyCode=ord(letter.upper()))
            self.page.tab.call("Input.dispatchKeyEvent", type="keyUp", key=letter,
                               code="Key" + letter.upper(),
                               windowsVirtualKeyCode=ord(letter.upper()))
        self.page.tab.call("Input.imeSetComposition", text="ゆう", selectionStart=2,
                           selectionEnd=2)
        self.page.settle()
        self.page.tab.call("Input.insertText", text="優")
        self.page.settle()
        self.page.key("a", 65, ctrl=True)
        self.page.key("c", 67, ctrl=True)
        copied = self.page.tab.evaluate("navigator.clipboard.readText()", await_promise=True)
        self.assertEqual(copied, "ab優")

    def test_the_mute_button_silences_the_sound_and_is_remembered(self):
        self.page.tab.evaluate("document.getElementById('mute').click()")
        self.page.reload()
        self.assertEqual(self.page.tab.evaluate("document.getElementById('mute').textContent"),
                         "音: 切")
        self.page.click(START)
        gains = self.page.tab.evaluate("Module.soundGains.map(g => g.gain.value)")
        self.assertTrue(gains)
        self.assertEqual(set(gains), {0})

    def test_an_idle_minute_after_start_makes_no_timer_callbacks(self):
        self.page.click(START)
        # The last repaint's own follow-ups are over by then.
        self.page.tab.pump(3)
        before = self.page.tab.evaluate("window.mossCallbacks")
        self.page.tab.pump(options.idle_seconds)
        self.assertEqual(self.page.tab.evaluate("window.mossCallbacks") - before, 0)


class MessageFaceTest(unittest.TestCase):
    """The message face comes first with the game's texts alone, and whole after the first frame."""

    def test_the_first_frame_needs_under_6_mb_of_gzip_and_not_the_whole_message_face(self):
        page = Page()
        self.addCleanup(page.close)
        page.open()
        resources = ("performance.getEntriesByType('resource')"
                     ".map(e => [new URL(e.name).pathname, e.startTime < window.mossFirstPaint])")
        page.tab.wait_for("%s.some(([path]) => path === '%s')" % (resources, WHOLE_MINCHO))
        before = [path for path, first in page.tab.evaluate(resources) if first]
        self.assertNotIn(WHOLE_MINCHO, before)
        transferred = 0
        for path in ["/index.html", *before]:
            with open(os.path.join(options.site, path.lstrip("/")), "rb") as f:
                transferred += len(gzip.compress(f.read(), 9))
        self.assertLess(transferred, 6_000_000)
        self.assertEqual(page.errors(), [])

    def test_a_name_the_texts_lack_shows_in_battle_as_on_linux_once_the_whole_face_came(self):
        # A battle's draws come from the clock: a game whose player falls before a flight succeeds
        # is played again.
        for _ in range(3):
            linux = LinuxGame(options.linux_game)
            try:
                time.sleep(1)
                linux.click(NAME_BOX)
                linux.xdotool("key", "--window", linux.window, "ctrl+a")
                linux.xdotool("type", "--window", linux.window, RARE_NAME)
                linux_started, on_linux = fled_battle(linux.settled_click)
            finally:
                linux.close()
            if region(on_linux, SCENE) == region(linux_started, SCENE):
                break
        self.assertEqual(region(on_linux, SCENE), region(linux_started, SCENE))

        for _ in range(3):
            page = Page()
            self.addCleanup(page.close)
            # The whole face is held back until the battle is drawn.
            page.tab.call("Fetch.enable", patterns=[{"urlPattern": "*" + WHOLE_MINCHO,
                                                     "requestStage": "Request"}])
            page.open()
            held = paused_request(page.tab)
            page.click(NAME_BOX)
            page.key("a", 65, ctrl=True)
            page.tab.call("Input.insertText", text=RARE_NAME)
            started, fled = fled_battle(lambda point: page.click(point, BATTLE_QUIET_S)[2])
            if region(fled, SCENE) == region(started, SCENE):
                break
        self.assertEqual(region(fled, SCENE), region(started, SCENE))
        width = MESSAGE[2]
        self.assertGreater(differing_pixels(region(fled, MESSAGE), region(on_linux, MESSAGE), width),
                           0)
        page.tab.call("Fetch.continueRequest", requestId=held)
        _, _, arrived = page.settle()
        self.assertEqual(
            differing_pixels(region(arrived, MESSAGE), region(on_linux, MESSAGE), width), 0)
        self.assertEqual(page.errors(), [])


def paused_request(tab):
    """The request the Fetch domain holds, once it is asked for."""
    for _ in range(600):
        for event in tab.events:
            if event.get("method") == "Fetch.requestPaused":
                return event["params"]["requestId"]
        tab.pump(0.05)
    raise TimeoutError("no request held")


def new_save(stones=None, **values):
    """A save in the desktop's format: the best score's name, nine numbers and 513 stone counts,
    of which stones= gives some by their number."""
    numbers = {"score": 0, "lv": 1, "hp": 50, "exp": 0, "str": 0, "kawaii": 0, "travel": 1,
               "hi_score": 0, "stage": 1, **values}
    counts = [(stones or {}).get(number, 0) for number in range(513)]
    lines = [""] + [str(v) for v in numbers.values()] + [str(c) for c in counts]
    return "".join(line + "\r\n" for line in lines).encode()


class SaveFileTest(unittest.TestCase):
    """my.dat moves between the page and the Linux build."""

    def setUp(self):
        self.page = Page()
        self.addCleanup(self.page.close)
        self.page.open()

    def test_the_downloaded_save_is_one_the_linux_build_loads(self):
        self.page.click(START)
        self.page.explore_to_a_battle()
        folder = tempfile.mkdtemp(prefix="moss-download-")
        self.addCleanup(shutil.rmtree, folder, True)
        self.page.browser.browser.call("Browser.setDownloadBehavior", behavior="allow",
                                       downloadPath=folder)
        self.page.tab.evaluate("document.getElementById('download').click()")
        path = os.path.join(folder, "my.dat")
        for _ in range(100):
            if os.path.exists(path):
                break
            self.page.tab.pump(0.1)
        with open(path, "rb") as f:
            save = f.read()
        lines = save.split(b"\r\n")
        self.assertEqual((len(lines), lines[-1]), (524, b""))
        self.assertEqual(lines[7], b"2")
        linux = LinuxGame(options.linux_game, save)
        try:
            time.sleep(2)
            self.assertEqual(linux.windows(), 1)
        finally:
            linux.close()

    def test_a_damaged_save_gets_the_error_box_and_is_kept(self):
        damaged = b"x\r\nnot a number\r\n"
        self.page.tab.evaluate("window.mossReloaded = true; Module.uploadSave(new Uint8Array(%s))"
                               % list(damaged))
        self.page.wait_for_game()
        boxed = self.page.settle()[2]
        self.assertGreater(caption_pixels(boxed), 1000)
        self.page.key("Enter", 13)
        self.page.click(START)
        self.page.reload()
        kept = self.page.tab.evaluate(
            "Array.from(FS.readFile('/kept/moss_reef/my.dat.damaged'))")
        self.assertEqual(bytes(kept), damaged)
        self.assertEqual(self.page.errors(), [])

    def test_a_question_closed_by_escape_keeps_the_stones(self):
        # The item box is open outside a battle, and asks as the summon box does.
        save = new_save(stones={number: 2 for number in range(101, 109)})
        self.page.tab.evaluate("window.mossReloaded = true; Module.uploadSave(new Uint8Array(%s))"
                               % list(save))
        self.page.wait_for_game()
        self.page.click(START)
        _, _, stone_box = self.page.click(ITEM)
        _, _, asked = self.page.click(CASH_IN)
        self.assertGreater(caption_pixels(asked), caption_pixels(stone_box) + 1000)
        _, _, answered = self.page.key("Escape", 27)
        # No box of points came, and every stone's button is still there.
        self.assertEqual(differing_pixels(answered, stone_box), 0)
        self.page.tab.evaluate("Module.flushKept()", await_promise=True)
        kept = bytes(self.page.tab.evaluate("Array.from(FS.readFile('/kept/moss_reef/my.dat'))"))
        self.assertEqual(kept.split(b"\r\n")[111:119], [b"2"] * 8)
        # The stones are still there to use.
        _, _, summoned = self.page.click(FIRST_STONE)
        self.assertGreater(differing_pixels(summoned, stone_box), 1000)
        self.assertEqual(self.page.errors(), [])

    def test_a_loaded_save_plays_as_on_linux(self):
        save = new_save(lv=3, exp=20, travel=7, stage=2)
        linux = LinuxGame(options.linux_game, save)
        try:
            time.sleep(1)
            linux.click(START)
            time.sleep(2)
            on_linux = linux.frame()
        finally:
            linux.close()
        with tempfile.NamedTemporaryFile(suffix=".dat") as f:
            f.write(save)
            f.flush()
            self.page.tab.evaluate("window.mossReloaded = true")
            document = self.page.tab.call("DOM.getDocument")
            upload = self.page.tab.call("DOM.querySelector", nodeId=document["root"]["nodeId"],
                                        selector="#upload")
            self.page.tab.call("DOM.setFileInputFiles", files=[f.name], nodeId=upload["nodeId"])
            self.page.wait_for_game()
        _, _, started = self.page.click(START)
        if os.environ.get("MOSS_SHOW_DIFFERENCES"):
            for name, frame in (("linux", on_linux), ("web", started)):
                subprocess.run(["convert", "-size", "370x383", "-depth", "8", "rgb:-",
                                "/tmp/loaded-%s.png" % name], input=frame, check=True)
        self.assertEqual(differing_pixels(started, on_linux), 0)


class KeptProgressTest(unittest.TestCase):
    """The progress outlives a reload, and a browser closed once the page was hidden."""

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="moss-profile-")
        self.addCleanup(shutil.rmtree, self.profile, True)

    def explored_once(self):
        page = Page(self.profile)
        page.open()
        page.click(START)
        _, _, explored = page.explore_to_a_battle()
        return page, explored

    def test_a_reload_keeps_the_progress(self):
        page, _ = self.explored_once()
        self.addCleanup(page.close)
        page.reload()
        _, _, started = page.click(START)
        self.assertGreater(differing_pixels(started, LINUX_FRAMES["start"]), 0)
        self.assertEqual(page.errors(), [])

    def test_a_page_hidden_then_closed_keeps_the_progress(self):
        page, _ = self.explored_once()
        page.hide()
        page.tab.pump(1)
        page.close()
        again = Page(self.profile)
        self.addCleanup(again.close)
        again.open()
        _, _, started = again.click(START)
        self.assertGreater(differing_pixels(started, LINUX_FRAMES["start"]), 0)


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = None
LINUX_FRAMES = {}


def main():
    global options, SITE
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("linux_game")
    parser.add_argument("--idle-seconds", type=float, default=60)
    options, rest = parser.parse_known_args()
    linux = LinuxGame(options.linux_game)
    try:
        time.sleep(CARET_RESTS_S)
        LINUX_FRAMES["title"] = linux.frame()
        linux.click(START)
        time.sleep(2)
        LINUX_FRAMES["start"] = linux.frame()
    finally:
        linux.close()
    english = LinuxGame(options.linux_game, options=("--language", "en"))
    try:
        time.sleep(CARET_RESTS_S)
        LINUX_FRAMES["english title"] = english.frame()
    finally:
        english.close()
    SITE = Site(options.site)
    try:
        unittest.main(argv=[sys.argv[0], "-v", *rest])
    finally:
        SITE.close()


if __name__ == "__main__":
    main()
