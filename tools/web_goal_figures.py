#!/usr/bin/python3
"""The web build's goal figures, measured on this machine in one run beside the Linux build.

Headless Chromium loads the site over loopback from a server of this tool's own, which sends every
file gzip-encoded as a static host does, with the cache off and a new profile for every load. It
prints:
- the bytes transferred up to the first frame the game painted (encoded, headers included, of the
  files asked for before it), and what the page fetches after it, with when it came;
- navigation -> that frame presented (the median of --loads loads);
- an idle stretch after START (--idle-seconds): the page's timer callbacks (setTimeout, setInterval
  and requestAnimationFrame, wrapped before the game loads) and the renderer's CPU (its threads'
  time on the CPU, from /proc/PID/task/*/schedstat), in all and by tenth of the stretch;
- a press on a button -> the repaint that shows it pressed, presented: in the page from the input
  event to the animation frame after the canvas was painted, and for the Linux build under Xvfb
  from the XTest press to the button's new pixels read back from the X server.

usage: tools/web_goal_figures.py [--site build/web/site] [--linux-game build/release/bin]
                                 [--loads 9] [--idle-seconds 60] [--presses 15]
"""

import argparse
import gzip
import http.server
import mimetypes
import os
import shutil
import signal
import socketserver
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display as xdisplay
from Xlib.ext import xtest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from chromium import Chromium  # noqa: E402

GAME_TITLE = "ＭＯＳＳ ＲＥＥＦ"
START = (146, 308)
HINT = (326, 356)
FRAME_MS = 1000 / 60

# Runs before the page's own scripts: counts the timer callbacks, notes each canvas paint with the
# animation frame after it (the frame that carries it to the screen), and each press.
INSTRUMENT = """
(() => {
  const counts = { setTimeout: 0, setInterval: 0, requestAnimationFrame: 0 };
  const nextFrame = window.requestAnimationFrame.bind(window);
  for (const name of Object.keys(counts)) {
    const original = window[name].bind(window);
    window[name] = (callback, ...rest) => original(typeof callback !== 'function' ? callback :
        (...args) => { counts[name]++; return callback(...args); }, ...rest);
  }
  const paints = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const result = put.apply(this, args);
    const paint = { painted: performance.now(), presented: null };
    paints.push(paint);
    nextFrame(() => { paint.presented = performance.now(); });
    return result;
  };
  const presses = [];
  addEventListener('mousedown', (event) => presses.push(event.timeStamp), true);
  window.goalFigures = { counts, paints, presses };
})();
"""


