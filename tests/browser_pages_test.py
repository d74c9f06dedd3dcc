#!/usr/bin/python3
"""One program of the static site in a real headless Chromium, as a person uses it.

Serves the site on 127.0.0.1, opens the program's page, waits for each page
to be complete, checks it and presses a real key (Input.dispatchKeyEvent
over the DevTools protocol) to go on:

- windowed programs: the canvas, read back pixel for pixel, must equal the
  picture that the native page_export draws of the same page;
- bracket_console: the text of <pre id="output"> after k key presses must be
  the transcript up to its (k+1)-th key wait, the golden file's bytes.

Each key turns exactly one page, a held key (repeated keydowns) only one,
and after the last page the page says that the program has ended. Missing
files of the site fail the test at once, with their names.

With --typed-ahead all keys but the last are pressed at once while the
first page is shown: each turns one page, and the program stops at its last
page.

With --turn tap|click|next every page is turned without a key: a real touch
(Input.dispatchTouchEvent) or a mouse click on the canvas or the console, or
a mouse click on the "Next" button; each must turn exactly one page.

With --layouts the page is opened at 390x844 and 768x1024 (as a phone and a
tablet, whose browsers honour the viewport tag) and at 1366x768 and
1920x1080: the canvas (or the console), the status line and the "Next"
button must be in view without scrolling, the canvas 800 x 600 where that
fits and 4:3 where not, the text at least 14 px; a tap must turn the page.
The screenshots are kept in the artifacts folder. Then the "Full screen"
button must show the canvas as large as the screen allows, crisp at a whole
multiple and smoothed otherwise, and leaving full screen brings it back.

With --browser-keys the keys of the browser and of moving around the page
(Tab, F11, Ctrl+C, Ctrl+L) and modifiers alone (Shift, Ctrl, Alt, Meta,
CapsLock) turn no page and keep their default action; on a windowed page the
canvas takes keys only while it has the focus, and after the end Tab reaches
the link that starts the program again; on the console page Shift+A is one
key press.

With --damage-wasm KIND the page is served with its .wasm cut short, empty
or garbage, and must say that the file could not be compiled; with --csp
POLICY it is served under that Content-Security-Policy, and then either
works (with --expect-failure absent) or says what --expect-failure names.
With --wasm-type TYPE the server sends the .wasm under that Content-Type,
as some hosts do, and the pages must work all the same.

With --shared-module the windowed pages are opened one after another, the
program's first, with the browser's cache on: each must fetch the same one
module (a .js and a .wasm), and every page after the first must take both
from the cache.

With --without FILE the site is served without that file of the program,
and the page must say that the program could not be loaded, not hang; with
--from-disk the page is opened as a file, and must say that it needs a web
server.

Usage: browser_pages_test.py --site DIR --program NAME
           (--page-export EXE | --golden FILE | --without FILE | --from-disk | --layouts | --shared-module)
           [--typed-ahead | --turn tap|click|next | --browser-keys | --damage-wasm KIND |
            --csp POLICY [--expect-failure TEXT] | --wasm-type TYPE] [--artifacts DIR] [--screenshots DIR] [--version VERSION]
"""
import argparse
import asyncio
import base64
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request
import zlib

try:
    import websockets
except ImportError:
    sys.exit("browser_pages_test.py needs Debian's python3-websockets under /usr/bin/python3 "
             "(scripts/web.sh --test installs it)")

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "scripts"))
import serve_site  # noqa: E402

WIDTH, HEIGHT = 800, 600
PAGE_COUNTS = {"hexagon_steps": 14, "octagon_atlas": 3, "flip_lattice": 3, "bracket_console": 16}
# The .js and .wasm that each page runs: the windowed programs share one.
MODULES = {"hexagon_steps": "windowed_programs", "octagon_atlas": "windowed_programs",
           "flip_lattice": "windowed_programs", "triangulation_explorer": "windowed_programs",
           "bracket_console": "bracket_console", "catalan_families": "catalan_families"}
WINDOWED = ["hexagon_steps", "octagon_atlas", "flip_lattice", "triangulation_explorer"]
# The pages' own scripts, beside the modules.
PAGE_SCRIPTS = {"program_page.js"}
PICTURE_NAMES = {
    "hexagon_steps": ["hexagon_steps-%02d.png" % n for n in range(1, 15)],
    "octagon_atlas": ["octagon_atlas-%d.png" % n for n in range(1, 4)],
    "flip_lattice": ["flip_lattice-%d.png" % n for n in range(1, 4)],
}
# Long enough for a 2-core machine compiling the .wasm while other tests run.
START_TIMEOUT = 90.0
STEP_TIMEOUT = 30.0

