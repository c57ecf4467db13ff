"""Headless Debian chromium driven through the DevTools protocol, and the site served beside it."""

import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

import websocket


class Site:
    """Serves a folder on 127.0.0.1, as a static host serves it."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class Chromium:
    """One browser with a fresh profile; profile= keeps one across browsers (a restart).

    Its sound is muted unless mute_audio=False, where what the sound costs is measured."""

    def __init__(self, profile=None, language="ja", mute_audio=True):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="moss-chromium-")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        args = [shutil.which("chromium") or "chromium", "--headless", "--disable-gpu",
                "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync",
                "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                "--window-size=800,600", "about:blank"]
        if mute_audio:
            args.insert(1, "--mute-audio")
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        lines = []
        for _ in range(300):
            if os.path.exists(port_file):
                with open(port_file) as f:
                    lines = f.read().split("\n")
                if len(lines) >= 2 and lines[1]:
                    break
            time.sleep(0.05)
        port, path = lines[0], lines[1]
        # Without an Origin header, which Chromium refuses from an origin it was not told to allow.
        browser = websocket.create_connection("ws://127.0.0.1:%s%s" % (port, path),
                                              suppress_origin=True)
        self.browser = Connection(browser)
        targets = self.browser.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.page = Connection(websocket.create_connection(
            "ws://127.0.0.1:%s/devtools/page/%s" % (port, page["targetId"]), suppress_origin=True))
        # The page takes the player's language from the browser's, whatever the tester's is.
        agent = self.browser.call("Browser.getVersion")["userAgent"]
        self.page.call("Emulation.setUserAgentOverride", userAgent=agent,
                       acceptLanguage=language)

    def close(self):
        try:
            self.browser.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Connection:
    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def pump(self, seconds):
        """Collects the events that come within the time."""
        self.socket.settimeout(seconds)
        end = time.time() + seconds
        try:
            while time.time() < end:
                self.socket.settimeout(max(0.01, end - time.time()))
                self.events.append(json.loads(self.socket.recv()))
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self.socket.settimeout(None)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            value = self.evaluate(expression)
            if value:
                return value
            self.pump(0.05)
        raise TimeoutError(expression)


