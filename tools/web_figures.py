#!/usr/bin/python3
"""Measures the web build in headless Chromium on this machine, over loopback with the cache off.

usage: tools/web_figures.py [SITE_FOLDER] [--runs 9] [--idle-seconds 60]
Prints the bytes the page fetched before its first frame (each file as gzip -9 makes it, as a
static host serves it), navigation to the first frame the game painted (the median of the runs),
the timer callbacks and the renderer's task time in an idle stretch after START, and a click's
time to the repaint it causes.
"""

import argparse
import gzip
import os
import statistics
import sys
import time
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from chromium import Chromium, Site  # noqa: E402

# The first putImageData is the game's first frame; every later one is a repaint.
WATCH = """
window.mossCallbacks = 0;
window.mossPaints = [];
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  window.mossPaints.push(performance.now());
  return put.apply(this, args);
};
for (const name of ['setTimeout', 'setInterval']) {
  const original = window[name];
  window[name] = function (callback, ...rest) {
    if (typeof callback !== 'function') return original.call(this, callback, ...rest);
    return original.call(this, function (...a) { window.mossCallbacks++;
      return callback.apply(this, a); }, ...rest);
  };
}
"""
START = (145, 308)
HINT = (325, 356)


def open_page(site):
    browser = Chromium()
    tab = browser.page
    for domain in ("Page", "Network", "Runtime", "Performance"):
        tab.call(domain + ".enable")
    tab.call("Network.setCacheDisabled", cacheDisabled=True)
    tab.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
    tab.call("Page.navigate", url=site.url)
    tab.wait_for("window.mossPaints && window.mossPaints.length > 0", timeout=60)
    return browser, tab


def click(tab, point):
    left, top = tab.evaluate("(() => { const b = Module.canvas.getBoundingClientRect();"
                             " return [b.left, b.top]; })()")
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        tab.call("Input.dispatchMouseEvent", type=kind, x=left + point[0] + 0.5,
                 y=top + point[1] + 0.5, button="left", clickCount=1)


def task_seconds(tab):
    metrics = tab.call("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build/web/site"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--idle-seconds", type=float, default=60)
    options = parser.parse_args()
    site = Site(options.site)

    firsts = []
    fetched = set()
    for run in range(options.runs):
        browser, tab = open_page(site)
        firsts.append(tab.evaluate("window.mossPaints[0]"))
        if run == 0:
            for event in tab.events:
                if event.get("method") == "Network.responseReceived":
                    response = event["params"]["response"]
                    path = urllib.parse.urlparse(response["url"]).path.lstrip("/") or "index.html"
                    fetched.add(path)
        browser.close()
    gzipped = 0
    for path in sorted(fetched):
        with open(os.path.join(options.site, path), "rb") as f:
            size = len(gzip.compress(f.read(), 9))
        gzipped += size
        print("  %-20s %9d bytes gzip" % (path, size))
    print("bytes to the first frame (gzip): %d (%.2f MB)" % (gzipped, gzipped / 1e6))
    print("navigation -> first frame: median %.0f ms of %d (%s)" % (
        statistics.median(firsts), len(firsts), ", ".join("%.0f" % f for f in firsts)))

    browser, tab = open_page(site)
    time.sleep(1)
    click(tab, START)
    tab.pump(3)
    callbacks = tab.evaluate("window.mossCallbacks")
    tasks = task_seconds(tab)
    tab.pump(options.idle_seconds)
    idle_callbacks = tab.evaluate("window.mossCallbacks") - callbacks
    idle_tasks = task_seconds(tab) - tasks
    print("idle %.0f s after START: %d timer callbacks, renderer tasks %.3f s (%.3f %% of a core)"
          % (options.idle_seconds, idle_callbacks, idle_tasks,
             100 * idle_tasks / options.idle_seconds))

    delays = []
    for _ in range(9):
        painted = tab.evaluate("window.mossPaints.length")
        sent = tab.evaluate("performance.now()")
        click(tab, HINT)
        tab.wait_for("window.mossPaints.length > %d" % painted)
        tab.pump(0.5)
        delays.append(tab.evaluate("window.mossPaints[%d]" % painted) - sent)
        tab.call("Input.dispatchKeyEvent", type="keyDown", key="Escape", code="Escape",
                 windowsVirtualKeyCode=27)
        tab.call("Input.dispatchKeyEvent", type="keyUp", key="Escape", code="Escape",
                 windowsVirtualKeyCode=27)
        tab.pump(0.5)
    print("a click -> its repaint: median %.1f ms of %d (HINT's box)" % (
        statistics.median(delays), len(delays)))
    browser.close()
    site.close()


if __name__ == "__main__":
    main()