class GzipSite(socketserver.ThreadingMixIn, http.server.HTTPServer):
    """The site's files, each gzip-encoded once, on a free port of 127.0.0.1."""

    daemon_threads = True

    def __init__(self, folder):
        self.files = {}
        for parent, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(parent, name)
                with open(path, "rb") as f:
                    self.files["/" + os.path.relpath(path, folder)] = gzip.compress(f.read(), 9)
        super().__init__(("127.0.0.1", 0), GzipHandler)
        threading.Thread(target=self.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/" % self.server_address[1]

    def handle_error(self, request, client_address):
        # A load that times the first frame alone closes its browser with a fetch under way.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


class GzipHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        path = self.path.split("?")[0]
        path = "/index.html" if path == "/" else path
        body = self.server.files.get(path)
        if body is None:
            self.send_error(404)
            return
        kind = "application/wasm" if path.endswith(".wasm") else mimetypes.guess_type(path)[0]
        self.send_response(200)
        self.send_header("Content-Type", kind or "application/octet-stream")
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def mouse(tab, point, kinds=("mouseMoved", "mousePressed", "mouseReleased")):
    left, top = tab.evaluate("(() => { const r = document.querySelector('canvas')"
                             ".getBoundingClientRect(); return [r.left, r.top]; })()")
    for kind in kinds:
        tab.call("Input.dispatchMouseEvent", type=kind, x=left + point[0] + 0.5,
                 y=top + point[1] + 0.5, button="left", clickCount=1)


def renderer_cpu_ns(browser):
    return sum(cpu_ns(pid) for pid in descendants(browser.process.pid)
               if "--type=renderer" in cmdline(pid))


def descendants(root):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                pass
    found, frontier = [], [root]
    while frontier:
        children = [pid for pid, parent in parents.items() if parent in frontier]
        found += children
        frontier = children
    return found


def cmdline(pid):
    try:
        with open("/proc/%d/cmdline" % pid) as f:
            return f.read()
    except OSError:
        return ""


def cpu_ns(pid):
    total = 0
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                total += int(f.read().split()[0])
    except OSError:
        pass
    return total


def load(site):
    """A new browser on the site, as a player's with its sound on."""
    browser = Chromium(mute_audio=False)
    tab = browser.page
    for domain in ("Page", "Network", "Runtime"):
        tab.call(domain + ".enable")
    tab.call("Network.setCacheDisabled", cacheDisabled=True)
    tab.call("Page.addScriptToEvaluateOnNewDocument", source=INSTRUMENT)
    tab.call("Page.navigate", url=site.url)
    tab.wait_for("window.goalFigures && goalFigures.paints.length > 0 &&"
                 " goalFigures.paints[0].presented !== null", 60)
    return browser


def web_loads(site, loads):
    """The first frame presented, ms after navigation, of each load; from the first load the bytes
    of each file asked for before the first paint, and of each asked for after it with the ms from
    the first frame presented to its arrival."""
    firsts, transferred, later = [], None, None
    for _ in range(loads):
        browser = load(site)
        tab = browser.page
        firsts.append(tab.evaluate("goalFigures.paints[0].presented"))
        if transferred is None:
            transferred, later = requests_around_the_first_frame(tab)
        browser.close()
    return firsts, transferred, later


def requests_around_the_first_frame(browser, quiet=1, seconds=30):
    painted, presented = browser.evaluate(
        "[performance.timeOrigin + goalFigures.paints[0].painted,"
        " performance.timeOrigin + goalFigures.paints[0].presented]")

    def of(method):
        return {e["params"]["requestId"]: e["params"] for e in browser.events
                if e.get("method") == method}
    # What the page fetches after the first frame: until it has asked for nothing more for a while
    # and has all it asked for.
    deadline = time.monotonic() + seconds
    count, still_since = 0, time.monotonic()
    while time.monotonic() < deadline:
        browser.call("Runtime.evaluate", expression="0")
        sent, done = of("Network.requestWillBeSent"), of("Network.loadingFinished")
        failed = of("Network.loadingFailed")
        if len(sent) != count:
            count, still_since = len(sent), time.monotonic()
        if (all(i in done or i in failed for i in sent)
                and time.monotonic() - still_since >= quiet):
            break
        time.sleep(0.1)
    urls = {i: e["response"]["url"] for i, e in of("Network.responseReceived").items()}
    before, after = {}, {}
    for i, finished in done.items():
        url = urls.get(i, "?")
        start = sent.get(i)
        if start is None or start["wallTime"] * 1000 < painted:
            before[url] = finished["encodedDataLength"]
        else:
            arrived = start["wallTime"] * 1000 + (finished["timestamp"] - start["timestamp"]) * 1000
            after[url] = (finished["encodedDataLength"], arrived - presented)
    return before, after


def web_idle_and_presses(site, idle_seconds, presses):
    browser = load(site)
    tab = browser.page
    time.sleep(1)
    mouse(tab, START)
    # START's sound plays and its device is let go; the status settles.
    time.sleep(5)
    counts = tab.evaluate("Object.assign({}, goalFigures.counts)")
    # In tenths, so that a burst shows apart from a steady cost.
    cpu = [renderer_cpu_ns(browser)]
    for _ in range(10):
        time.sleep(idle_seconds / 10)
        cpu.append(renderer_cpu_ns(browser))
    cpu = [later - earlier for earlier, later in zip(cpu, cpu[1:])]
    after = tab.evaluate("goalFigures.counts")
    idle = {name: after[name] - counts[name] for name in counts}
    delays = []
    for _ in range(presses):
        before = tab.evaluate("goalFigures.paints.length")
        mouse(tab, HINT, ("mouseMoved", "mousePressed"))
        tab.wait_for("goalFigures.paints.length > %d && goalFigures.paints[%d].presented"
                         " !== null" % (before, before), 5)
        delays.append(tab.evaluate("goalFigures.paints[%d].presented -"
                                       " goalFigures.presses[goalFigures.presses.length - 1]"
                                       % before))
        # Released away from the button, which then is not clicked.
        mouse(tab, (100, 100), ("mouseMoved", "mouseReleased"))
        time.sleep(0.3)
    browser.close()
    return idle, cpu, delays


def linux_presses(game, presses):
    """The Linux build under Xvfb, in a copy of its folder with a new game's save."""
    folder = tempfile.mkdtemp(prefix="goal-figures-linux-")
    shutil.copytree(game, folder, dirs_exist_ok=True)
    save = os.path.join(folder, "dat", "my.dat")
    if os.path.exists(save):
        os.remove(save)
    subprocess.run(["cmake", "-DSAVE_FILE=" + save, "-P",
                    os.path.join(ROOT, "assets/data/install_new_save.cmake")], check=True,
                   stdout=subprocess.DEVNULL)
    number = 100 + os.getpid() % 400
    server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1024x768x24", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    environment = dict(os.environ, DISPLAY=":%d" % number, SDL_AUDIODRIVER="dummy")
    game_process = None
    try:
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                break
            time.sleep(0.05)
        game_process = subprocess.Popen([os.path.join(folder, "moss_reef")], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window_id = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                    GAME_TITLE], env=environment, capture_output=True, text=True,
                                   check=True).stdout.split()[0]
        time.sleep(1)
        x = xdisplay.Display(":%d" % number)
        window = x.create_resource_object("window", int(window_id))
        origin = window.translate_coords(x.screen().root, 0, 0)
        left, top = -origin.x, -origin.y
        # The button's pixels, read back from the server until they change.
        def button():
            return window.get_image(HINT[0] - 30, HINT[1] - 6, 60, 12, X.ZPixmap, 0xFFFFFFFF).data
        delays = []
        for _ in range(presses):
            xtest.fake_input(x, X.MotionNotify, x=left + HINT[0], y=top + HINT[1])
            x.sync()
            time.sleep(0.3)
            released = button()
            xtest.fake_input(x, X.ButtonPress, 1)
            x.sync()
            pressed = time.monotonic()
            while button() == released:
                pass
            delays.append(1000 * (time.monotonic() - pressed))
            xtest.fake_input(x, X.MotionNotify, x=left + 100, y=top + 100)
            xtest.fake_input(x, X.ButtonRelease, 1)
            x.sync()
            time.sleep(0.3)
        x.close()
        return delays
    finally:
        if game_process:
            game_process.send_signal(signal.SIGKILL)
            game_process.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description="The web build's goal figures.")
    parser.add_argument("--site", default=os.path.join(ROOT, "build/web/site"))
    parser.add_argument("--linux-game", default=os.path.join(ROOT, "build/release/bin"))
    parser.add_argument("--loads", type=int, default=9)
    parser.add_argument("--idle-seconds", type=float, default=60)
    parser.add_argument("--presses", type=int, default=15)
    options = parser.parse_args()
    site = GzipSite(options.site)

    firsts, transferred, later = web_loads(site, options.loads)
    total = sum(transferred.values())
    print("bytes transferred to the first frame (gzip, headers included): %d (%.2f MB; goal 6 MB)"
          % (total, total / 1e6))
    for url, size in sorted(transferred.items(), key=lambda item: -item[1]):
        print("  %10d  %s" % (size, url.replace(site.url, "/")))
    for url, (size, arrived) in sorted(later.items(), key=lambda item: item[1][1]):
        print("  after it: %10d  %s, in %.0f ms after the first frame presented"
              % (size, url.replace(site.url, "/"), arrived))
    print("navigation -> first frame presented: median %.0f ms of %d (goal 1500 ms): %s"
          % (statistics.median(firsts), len(firsts), " ".join("%.0f" % f for f in firsts)))

    idle, cpu, web = web_idle_and_presses(site, options.idle_seconds, options.presses)
    print("idle %.0f s after START: %d timer callbacks (%s; goal 0)"
          % (options.idle_seconds, sum(idle.values()),
             ", ".join("%s %d" % item for item in idle.items())))
    print("  renderer CPU %.1f ms = %.4f %% of a core (goal 0.05 %%); by tenth of the time, ms: %s"
          % (sum(cpu) / 1e6, 100 * sum(cpu) / 1e9 / options.idle_seconds,
             " ".join("%.1f" % (ns / 1e6) for ns in cpu)))
    linux = linux_presses(options.linux_game, options.presses)
    for name, delays in (("web", web), ("Linux", linux)):
        print("a press -> its repaint presented, %s: median %.1f ms (%.2f frames), of %d: %s"
              % (name, statistics.median(delays), statistics.median(delays) / FRAME_MS,
                 len(delays), " ".join("%.1f" % d for d in delays)))
    more = (statistics.median(web) - statistics.median(linux)) / FRAME_MS
    print("the web's repaint comes %.2f frames after Linux's (goal at most 1)" % more)
    site.shutdown()


if __name__ == "__main__":
    sys.exit(main())