# A different kind of key each time: letters, digits, space, Enter, arrows,
# a function key and Escape all turn the page.
KEYS = [
    {"key": "a", "code": "KeyA", "windowsVirtualKeyCode": 65, "text": "a"},
    {"key": " ", "code": "Space", "windowsVirtualKeyCode": 32, "text": " "},
    {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"},
    {"key": "ArrowRight", "code": "ArrowRight", "windowsVirtualKeyCode": 39},
    {"key": "7", "code": "Digit7", "windowsVirtualKeyCode": 55, "text": "7"},
    {"key": "F2", "code": "F2", "windowsVirtualKeyCode": 113},
    {"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27},
    {"key": "q", "code": "KeyQ", "windowsVirtualKeyCode": 81, "text": "q"},
]


# CDP modifier bits.
ALT, CTRL, META, SHIFT = 1, 2, 4, 8
MODIFIER_KEYS = {
    "Shift": ({"key": "Shift", "code": "ShiftLeft", "windowsVirtualKeyCode": 16}, SHIFT),
    "Control": ({"key": "Control", "code": "ControlLeft", "windowsVirtualKeyCode": 17}, CTRL),
    "Alt": ({"key": "Alt", "code": "AltLeft", "windowsVirtualKeyCode": 18}, ALT),
    "Meta": ({"key": "Meta", "code": "MetaLeft", "windowsVirtualKeyCode": 91}, META),
}
CAPS_LOCK = {"key": "CapsLock", "code": "CapsLock", "windowsVirtualKeyCode": 20}
TAB = {"key": "Tab", "code": "Tab", "windowsVirtualKeyCode": 9}
F11 = {"key": "F11", "code": "F11", "windowsVirtualKeyCode": 122}


class Failure(Exception):
    pass


# --- PNG pictures: 8-bit RGB or RGBA, not interlaced, as page_export writes.

def read_png_rgb(path):
    data = pathlib.Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("%s is not a PNG file" % path)
    at, chunks, header, palette = 8, [], None, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            chunks.append(body)
    width, height, depth, colour_type, _, _, interlace = header
    indexed = colour_type == 3 and depth in (1, 2, 4, 8)
    if interlace != 0 or not (indexed or (depth == 8 and colour_type in (2, 6))):
        raise Failure("%s: only 8-bit RGB or RGBA and indexed pictures without interlacing are read here" % path)
    channels = {2: 3, 3: 1, 6: 4}[colour_type]
    unit = max(1, channels * depth // 8)  # the byte distance that the filters look back
    stride = (width * channels * depth + 7) // 8
    raw = zlib.decompress(b"".join(chunks))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - unit] if i >= unit else 0
            up = previous[i]
            corner = previous[i - unit] if i >= unit else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    if indexed:
        return width, height, expand_indices(rows, width, depth, palette)
    pixels = b"".join(rows)
    return width, height, pixels if channels == 3 else drop_alpha(pixels)


def expand_indices(rows, width, depth, palette):
    # Indices are packed most significant bits first, `depth` bits each.
    per_byte, mask = 8 // depth, (1 << depth) - 1
    rgb = bytearray(width * 3 * len(rows))
    at = 0
    for line in rows:
        for x in range(width):
            shift = 8 - depth * (x % per_byte + 1)
            index = (line[x // per_byte] >> shift) & mask
            rgb[at:at + 3] = palette[index * 3:index * 3 + 3]
            at += 3
    return bytes(rgb)


def drop_alpha(rgba):
    rgb = bytearray(len(rgba) // 4 * 3)
    for channel in range(3):
        rgb[channel::3] = rgba[channel::4]
    return bytes(rgb)


def write_png_rgb(path, width, height, rgb):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    pathlib.Path(path).write_bytes(png)


# --- Chromium over the DevTools protocol.

def chromium_arguments(profile):
    if shutil.which("chromium") is None:
        raise Failure("chromium is not installed (scripts/web.sh --test installs Debian's chromium)")
    arguments = ["chromium", "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-extensions", "--mute-audio",
                 "--remote-debugging-port=0", "--user-data-dir=" + str(profile), "--window-size=1000,1000",
                 "about:blank"]
    if os.geteuid() == 0:
        arguments.insert(1, "--no-sandbox")  # Chromium refuses to start its sandbox as root
    return arguments


def wait_for_devtools_port(profile, browser, deadline):
    port_file = pathlib.Path(profile) / "DevToolsActivePort"
    while time.monotonic() < deadline:
        if browser.poll() is not None:
            raise Failure("chromium ended at start with status %d" % browser.returncode)
        if port_file.exists():
            lines = port_file.read_text().split("\n")
            if len(lines) >= 2 and lines[1]:
                return int(lines[0])
        time.sleep(0.05)
    raise Failure("chromium did not open its DevTools port within %.0f s" % START_TIMEOUT)


class Browser:
    """One page of a fresh Chromium, driven through one DevTools session."""

    def __init__(self, socket):
        self.socket = socket
        self.next_id = 0
        self.session = None
        self.problems = []  # uncaught exceptions and console errors of the page

    async def call(self, method, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if self.session:
            message["sessionId"] = self.session
        await self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(await self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure("%s failed: %s" % (method, reply["error"]))
                return reply["result"]
            self.note_event(reply)

    def note_event(self, event):
        method = event.get("method")
        if method == "Runtime.exceptionThrown":
            details = event["params"]["exceptionDetails"]
            self.problems.append("%s %s" % (details.get("text", "exception"),
                                            details.get("exception", {}).get("description", "")))
        elif method == "Network.responseReceived" and event["params"]["response"]["status"] >= 400:
            response = event["params"]["response"]
            self.problems.append("%s answered %d" % (response["url"], response["status"]))
        elif method == "Log.entryAdded" and "willReadFrequently" in event["params"]["entry"].get("text", ""):
            self.problems.append(event["params"]["entry"]["text"])
        elif method == "Runtime.consoleAPICalled" and event["params"]["type"] == "error":
            self.problems.append(" ".join(str(a.get("value", a.get("description", ""))) for a in
                                          event["params"]["args"]))

    async def open_page(self):
        target = await self.call("Target.createTarget", url="about:blank")
        attached = await self.call("Target.attachToTarget", targetId=target["targetId"], flatten=True)
        self.session = attached["sessionId"]
        await self.call("Page.enable")
        await self.call("Runtime.enable")
        await self.call("Network.enable")
        await self.call("Log.enable")
        await self.call("Emulation.setDeviceMetricsOverride", width=1000, height=1000, deviceScaleFactor=1,
                        mobile=False)

    async def evaluate(self, expression):
        result = await self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure("in the page, %s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    async def state(self):
        # Right after a navigation the new document may not have its body yet.
        return await self.evaluate("({state: (document.body && document.body.dataset.state) || '', status:"
                                   " (document.getElementById('status') || {}).textContent || '',"
                                   " waits: (window.Module && Module.pageWaits) || 0})")

    async def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            await self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    async def press(self, key, repeats=0):
        down = dict(key)
        await self.call("Input.dispatchKeyEvent", type="keyDown" if "text" in key else "rawKeyDown", **down)
        for _ in range(repeats):
            await self.call("Input.dispatchKeyEvent", type="keyDown" if "text" in key else "rawKeyDown",
                            autoRepeat=True, **down)
        up = {name: value for name, value in key.items() if name != "text"}
        await self.call("Input.dispatchKeyEvent", type="keyUp", **up)

    async def press_with(self, held, key):
        """Holds the modifier keys `held` (names of MODIFIER_KEYS) down, presses key, lets go."""
        modifiers = 0
        for name in held:
            modifier, bit = MODIFIER_KEYS[name]
            modifiers |= bit
            await self.call("Input.dispatchKeyEvent", type="rawKeyDown", modifiers=modifiers, **modifier)
        await self.press(dict(key, modifiers=modifiers) if modifiers else key)
        for name in reversed(held):
            modifier, bit = MODIFIER_KEYS[name]
            modifiers &= ~bit
            await self.call("Input.dispatchKeyEvent", type="keyUp", modifiers=modifiers, **modifier)

    async def tap(self, x, y):
        await self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        await self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    async def centre_of(self, selector):
        box = await self.evaluate("(() => { const r = document.querySelector(%s).getBoundingClientRect();"
                                  " return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()" %
                                  json.dumps(selector))
        return box["x"], box["y"]

    async def screenshot(self, path):
        shot = await self.call("Page.captureScreenshot", format="png")
        pathlib.Path(path).write_bytes(base64.b64decode(shot["data"]))


async def wait_until(browser, accept, what, timeout):
    """Polls the page's state until accept(state) holds; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        state = await browser.state()
        if accept(state):
            return state
        if state["state"] == "failed":
            raise Failure("%s: the page reports a failure: %s" % (what, state["status"]))
        if browser.problems:
            raise Failure("%s: the page reports errors: %r" % (what, browser.problems))
        if time.monotonic() > deadline:
            raise Failure("%s: not within %.0f s (state %r, %d waits, status %r, page problems %r)" %
                          (what, timeout, state["state"], state["waits"], state["status"], browser.problems))
        await asyncio.sleep(0.02)


async def wait_for_page(browser, number, timeout):
    state = await wait_until(browser, lambda s: s["waits"] >= number and s["state"] in ("waiting", "ended"),
                             "page %d" % number, timeout)
    if state["waits"] != number:
        raise Failure("one key turned more than one page: page %d expected, the program is at %d" %
                      (number, state["waits"]))
    if state["state"] != "waiting":
        raise Failure("page %d: the program ended instead of waiting" % number)


# --- What each page must show.

CANVAS_PIXELS = """(() => {
  const canvases = document.querySelectorAll('canvas');
  const c = document.getElementById('canvas');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
  return {count: canvases.length, width: c.width, height: c.height, rgba: btoa(s)};
})()"""


async def check_canvas(browser, expected_path, label, artifacts):
    """The one canvas, pixel for pixel the native picture, of its size."""
    width, height, expected = read_png_rgb(expected_path)
    shown = await browser.evaluate(CANVAS_PIXELS)
    if shown["count"] != 1 or (shown["width"], shown["height"]) != (width, height):
        raise Failure("%s: expected one %d x %d canvas, found %d canvas(es), %d x %d" %
                      (label, width, height, shown["count"], shown["width"], shown["height"]))
    rgba = base64.b64decode(shown["rgba"])
    rgb = drop_alpha(rgba)
    opaque = rgba[3::4] == b"\xff" * (width * height)
    if rgb == expected and opaque:
        return
    wrong = [i // 3 for i in range(0, len(rgb), 3) if rgb[i:i + 3] != expected[i:i + 3]]
    artifacts.mkdir(parents=True, exist_ok=True)
    capture = artifacts / ("browser-" + pathlib.Path(expected_path).name)
    write_png_rgb(capture, width, height, rgb)
    first = wrong[0] if wrong else 0
    raise Failure("%s: %d pixels differ from %s (first at x=%d y=%d: browser %s, native %s)%s; capture in %s" %
                  (label, len(wrong), expected_path, first % width, first // width, tuple(rgb[3 * first:3 * first + 3]),
                   tuple(expected[3 * first:3 * first + 3]), "" if opaque else ", some pixels not opaque", capture))


def transcript_at_each_wait(golden):
    """How much of the transcript is out at each of the 16 key waits: after
    the listing, after each bracketing's walk (which ends with its last token
    list, 12345), and once more at the end with nothing between."""
    ends = [golden.index("\n\n1\n\n")]
    at = golden.find("12345 ")
    while at != -1:
        ends.append(at + len("12345 "))
        at = golden.find("12345 ", at + 1)
    ends.append(ends[-1])
    if len(ends) != PAGE_COUNTS["bracket_console"]:
        raise Failure("the golden transcript has %d waits, not 16" % len(ends))
    return [golden[:end] for end in ends]


async def check_transcript(browser, expected, label):
    shown = await browser.evaluate("document.getElementById('output').textContent")
    if shown != expected:
        common = next((i for i, (a, b) in enumerate(zip(shown, expected)) if a != b), min(len(shown), len(expected)))
        raise Failure("%s: the page shows %d characters, the transcript up to here has %d; they part at %d: "
                      "page %r, transcript %r" % (label, len(shown), len(expected), common,
                                                  shown[common:common + 40], expected[common:common + 40]))


# --- The run.

def site_files(site, program, version):
    module = MODULES[program]
    wanted = ["index.html", program + ".html", module + ".js", module + ".wasm", "program_page.js", "site.css",
              "favicon.ico"]
    missing = [name for name in wanted if not (site / name).is_file()]
    if missing:
        raise Failure("the site %s lacks %s (build it with scripts/web.sh)" % (site, ", ".join(missing)))
    if ('href="%s.html"' % program) not in (site / "index.html").read_text():
        raise Failure("index.html has no link to %s.html" % program)
    for page in ("index.html", program + ".html"):
        text = (site / page).read_text()
        if 'name="viewport" content="width=device-width' not in text:
            raise Failure("%s has no viewport tag for phones" % page)
        if version and ("ersion %s</footer>" % version) not in text:
            raise Failure("%s does not give version %s in its footer" % (page, version))


def export_pictures(page_export, directory):
    # page_export finds times.ttf in the folder it runs from, beside it.
    page_export = pathlib.Path(page_export).resolve()
    run = subprocess.run([str(page_export), str(directory)], cwd=page_export.parent,
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise Failure("page_export failed (%d): %s" % (run.returncode, run.stderr.strip()))


async def with_chromium(work):
    """Runs work(browser) on a page of a fresh Chromium with a profile of its own."""
    profile = tempfile.mkdtemp(prefix="browser-test-profile-")
    browser_process = subprocess.Popen(chromium_arguments(profile), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
    try:
        port = wait_for_devtools_port(profile, browser_process, time.monotonic() + START_TIMEOUT)
        with urllib.request.urlopen("http://127.0.0.1:%d/json/version" % port, timeout=10) as reply:
            address = json.load(reply)["webSocketDebuggerUrl"]
        async with websockets.connect(address, max_size=None) as socket:
            browser = Browser(socket)
            await browser.open_page()
            await work(browser)
    finally:
        browser_process.terminate()
        try:
            browser_process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            browser_process.kill()
            browser_process.wait()
        shutil.rmtree(profile, ignore_errors=True)


async def expect_load_failure(browser, url, served, telling, not_telling=None):
    """served: how the page is served ("without X.wasm"); the page must fail saying `telling`."""
    await browser.call("Page.navigate", url=url)
    deadline = time.monotonic() + START_TIMEOUT
    while True:
        state = await browser.state()
        if state["state"] == "failed":
            break
        if state["waits"] > 0 or time.monotonic() > deadline:
            raise Failure("%s: the page is %r (%d waits), status %r, instead of saying that the program "
                          "could not be loaded" % (served, state["state"], state["waits"], state["status"]))
        await asyncio.sleep(0.02)
    if telling not in state["status"]:
        raise Failure("%s the page says %r, which does not say %r" % (served, state["status"], telling))
    if not_telling and not_telling in state["status"]:
        raise Failure("%s the page says %r, which wrongly says %r" % (served, state["status"], not_telling))
    print("%s the page says: %s" % (served, state["status"]))


async def drive(browser, arguments, base, expected_pages):
    program = arguments.program
    count = PAGE_COUNTS[program]
    loaded = time.monotonic()
    await browser.call("Page.navigate", url=base + program + ".html")
    for page in range(1, count + 1):
        await wait_for_page(browser, page, START_TIMEOUT if page == 1 else STEP_TIMEOUT)
        if page == 1:
            print("%s: first page %.2f s after the load began (%s ms by the page's clock)" %
                  (program, time.monotonic() - loaded, await browser.evaluate("document.body.dataset."
                                                                               "firstPageMs")))
            # The program's window caption must not take the place of the
            # page's title, which names the program and the site.
            title = await browser.evaluate("document.title")
            if not title.startswith(program + " \u00b7 "):
                raise Failure("%s's page is titled %r once the program runs, not by its own title" % (program, title))
        label = "%s page %d" % (program, page)
        if arguments.screenshots:
            arguments.screenshots.mkdir(parents=True, exist_ok=True)
            await browser.screenshot(arguments.screenshots / ("%s-%02d.png" % (program, page)))
        if program == "bracket_console":
            await check_transcript(browser, expected_pages[page - 1], label)
        else:
            await check_canvas(browser, expected_pages[page - 1], label, arguments.artifacts)
        # The page is still complete and waiting: nothing turned it meanwhile.
        await wait_for_page(browser, page, STEP_TIMEOUT)
        if arguments.typed_ahead and page == 1:
            # Every key but the last at once, before the program can show any
            # page: it shows each page in turn and stops at the last one.
            for ahead in range(count - 1):
                await browser.press(KEYS[ahead % len(KEYS)])
            await wait_for_page(browser, count, STEP_TIMEOUT)
            if program == "bracket_console":
                await check_transcript(browser, expected_pages[count - 1], "%s page %d" % (program, count))
            else:
                await check_canvas(browser, expected_pages[count - 1], "%s page %d" % (program, count),
                                   arguments.artifacts)
            await browser.press(KEYS[0])
            break
        if arguments.turn:
            await turn_without_key(browser, arguments.turn, program)
            continue
        # One key held down (repeated keydowns) on the second page.
        await browser.press(KEYS[page % len(KEYS)], repeats=3 if page == 2 else 0)
    state = await wait_until(browser, lambda s: s["state"] == "ended", "the end after the last key",
                             STEP_TIMEOUT)
    if state["waits"] != count:
        raise Failure("%d pages shown, %d expected" % (state["waits"], count))
    if "ended" not in state["status"] or "again" not in state["status"]:
        raise Failure("after the last page the page says %r, not that the program ended and how to start "
                      "it again" % state["status"])
    if program == "bracket_console":
        await check_transcript(browser, expected_pages[-1], "bracket_console at the end")
    if arguments.screenshots:
        await browser.screenshot(arguments.screenshots / ("%s-end.png" % program))
    if browser.problems:
        raise Failure("the page reported errors: %r" % browser.problems)


# Every keydown as the page ends up with it: a listener on the window hears
# it last, after the program's, and sees whether its default was prevented.
RECORD_KEYS = """(() => {
  window.seenKeys = [];
  window.addEventListener('keydown', (e) => window.seenKeys.push({key: e.key, prevented: e.defaultPrevented}));
})()"""


async def seen_keys(browser):
    """The keydowns since the last call, as (key, prevented) pairs."""
    seen = await browser.evaluate("(() => { const k = window.seenKeys; window.seenKeys = []; return k; })()")
    return [(k["key"], k["prevented"]) for k in seen]


async def focused(browser):
    return await browser.evaluate("(() => { const a = document.activeElement;"
                                  " return a ? (a.id || a.tagName) + ':' + (a.textContent || '') : ''; })()")


async def expect_browser_keeps(browser, what):
    """The keys since the last look all reached the page with their default action."""
    seen = await seen_keys(browser)
    taken = [key for key, prevented in seen if prevented]
    if not seen or taken:
        raise Failure("%s: the page took %r from the browser (keys seen: %r)" % (what, taken, seen))


async def drive_browser_keys(browser, arguments, base):
    """Keys that belong to the browser or send nothing turn no page."""
    program = arguments.program
    count = PAGE_COUNTS[program]
    console = program == "bracket_console"
    page_key = {"key": "a", "code": "KeyA", "windowsVirtualKeyCode": 65, "text": "a"}
    await browser.call("Page.navigate", url=base + program + ".html")
    await wait_for_page(browser, 1, START_TIMEOUT)
    await browser.evaluate(RECORD_KEYS)

    for key in [m for m, _ in MODIFIER_KEYS.values()] + [CAPS_LOCK, F11]:
        await browser.press(key)
    await browser.press_with(["Control"], {"key": "c", "code": "KeyC", "windowsVirtualKeyCode": 67})
    await browser.press_with(["Control"], {"key": "l", "code": "KeyL", "windowsVirtualKeyCode": 76})
    await expect_browser_keeps(browser, "modifiers alone, F11, Ctrl+C, Ctrl+L")
    if not console and not (await focused(browser)).startswith("canvas:"):
        raise Failure("the canvas does not have the focus at the start, but %r" % await focused(browser))
    if console and await browser.evaluate("Module.keyPresses") != 0:
        raise Failure("modifiers alone, F11, Ctrl+C or Ctrl+L were counted as key presses")

    # A key the program takes still turns exactly one page; on the console
    # page Shift+A is that key.
    if console:
        await browser.press_with(["Shift"], {"key": "A", "code": "KeyA", "windowsVirtualKeyCode": 65, "text": "A"})
    else:
        await browser.press(page_key)
    await wait_for_page(browser, 2, STEP_TIMEOUT)
    seen = await seen_keys(browser)
    if not console and seen[-1:] != [("a", True)]:
        raise Failure("the key that turned the page reached the browser too: %r" % seen)
    if console and await browser.evaluate("Module.keyPresses") != 0:
        raise Failure("Shift+A counted as more than one key press")

    # Tab moves the focus on (to a link, where Enter would follow it); on a
    # windowed page a key then goes to the browser, not to the program. A
    # click on the program's canvas or text brings the focus back.
    await browser.press(TAB)
    await expect_browser_keeps(browser, "Tab")
    if not console:
        if (await focused(browser)).startswith("canvas:"):
            raise Failure("Tab left the focus on the canvas")
        await browser.press(page_key)
        await expect_browser_keeps(browser, "a key while the canvas has no focus")
    # (The click turns the page, as a tap does.)
    await browser.click(*await browser.centre_of(surface_of(program)))
    await wait_for_page(browser, 3, STEP_TIMEOUT)
    if not console and not (await focused(browser)).startswith("canvas:"):
        raise Failure("a click on the canvas did not give it the focus, %r has it" % await focused(browser))

    for page in range(3, count + 1):
        if page > 3:
            await wait_for_page(browser, page, STEP_TIMEOUT)
        await browser.press(KEYS[page % len(KEYS)])
    await wait_until(browser, lambda s: s["state"] == "ended", "the end after the last key", STEP_TIMEOUT)
    await seen_keys(browser)

    # After the end Tab goes from link to link and reaches "Start it again".
    for _ in range(6):
        await browser.press(TAB)
        if "Start it again" in await focused(browser):
            break
    else:
        raise Failure("after the end Tab never reached the link that starts it again (focus on %r)" %
                      await focused(browser))
    await expect_browser_keeps(browser, "Tab after the end")


def surface_of(program):
    return "#output" if program == "bracket_console" else "#canvas"


async def turn_without_key(browser, how, program):
    if how == "next":
        await browser.click(*await browser.centre_of("#next"))
        return
    x, y = await browser.centre_of(surface_of(program))
    if how == "tap":
        await browser.tap(x, y)
    else:
        await browser.click(x, y)


# --- Layouts at the sizes of a phone, a tablet, a laptop and a projector.

LAYOUTS = [(390, 844, True), (768, 1024, True), (1366, 768, False), (1920, 1080, False)]

MEASURE = """(() => {
  const box = (selector) => {
    const e = document.querySelector(selector);
    if (!e) return null;
    const r = e.getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
  };
  const canvas = document.getElementById('canvas');
  return {
    viewport: {width: window.innerWidth, height: window.innerHeight},
    scroll: {width: document.documentElement.scrollWidth, x: window.scrollX, y: window.scrollY},
    surface: box(%s), status: box('#status'), controls: box('#controls'), next: box('#next'), fullscreen: box('#fullscreen'),
    fonts: ['body', '#status', 'body > p', '#next'].map((s) => parseFloat(getComputedStyle(
      document.querySelector(s)).fontSize)),
    rendering: canvas ? getComputedStyle(canvas).imageRendering : '',
    full: document.fullscreenElement ? document.fullscreenElement.id : '',
  };
})()"""


def in_view(box, viewport):
    return (box is not None and box["width"] > 0 and box["left"] >= -0.5 and box["top"] >= -0.5 and
            box["right"] <= viewport["width"] + 0.5 and box["bottom"] <= viewport["height"] + 0.5)


async def measure(browser, program):
    return await browser.evaluate(MEASURE % json.dumps(surface_of(program)))


async def check_layout(browser, program, base, size, artifacts):
    width, height, mobile = size
    label = "%s at %dx%d" % (program, width, height)
    await browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                       mobile=mobile)
    await browser.call("Emulation.setTouchEmulationEnabled", enabled=mobile)
    await browser.call("Page.navigate", url=base + program + ".html")
    await wait_for_page(browser, 1, START_TIMEOUT)
    shown = await measure(browser, program)
    artifacts.mkdir(parents=True, exist_ok=True)
    shot = artifacts / ("layout-%s-%dx%d.png" % (program, width, height))
    await browser.screenshot(shot)
    viewport = shown["viewport"]
    problems = []
    if (viewport["width"], viewport["height"]) != (width, height):
        problems.append("the page is laid out %dx%d wide, not at the device's width (no viewport tag?)" %
                        (viewport["width"], viewport["height"]))
    if shown["scroll"]["width"] > viewport["width"] or shown["scroll"]["y"] != 0:
        problems.append("the page scrolls (%d px wide, at y %d)" % (shown["scroll"]["width"], shown["scroll"]["y"]))
    for name in ("surface", "status", "next"):
        if not in_view(shown[name], viewport):
            problems.append("the %s is not wholly in view: %r" % (name, shown[name]))
    if min(shown["fonts"]) < 14:
        problems.append("text smaller than 14 px: %r" % shown["fonts"])
    surface = shown["surface"]
    if program != "bracket_console" and surface:
        fits = width >= 800 + 20 and height >= 600 + 130
        if fits and (surface["width"], surface["height"]) != (800, 600):
            problems.append("the canvas is shown %gx%g where 800x600 fits" % (surface["width"], surface["height"]))
        if abs(surface["width"] * 3 - surface["height"] * 4) > 4 or surface["width"] < min(width, 800) * 0.8:
            problems.append("the canvas is shown %gx%g, not 4:3 filling the width" %
                            (surface["width"], surface["height"]))
    if problems:
        raise Failure("%s: %s; screenshot in %s" % (label, "; ".join(problems), shot))
    # Turned by a tap on a phone and a tablet, by a click elsewhere.
    x, y = await browser.centre_of(surface_of(program))
    if mobile:
        await browser.tap(x, y)
    else:
        await browser.click(x, y)
    await wait_for_page(browser, 2, STEP_TIMEOUT)
    print("%s: in view (%s %gx%g), turned by a %s; %s" % (label, "canvas" if program != "bracket_console" else
                                                       "console", surface["width"], surface["height"],
                                                       "tap" if mobile else "click", shot))


async def check_fullscreen(browser, program, base, width, height, expected, rendering, artifacts):
    label = "%s full screen on %dx%d" % (program, width, height)
    await browser.call("Emulation.setTouchEmulationEnabled", enabled=False)
    await browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                       mobile=False, screenWidth=width, screenHeight=height)
    await browser.call("Page.navigate", url=base + program + ".html")
    await wait_for_page(browser, 1, START_TIMEOUT)
    await browser.click(*await browser.centre_of("#fullscreen"))
    # The page goes full screen, then the window takes the screen's size:
    # the canvas follows both.
    deadline = time.monotonic() + STEP_TIMEOUT
    while True:
        shown = await measure(browser, program)
        surface = shown["surface"]
        size = (round(surface["width"]), round(surface["height"]))
        if expected is None:
            # All the height that the line and the buttons leave, at 4:3.
            left = height - shown["controls"]["height"]
            wanted = (round(left * 4 / 3), round(left))
            size_ok = abs(size[0] - wanted[0]) <= 2 and abs(size[1] - wanted[1]) <= 2 and size[1] > 900
        else:
            wanted = expected
            size_ok = size == expected
        if shown["full"] == "stage" and size_ok and shown["rendering"] == rendering:
            break
        if time.monotonic() > deadline:
            shot = artifacts / ("fullscreen-%s-%dx%d.png" % (program, width, height))
            await browser.screenshot(shot)
            raise Failure("%s: full screen %r, the canvas %gx%g, %s; expected full screen, %dx%d, %s "
                          "(screenshot %s)" % (label, shown["full"], surface["width"], surface["height"],
                                               shown["rendering"], wanted[0], wanted[1], rendering, shot))
        await asyncio.sleep(0.02)
    shot = artifacts / ("fullscreen-%s-%dx%d.png" % (program, width, height))
    await browser.screenshot(shot)
    for name in ("status", "next"):
        if not in_view(shown[name], shown["viewport"]):
            raise Failure("%s: the %s is not in view: %r" % (label, name, shown[name]))
    # Still turned by a click, and by a key, while full screen.
    await browser.click(surface["left"] + surface["width"] / 2, surface["top"] + surface["height"] / 2)
    await wait_for_page(browser, 2, STEP_TIMEOUT)
    await browser.click(*await browser.centre_of("#fullscreen"))
    deadline = time.monotonic() + STEP_TIMEOUT
    while True:
        shown = await measure(browser, program)
        if shown["full"] == "" and (shown["surface"]["width"], shown["surface"]["height"]) == (800, 600):
            break
        if time.monotonic() > deadline:
            raise Failure("%s: leaving full screen left %r" % (label, shown))
        await asyncio.sleep(0.02)
    await wait_for_page(browser, 2, STEP_TIMEOUT)
    print("%s: %gx%g, %s; %s" % (label, surface["width"], surface["height"], rendering, shot))


async def check_layouts(browser, program, base, artifacts):
    for size in LAYOUTS:
        await check_layout(browser, program, base, size, artifacts)
    if program != "bracket_console":
        # 1080 less the line and the buttons is not 2 x 600: smoothed. 1600 x
        # 1320 leaves room for exactly twice the page: crisp.
        await check_fullscreen(browser, program, base, 1920, 1080, None, "auto", artifacts)
        await check_fullscreen(browser, program, base, 1600, 1320, (1600, 1200), "pixelated", artifacts)
    if browser.problems:
        raise Failure("the page reported errors: %r" % browser.problems)


async def check_shared_module(browser, first, site, base):
    # The bytes that came over the wire for each of the page's module files,
    # by request; a file taken from the cache (or revalidated, as the local
    # server asks with no-cache) brings its headers alone.
    requests, transferred = {}, {}
    note = browser.note_event

    def watch(event):
        method, params = event.get("method"), event.get("params", {})
        if method == "Network.requestWillBeSent":
            name = urllib.parse.urlparse(params["request"]["url"]).path.lstrip("/")
            if name.endswith((".js", ".wasm")) and name not in PAGE_SCRIPTS:
                requests[params["requestId"]] = name
        elif method == "Network.loadingFinished" and params["requestId"] in requests:
            name = requests[params["requestId"]]
            transferred[name] = transferred.get(name, 0) + params["encodedDataLength"]
        note(event)
    browser.note_event = watch
    module = MODULES[first]
    for index, program in enumerate([first] + [p for p in WINDOWED if p != first]):
        requests.clear()
        transferred.clear()
        await browser.call("Page.navigate", url=base + program + ".html")
        await wait_for_page(browser, 1, START_TIMEOUT)
        names = sorted(set(requests.values()))
        if names != [module + ".js", module + ".wasm"]:
            raise Failure("%s's page runs %s, not the shared %s.js and .wasm" %
                          (program, ", ".join(names) or "nothing", module))
        fresh = [name for name in names if transferred.get(name, 0) >= (site / name).stat().st_size]
        if index > 0 and fresh:
            raise Failure("%s's page, opened after %s's, fetched %s again instead of taking it from the cache" %
                          (program, first, ", ".join(fresh)))
        print("%s: %s" % (program, ", ".join("%s %d bytes over the wire" % (name, transferred.get(name, 0))
                                          for name in names)))


def damaged_wasm(path, kind):
    data = path.read_bytes()
    if kind == "truncated":
        path.write_bytes(data[:len(data) // 2])
    elif kind == "empty":
        path.write_bytes(b"")
    else:
        path.write_bytes(b"<html><body>Not found</body></html>\n" * 40)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--program", choices=sorted(PAGE_COUNTS), required=True)
    parser.add_argument("--page-export")
    parser.add_argument("--golden", type=pathlib.Path)
    parser.add_argument("--without")
    parser.add_argument("--from-disk", action="store_true")
    parser.add_argument("--typed-ahead", action="store_true")
    parser.add_argument("--browser-keys", action="store_true")
    parser.add_argument("--damage-wasm", choices=["truncated", "empty", "garbage"])
    parser.add_argument("--csp")
    parser.add_argument("--expect-failure")
    parser.add_argument("--wasm-type", help="the Content-Type the server gives .wasm files")
    parser.add_argument("--turn", choices=["tap", "click", "next"])
    parser.add_argument("--layouts", action="store_true")
    parser.add_argument("--shared-module", action="store_true")
    parser.add_argument("--version", help="the project's version, which the pages' footers must give")
    parser.add_argument("--artifacts", type=pathlib.Path, default=pathlib.Path("test-artifacts"))
    parser.add_argument("--screenshots", type=pathlib.Path)
    arguments = parser.parse_args()
    try:
        site_files(arguments.site, arguments.program, arguments.version)
        if arguments.without:
            with tempfile.TemporaryDirectory(prefix="browser-test-site-") as copy:
                shutil.copytree(arguments.site, copy, dirs_exist_ok=True)
                (pathlib.Path(copy) / arguments.without).unlink()
                server, base = serve_site.serve_in_background(copy)
                try:
                    asyncio.run(with_chromium(lambda browser: expect_load_failure(
                        browser, base + arguments.program + ".html", "without " + arguments.without, "missing")))
                finally:
                    server.shutdown()
            return 0
        if arguments.damage_wasm or (arguments.csp and arguments.expect_failure):
            with tempfile.TemporaryDirectory(prefix="browser-test-site-") as copy:
                shutil.copytree(arguments.site, copy, dirs_exist_ok=True)
                what = "with a %s %s.wasm" % (arguments.damage_wasm, MODULES[arguments.program])
                telling = "could not be compiled"
                headers = ()
                if arguments.damage_wasm:
                    damaged_wasm(pathlib.Path(copy) / (MODULES[arguments.program] + ".wasm"), arguments.damage_wasm)
                else:
                    what, telling = "under the policy %s" % arguments.csp, arguments.expect_failure
                    headers = (("Content-Security-Policy", arguments.csp),)
                server, base = serve_site.serve_in_background(copy, headers)
                try:
                    asyncio.run(with_chromium(lambda browser: expect_load_failure(
                        browser, base + arguments.program + ".html", what, telling, "missing")))
                finally:
                    server.shutdown()
            return 0
        if arguments.browser_keys:
            server, base = serve_site.serve_in_background(arguments.site)
            try:
                asyncio.run(with_chromium(lambda browser: drive_browser_keys(browser, arguments, base)))
            finally:
                server.shutdown()
            print("%s: the browser's keys are the browser's" % arguments.program)
            return 0
        if arguments.layouts:
            server, base = serve_site.serve_in_background(arguments.site)
            try:
                asyncio.run(with_chromium(lambda browser: check_layouts(browser, arguments.program, base,
                                                                        arguments.artifacts)))
            finally:
                server.shutdown()
            print("%s: laid out and turned as expected at every size" % arguments.program)
            return 0
        if arguments.shared_module:
            if arguments.program not in WINDOWED:
                parser.error("--shared-module starts from a windowed program")
            server, base = serve_site.serve_in_background(arguments.site)
            try:
                asyncio.run(with_chromium(lambda browser: check_shared_module(browser, arguments.program, arguments.site, base)))
            finally:
                server.shutdown()
            print("the windowed pages share %s.js and .wasm, fetched once" % MODULES[arguments.program])
            return 0
        if arguments.from_disk:
            page = (arguments.site / (arguments.program + ".html")).resolve().as_uri()
            asyncio.run(with_chromium(lambda browser: expect_load_failure(browser, page, "without a server", "web server")))
            return 0
        with tempfile.TemporaryDirectory(prefix="browser-test-pictures-") as pictures:
            if arguments.program == "bracket_console":
                if not arguments.golden:
                    parser.error("bracket_console needs --golden")
                expected = transcript_at_each_wait(arguments.golden.read_text())
                expected.append(arguments.golden.read_text())
            else:
                if not arguments.page_export:
                    parser.error("%s needs --page-export" % arguments.program)
                export_pictures(arguments.page_export, pictures)
                expected = [pathlib.Path(pictures) / name for name in PICTURE_NAMES[arguments.program]]
            headers = (("Content-Security-Policy", arguments.csp),) if arguments.csp else ()
            server, base = serve_site.serve_in_background(arguments.site, headers, arguments.wasm_type)
            try:
                asyncio.run(with_chromium(lambda browser: drive(browser, arguments, base, expected)))
            finally:
                server.shutdown()
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("%s: every page as expected" % arguments.program)
    return 0


if __name__ == "__main__":
    sys.exit(main())
