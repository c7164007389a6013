#!/usr/bin/env python3
"""Completes a purchase on the game server's pay page in a headless Chromium, as a player would.

Usage: pay_in_chromium.py URL EMAIL PASSWORD_FILE  (the password is the file's first line, so
that it never stands in a command line)

Opens URL (the pay page the game opened), prints the page's text, fills in the sandbox form's
e-mail address and password, presses its button and prints the text of the page that answers.
Chromium is driven over its DevTools protocol on a pipe (--remote-debugging-pipe: requests on
fd 3, answers on fd 4, each a JSON text ended by a NUL byte), so nothing listens on a port.
Exits 0 once the answer says the purchase is complete, 1 otherwise, 2 when Chromium is missing.
"""

import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

CHROMIUM = os.environ.get("STOCKPOT_CHROMIUM", "/usr/bin/chromium")
TIMEOUT = 30.0


class Browser:
    def __init__(self, profile):
        to_child, self.requests = os.pipe()
        self.answers, from_child = os.pipe()

        def pipes():  # in the child: the protocol's two descriptors, inheritable
            # The pipes may themselves be fds 3 and 4 (close-on-exec): copied out of the way first.
            reading, writing = os.dup(to_child), os.dup(from_child)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen(
            [CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--remote-debugging-pipe", "--user-data-dir=" + profile, "about:blank"],
            preexec_fn=pipes, close_fds=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_child)
        os.close(from_child)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.requests)
        os.close(self.answers)

    def _read(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("Chromium did not answer in time")
            ready, _, _ = select.select([self.answers], [], [], left)
            if ready:
                chunk = os.read(self.answers, 65536)
                if not chunk:
                    raise EOFError("Chromium ended")
                self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True):
        self.next_id += 1
        request = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            request["sessionId"] = self.session
        os.write(self.requests, json.dumps(request).encode() + b"\0")
        deadline = time.monotonic() + TIMEOUT
        while True:
            message = self._read(deadline)
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(method + ": " + json.dumps(message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def wait_for(self, method):
        deadline = time.monotonic() + TIMEOUT
        while True:
            for i, event in enumerate(self.events):
                if event.get("method") == method:
                    del self.events[i]
                    return event
            self.events.append(self._read(deadline))

    def text(self):
        result = self.call("Runtime.evaluate", {"expression": "document.body.innerText", "returnByValue": True})
        return result.get("result", {}).get("value", "")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 1
    url, email = sys.argv[1], sys.argv[2]
    with open(sys.argv[3], encoding="utf-8") as file:
        password = file.readline().rstrip("\n")
    if not os.access(CHROMIUM, os.X_OK):
        print("pay_in_chromium: no Chromium at " + CHROMIUM + ": install the Debian package chromium")
        return 2
    profile = tempfile.mkdtemp(prefix="stockpot-chromium-")
    browser = Browser(profile)
    try:
        target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        browser.session = browser.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                       session=False)["sessionId"]
        browser.call("Page.enable")
        browser.call("Runtime.enable")
        browser.call("Page.navigate", {"url": url})
        browser.wait_for("Page.loadEventFired")
        print("--- pay page\n" + browser.text())
        # The player types the account's e-mail address and password and presses the button.
        fill = ("(() => { const f = document.forms[0]; if (!f) return false;"
                " f.elements.email.value = %s; f.elements.password.value = %s;"
                " f.querySelector('button[type=submit]').click(); return true; })()"
                % (json.dumps(email), json.dumps(password)))
        sent = browser.call("Runtime.evaluate", {"expression": fill, "returnByValue": True})
        if not sent.get("result", {}).get("value"):
            print("pay_in_chromium: the pay page has no form to complete")
            return 1
        browser.wait_for("Page.loadEventFired")
        answer = browser.text()
        print("--- answer\n" + answer)
        return 0 if "The purchase is complete" in answer else 1
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
