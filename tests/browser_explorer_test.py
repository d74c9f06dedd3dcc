#!/usr/bin/python3
"""triangulation_explorer's page in a real headless Chromium, driven as a
person drives it: real keys (Input.dispatchKeyEvent), mouse clicks
(Input.dispatchMouseEvent) and taps (Input.dispatchTouchEvent) on the page,
in a viewport wide enough for the whole canvas, and on a phone (390 x 844
CSS px at three device pixels to one, upright and held across), where the
page shows the controls as its own buttons and the canvas has the device's
pixels. After each input the canvas, read back pixel for pixel, must equal
the page that the native page_export draws for the same script of inputs,
at the canvas's size.

Usage: browser_explorer_test.py --site DIR --page-export EXE [--artifacts DIR] [--version VERSION]
"""
import argparse
import asyncio
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import browser_pages_test as pages  # noqa: E402
import serve_site  # noqa: E402  (on the path that browser_pages_test sets)

PROGRAM = "triangulation_explorer"

KEYS = {
    "right": {"key": "ArrowRight", "code": "ArrowRight", "windowsVirtualKeyCode": 39},
    "left": {"key": "ArrowLeft", "code": "ArrowLeft", "windowsVirtualKeyCode": 37},
    "space": {"key": " ", "code": "Space", "windowsVirtualKeyCode": 32, "text": " "},
    "pagedown": {"key": "PageDown", "code": "PageDown", "windowsVirtualKeyCode": 34},
    "end": {"key": "End", "code": "End", "windowsVirtualKeyCode": 35},
    "backspace": {"key": "Backspace", "code": "Backspace", "windowsVirtualKeyCode": 8},
    "plus": {"key": "+", "code": "Equal", "windowsVirtualKeyCode": 187, "text": "+", "modifiers": 8},
    "minus": {"key": "-", "code": "Minus", "windowsVirtualKeyCode": 189, "text": "-"},
    "a": {"key": "a", "code": "KeyA", "windowsVirtualKeyCode": 65, "text": "a"},
    "l": {"key": "l", "code": "KeyL", "windowsVirtualKeyCode": 76, "text": "l"},
    "c": {"key": "c", "code": "KeyC", "windowsVirtualKeyCode": 67, "text": "c"},
    "t": {"key": "t", "code": "KeyT", "windowsVirtualKeyCode": 84, "text": "t"},
    "d": {"key": "d", "code": "KeyD", "windowsVirtualKeyCode": 68, "text": "d"},
    "p": {"key": "p", "code": "KeyP", "windowsVirtualKeyCode": 80, "text": "p"},
    "f": {"key": "f", "code": "KeyF", "windowsVirtualKeyCode": 70, "text": "f"},
    "help": {"key": "?", "code": "Slash", "windowsVirtualKeyCode": 191, "text": "?", "modifiers": 8},
    "escape": {"key": "Escape", "code": "Escape", "windowsVirtualKeyCode": 27},
    "b": {"key": "b", "code": "KeyB", "windowsVirtualKeyCode": 66, "text": "b"},
    "(": {"key": "(", "code": "Digit9", "windowsVirtualKeyCode": 57, "text": "(", "modifiers": 8},
    ")": {"key": ")", "code": "Digit0", "windowsVirtualKeyCode": 48, "text": ")", "modifiers": 8},
    "enter": {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"},
}

# (how, script word): a key, a click or a tap. Every input changes the page.
# The clicks and taps: the diagonal (0 3) of the first hexagon, a figure of
# the atlas of six factors, the Classes and Help controls, then after a
# target, a jump to a farthest bracketing and a path's first flip, two
# figures of the lattice of five factors, and the families view with a tap
# on an edge of its binary tree.
WIDE_SESSION = [
    ("key", "right"), ("key", "space"), ("click", "200,200"), ("key", "backspace"), ("key", "pagedown"),
    ("key", "plus"), ("key", "a"), ("tap", "260,170"), ("key", "left"), ("key", "l"), ("click", "752,316"),
    ("key", "help"), ("tap", "752,374"), ("key", "minus"), ("key", "end"),
    ("key", "t"), ("key", "d"), ("key", "p"), ("key", "right"), ("key", "l"), ("click", "420,560"), ("tap", "570,235"),
    ("key", "f"), ("tap", "377,70"),
]
# A phone, upright and then held across, at three device pixels to the
# CSS pixel: the page's own buttons for the controls (each pressed as the
# script word of its command), and a tap on a diagonal of the polygon.
PHONE = {"upright": (390, 844), "across": (844, 390)}
PHONE_RATIO = 3
BUTTON_WORDS = {"Step -": "left", "Step +": "right", "Page -": "pageup", "Page +": "pagedown", "Size -": "minus",
                "Size +": "plus", "Steps": "s", "Atlas": "a", "Lattice": "l", "Classes": "c", "Back": "backspace",
                "Help": "help", "Families": "f", "Target": "t", "Path": "p", "Farthest": "d", "Colours": "k"}
PHONE_SESSIONS = {
    "upright": [("button", "Size +"), ("tap", "diagonal"), ("button", "Back"), ("button", "Step +"),
                ("button", "Colours"), ("button", "Size +"), ("button", "Size +"), ("button", "Size +"),
                ("button", "Size +"), ("button", "Size +"), ("button", "Size +"), ("button", "Atlas"),
                ("button", "Help"), ("button", "Families")],
    "across": [("button", "Step +"), ("button", "Step -"), ("button", "Lattice"), ("button", "Steps"),
               ("tap", "diagonal")],
}


# A bracketing typed: a wrong one, answered with where it goes wrong, the
# line closed and opened again, and a right one, opened; and the script of
# the same keys for page_export.
TYPED_WRONG, TYPED_RIGHT = "(ab)c)", "((ab)(cd))"
TYPED_SESSION = ([("key", "b")] + [("key", c) for c in TYPED_WRONG] + [("key", "enter"), ("key", "escape"),
                 ("key", "b")] + [("key", c) for c in TYPED_RIGHT] + [("key", "enter")])
TYPED_SCRIPT = "type %s escape type %s" % (TYPED_WRONG, TYPED_RIGHT)

# The page's "Next step" button and the Next control on the canvas, pressed
# as a person or a macro presses them: once; a run of presses 0.2 s apart; a
# run as fast as the protocol sends them. Each press is the next step, as
# the Right key is.
NEXT_CONTROL = (752, 95)
# The parts, each a test of its own so that they run side by side: the
# sessions in the wide viewport and on the phone, the runs of presses of the
# Next button and of the Next control, and the presses made while the
# program loads.
PARTS = ["wide", "two-to-one", "projector", "phone-upright", "phone-across", "phone-without-glyphs", "next-button", "next-control", "loading",
         "typed"]
NEXT_RUNS = [("button", 1, 0.0), ("button", 25, 0.2), ("button", 40, 0.0),
             ("control", 1, 0.0), ("control", 25, 0.2), ("control", 40, 0.0)]


def export_script(page_export, script, directory, count=None, options=()):
    page_export = pathlib.Path(page_export).resolve()
    directory.mkdir()
    run = subprocess.run([str(page_export), "--explorer", script, *options, str(directory)], cwd=page_export.parent,
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise pages.Failure("page_export --explorer failed (%d): %s" % (run.returncode, run.stderr.strip()))
    # A page per word and the start, unless the script types (a page a key).
    count = count or len(script.split()) + 1
    return [pathlib.Path(directory) / ("%s-%03d.png" % (PROGRAM, k)) for k in range(count)]


async def page_point(browser, x, y):
    """Where the canvas pixel (x, y) is shown in the viewport."""
    box = await browser.evaluate("(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
                                 " return {left: r.left, top: r.top, width: r.width, pixels: c.width}; })()")
    scale = box["width"] / box["pixels"]
    return box["left"] + (x + 0.5) * scale, box["top"] + (y + 0.5) * scale


async def tap(browser, x, y):
    await browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    await browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


async def wait_for_waits(browser, number, what):
    state = await pages.wait_until(browser, lambda s: s["waits"] >= number and s["state"] == "waiting", what,
                                   pages.START_TIMEOUT if number == 1 else pages.STEP_TIMEOUT)
    if state["waits"] != number:
        raise pages.Failure("%s: %d inputs taken, %d expected" % (what, state["waits"] - 1, number - 1))


async def run_session(browser, base, session, expected, width, artifacts, label):
    await browser.call("Emulation.setDeviceMetricsOverride", width=width, height=1000, deviceScaleFactor=1,
                       mobile=False)
    await browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    await browser.call("Page.navigate", url=base + PROGRAM + ".html")
    await wait_for_waits(browser, 1, "%s: the first page" % label)
    await pages.check_canvas(browser, expected[0], "%s: the first page" % label, artifacts)
    scrolled_taps = 0
    for k, (how, word) in enumerate(session, start=1):
        if how == "key":
            await browser.press(KEYS[word])
        else:
            x, y = (int(v) for v in word.split(","))
            if how == "tap":
                # On a page scrolled down a little, as a phone's is: the tap
                # still lands where it is made.
                scrolled = await browser.evaluate("(() => { window.scrollTo(0, 40); return window.scrollY; })()")
                scrolled_taps += scrolled > 0
            px, py = await page_point(browser, x, y)
            if how == "click":
                await browser.click(px, py)
            else:
                await tap(browser, px, py)
        what = "%s: after %s %s" % (label, how, word)
        await wait_for_waits(browser, k + 1, what)
        await pages.check_canvas(browser, expected[k], what, artifacts)
    if not scrolled_taps and any(how == "tap" for how, _ in session):
        raise pages.Failure("%s: the page did not scroll, so no tap was made on a scrolled page" % label)
    await browser.press(KEYS["escape"])
    state = await pages.wait_until(browser, lambda s: s["state"] == "ended", "%s: the end after Escape" % label,
                                   pages.STEP_TIMEOUT)
    if "ended" not in state["status"]:
        raise pages.Failure("%s: after Escape the page says %r" % (label, state["status"]))
    if browser.problems:
        raise pages.Failure("%s: the page reported errors: %r" % (label, browser.problems))


async def press_next_runs(browser, base, exported, artifacts, wheres):
    await browser.call("Emulation.setDeviceMetricsOverride", width=1000, height=1000, deviceScaleFactor=1,
                       mobile=False)
    for where, presses, gap in NEXT_RUNS:
        if where not in wheres:
            continue
        label = "%d presses of the Next %s %.1f s apart" % (presses, where, gap)
        await browser.call("Page.navigate", url=base + PROGRAM + ".html")
        await wait_for_waits(browser, 1, "%s: the first page" % label)
        x, y = await (browser.centre_of("#next") if where == "button" else page_point(browser, *NEXT_CONTROL))
        for k in range(presses):
            if k > 0 and gap > 0:
                await asyncio.sleep(gap)  # the gap of the run itself, not a wait for the page
            await browser.click(x, y)
        await wait_for_waits(browser, presses + 1, label)
        await pages.check_canvas(browser, exported[presses], label, artifacts)
        # One press more: had a press of the run turned a page late, this
        # one's page would be a step too far.
        await browser.click(x, y)
        await wait_for_waits(browser, presses + 2, "%s, then one more" % label)
        await pages.check_canvas(browser, exported[presses + 1], "%s, then one more" % label, artifacts)


async def press_next_while_loading(browser, base, exported, artifacts):
    """The program's .wasm is held back while Next is pressed, once and then
    in a run, on the page still loading (as on a slow machine or network):
    each press is a step once the program runs."""
    paused = []
    note_event = browser.note_event

    def note(event):
        if event.get("method") == "Fetch.requestPaused":
            paused.append(event["params"]["requestId"])
        note_event(event)
    browser.note_event = note
    for presses in (1, 25):
        label = "%d presses of Next while the program loads" % presses
        paused.clear()
        await browser.call("Fetch.enable", patterns=[{"urlPattern": "*.wasm"}])
        try:
            await browser.call("Page.navigate", url=base + PROGRAM + ".html")
            await pages.wait_until(browser, lambda s: s["state"] == "loading" and paused, label, pages.START_TIMEOUT)
            x, y = await browser.centre_of("#next")
            for _ in range(presses):
                await browser.click(x, y)
            for request in paused:
                await browser.call("Fetch.continueRequest", requestId=request)
        finally:
            await browser.call("Fetch.disable")
        await wait_for_waits(browser, presses + 1, label)
        await pages.check_canvas(browser, exported[presses], label, artifacts)
    browser.note_event = note_event


PAGE_LAYOUT = """(() => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  const buttons = Array.from(document.querySelectorAll('#pagebuttons button')).filter(b => b.offsetParent !== null)
    .map(b => { const q = b.getBoundingClientRect();
                return {label: b.textContent, left: q.left, top: q.top, right: q.right, bottom: q.bottom}; });
  return {host: Module.hostPage, pixels: [c.width, c.height], shown: [r.left, r.top, r.width, r.height],
          viewport: [window.innerWidth, window.innerHeight], buttons: buttons,
          next: !document.getElementById('next').hidden};
})()"""


def expect_every_input_changes(pictures, label):
    """Each page of a session other than the one before: an input the page
    missed would otherwise pass unseen."""
    for before, after in zip(pictures, pictures[1:]):
        if before.read_bytes() == after.read_bytes():
            raise pages.Failure("%s: %s changes nothing: no input of the session may be lost unseen" % (label, after))


def diagonal_pixel(picture, right=None):
    """A pixel of a diagonal of the step view's polygon, which stands left
    of column `right` (the page's width by default) with nothing else beside
    it: in the row of its widest ink, the middle run between its two sides."""
    width, height, rgb = pages.read_png_rgb(picture)
    right = right or width

    def ink(x, y):
        return rgb[3 * (y * width + x):3 * (y * width + x) + 3] == b"\0\0\0"
    # The polygon is the widest ink of the page's middle rows.
    best = None
    for y in range(height // 5, 4 * height // 5, 7):
        runs, x = [], 0
        while x < right:
            if ink(x, y):
                start = x
                while x < right and ink(x, y):
                    x += 1
                runs.append((start, x))
            x += 1
        if len(runs) >= 3 and (best is None or runs[-1][0] - runs[0][0] > best[2]):
            best = (y, runs, runs[-1][0] - runs[0][0])
    if best is None:
        raise pages.Failure("%s: no polygon with a diagonal found" % picture)
    y, runs, _ = best
    middle = runs[len(runs) // 2]
    return (middle[0] + middle[1]) // 2, y


async def run_phone(browser, base, page_export, pictures, held, artifacts):
    """The site on a phone, as a person uses it: the page's layout checked,
    then each button press and tap against page_export's page of that size."""
    label = "phone, held %s" % held
    width, height = PHONE[held]
    await browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=PHONE_RATIO, mobile=True)
    await browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    await browser.call("Page.navigate", url=base + PROGRAM + ".html")
    await wait_for_waits(browser, 1, "%s: the first page" % label)
    layout = await browser.evaluate(PAGE_LAYOUT)
    host = layout["host"]
    left, top, shown_w, shown_h = layout["shown"]
    if not host or not host["buttons"] or host["leastText"] != 12 * PHONE_RATIO:
        raise pages.Failure("%s: the page gives the program %r, not its buttons and 12 CSS px text" % (label, host))
    if layout["pixels"] != [host["width"], host["height"]] or abs(shown_w * PHONE_RATIO - host["width"]) > 1 or \
            abs(shown_h * PHONE_RATIO - host["height"]) > 1:
        raise pages.Failure("%s: a canvas of %r pixels shown at %r CSS px is not at the device's pixels" %
                            (label, layout["pixels"], layout["shown"]))
    if layout["next"]:
        raise pages.Failure("%s: the page shows its Next button beside the buttons' Step +" % label)
    labels = [b["label"] for b in layout["buttons"]]
    if sorted(labels) != sorted(BUTTON_WORDS):
        raise pages.Failure("%s: the page's buttons are %r, not the controls %r" % (label, labels, sorted(BUTTON_WORDS)))
    for b in layout["buttons"]:
        if b["right"] - b["left"] < 44 or b["bottom"] - b["top"] < 44:
            raise pages.Failure("%s: button %r is %.0f x %.0f CSS px, under 44 x 44" %
                                (label, b["label"], b["right"] - b["left"], b["bottom"] - b["top"]))
        if b["left"] < 0 or b["right"] > width or b["bottom"] > height:
            raise pages.Failure("%s: button %r is outside the %d x %d window" % (label, b["label"], width, height))
        below = b["top"] >= top + shown_h - 1
        beside = b["left"] >= left + shown_w - 1
        if not (beside if held == "across" else below):
            raise pages.Failure("%s: button %r is not %s the canvas" % (label, b["label"],
                                                                        "beside" if held == "across" else "under"))
    if held == "upright" and (left > 0.5 or abs(shown_w - width) > 0.5):
        raise pages.Failure("%s: the canvas is shown %.1f CSS px wide from %.1f, not the window's width" %
                            (label, shown_w, left))
    options = ("--size", "%dx%d" % (host["width"], host["height"]), "--page-buttons", "--least-text",
               str(host["leastText"]))
    session = PHONE_SESSIONS[held]
    # The diagonal tapped: one of the page before the tap, found in page_export's picture of it.
    tap_at = session.index(("tap", "diagonal"))
    before = export_script(page_export, " ".join(BUTTON_WORDS[w] for _, w in session[:tap_at]),
                           pictures / ("phone-%s-before" % held), options=options)[-1]
    # Held across, the polygon stands in the page's left half, its note beside it.
    x, y = diagonal_pixel(before, host["width"] // 2 if held == "across" else None)
    words = [BUTTON_WORDS[w] if how == "button" else "%d,%d" % (x, y) for how, w in session]
    expected = export_script(page_export, " ".join(words), pictures / ("phone-" + held), options=options)
    expect_every_input_changes(expected, label)
    await pages.check_canvas(browser, expected[0], "%s: the first page" % label, artifacts)
    for k, (how, what) in enumerate(session, start=1):
        if how == "button":
            px, py = await browser.centre_of("#pagebuttons button:nth-child(%d)" % (labels.index(what) + 1))
        else:
            # On a page scrolled down a little, as a phone's is: the tap
            # still lands where it is made.
            if not await browser.evaluate("(() => { window.scrollTo(0, 30); return window.scrollY; })()"):
                raise pages.Failure("%s: the page does not scroll, so no tap is made on a scrolled page" % label)
            px, py = await page_point(browser, x, y)
        await tap(browser, px, py)
        step = "%s: after %s %s" % (label, how, what)
        await wait_for_waits(browser, k + 1, step)
        await pages.check_canvas(browser, expected[k], step, artifacts)
    if browser.problems:
        raise pages.Failure("%s: the page reported errors: %r" % (label, browser.problems))


# A laptop's screen at two device pixels to one: the 800 x 600 page drawn
# at 1600 x 1200, keys and a click on a diagonal, at its pixels.
TWO_TO_ONE_SESSION = [("key", "right"), ("click", "diagonal"), ("key", "plus"), ("key", "a")]


async def run_two_to_one(browser, base, page_export, pictures, artifacts):
    label = "two device pixels to one"
    await browser.call("Emulation.setDeviceMetricsOverride", width=1000, height=1000, deviceScaleFactor=2,
                       mobile=False)
    await browser.call("Page.navigate", url=base + PROGRAM + ".html")
    await wait_for_waits(browser, 1, "%s: the first page" % label)
    layout = await browser.evaluate(PAGE_LAYOUT)
    if layout["pixels"] != [1600, 1200] or layout["host"]["buttons"] or layout["buttons"] or \
            [round(v) for v in layout["shown"][2:]] != [800, 600]:
        raise pages.Failure("%s: the canvas is %r pixels shown at %r, with buttons %r" %
                            (label, layout["pixels"], layout["shown"], layout["buttons"]))
    options = ("--size", "1600x1200")
    before = export_script(page_export, "right", pictures / "two-to-one-before", options=options)[-1]
    # The polygon stands left of x 700, its note right of it.
    session = [(how, "%d,%d" % diagonal_pixel(before, 700) if word == "diagonal" else word)
               for how, word in TWO_TO_ONE_SESSION]
    expected = export_script(page_export, " ".join(w for _, w in session), pictures / "two-to-one", options=options)
    expect_every_input_changes(expected, label)
    await pages.check_canvas(browser, expected[0], "%s: the first page" % label, artifacts)
    for k, (how, word) in enumerate(session, start=1):
        if how == "key":
            await browser.press(KEYS[word])
        else:
            await browser.click(*await page_point(browser, *(int(v) for v in word.split(","))))
        await wait_for_waits(browser, k + 1, "%s: after %s %s" % (label, how, word))
        await pages.check_canvas(browser, expected[k], "%s: after %s %s" % (label, how, word), artifacts)


async def wait_for_canvas(browser, accept, what):
    """Polls the page's layout until accept(layout) holds."""
    deadline = time.monotonic() + pages.STEP_TIMEOUT
    while True:
        layout = await browser.evaluate(PAGE_LAYOUT)
        if accept(layout):
            return layout
        if time.monotonic() > deadline:
            raise pages.Failure("%s: not within %.0f s: %r" % (what, pages.STEP_TIMEOUT, layout))
        await asyncio.sleep(0.02)


async def run_projector(browser, base, page_export, pictures, artifacts):
    """A lecturer's 1920 x 1080 projector: the page's Full screen gives the
    canvas the screen's pixels, and the page is drawn for them (a resize of
    the program's page), taken by keys there; leaving it gives 800 x 600
    back. Each page against page_export's of that size."""
    label = "full screen on a 1920 x 1080 projector"
    await browser.call("Emulation.setTouchEmulationEnabled", enabled=False)
    await browser.call("Emulation.setDeviceMetricsOverride", width=1920, height=1080, deviceScaleFactor=1,
                       mobile=False, screenWidth=1920, screenHeight=1080)
    await browser.call("Page.navigate", url=base + PROGRAM + ".html")
    await wait_for_waits(browser, 1, "%s: the first page" % label)
    await browser.click(*await browser.centre_of("#fullscreen"))
    layout = await wait_for_canvas(browser, lambda l: l["pixels"][0] == 1920 and l["pixels"][1] > 900,
                                   "%s: the canvas at the screen's width" % label)
    width, height = layout["pixels"]
    await wait_for_waits(browser, 2, "%s: the page drawn for the screen" % label)
    script = ["right", "right", "plus"]
    expected = export_script(page_export, " ".join(script), pictures / "projector",
                             options=("--size", "%dx%d" % (width, height)))
    await pages.check_canvas(browser, expected[0], "%s: the first page, drawn again" % label, artifacts)
    for k, word in enumerate(script, start=1):
        await browser.press(KEYS[word])
        await wait_for_waits(browser, k + 2, "%s: after %s" % (label, word))
        await pages.check_canvas(browser, expected[k], "%s: after %s" % (label, word), artifacts)
    await browser.click(*await browser.centre_of("#fullscreen"))
    await wait_for_canvas(browser, lambda l: l["pixels"] == [800, 600], "%s: 800 x 600 again" % label)
    await wait_for_waits(browser, len(script) + 3, "%s: the page drawn for 800 x 600 again" % label)
    back = export_script(page_export, " ".join(script), pictures / "projector-left")[-1]
    await pages.check_canvas(browser, back, "%s: left" % label, artifacts)
    if browser.problems:
        raise pages.Failure("%s: the page reported errors: %r" % (label, browser.problems))


async def run_phone_without_glyphs(browser, base):
    """A site copied without its glyphs/ folder: on a phone, whose text
    sizes are none of those built in, the page says what is missing, and
    the program goes on, a button press still a page, the missing files not
    asked for again."""
    label = "phone, the glyph files missing"
    note_event = browser.note_event
    paused, missing = [], []

    def note(event):
        if event.get("method") == "Fetch.requestPaused":
            paused.append(event["params"]["requestId"])
            missing.append(event["params"]["request"]["url"])
        note_event(event)

    async def wait_answering(number, what):
        """As wait_for_waits, answering each glyph file asked for with a 404."""
        deadline = time.monotonic() + pages.START_TIMEOUT
        while True:
            while paused:
                await browser.call("Fetch.fulfillRequest", requestId=paused.pop(), responseCode=404, body="")
            state = await browser.state()
            # The browser's word for each 404 and the program's on the console are expected here.
            browser.problems = [p for p in browser.problems if ".glyphs" not in p]
            if state["waits"] >= number and state["state"] == "waiting":
                if state["waits"] != number:
                    raise pages.Failure("%s: %d inputs taken, %d expected" % (what, state["waits"] - 1, number - 1))
                return state
            if browser.problems or state["state"] == "failed":
                raise pages.Failure("%s: %r, %r" % (what, state["status"], browser.problems))
            if time.monotonic() > deadline:
                raise pages.Failure("%s: not within %.0f s (%r)" % (what, pages.START_TIMEOUT, state))
            await asyncio.sleep(0.02)

    browser.note_event = note
    await browser.call("Fetch.enable", patterns=[{"urlPattern": "*.glyphs"}])
    try:
        width, height = PHONE["upright"]
        await browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                           deviceScaleFactor=PHONE_RATIO, mobile=True)
        await browser.call("Page.navigate", url=base + PROGRAM + ".html")
        state = await wait_answering(1, "%s: the first page" % label)
        if "could not be fetched" not in state["status"] or "times-" not in state["status"]:
            raise pages.Failure("%s: the page says %r, not which file is missing" % (label, state["status"]))
        if not missing:
            raise pages.Failure("%s: the page fetched no glyph file" % label)
        asked = len(missing)
        x, y = await browser.centre_of("#pagebuttons button:nth-child(2)")
        for presses in (1, 2):
            await tap(browser, x, y)
            await wait_answering(1 + presses, "%s: a button pressed" % label)
        if len(missing) != asked:
            raise pages.Failure("%s: the missing files were asked for again: %r" % (label, missing))
    finally:
        await browser.call("Fetch.disable")
        browser.note_event = note_event


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--page-export", required=True)
    parser.add_argument("--artifacts", type=pathlib.Path, default=pathlib.Path("test-artifacts"))
    parser.add_argument("--version", help="the project's version, which the pages' footers must give")
    parser.add_argument("--part", choices=PARTS, action="append",
                        help="run only this part (again for more); all of them by default")
    arguments = parser.parse_args()
    parts = arguments.part or PARTS
    try:
        pages.site_files(arguments.site, PROGRAM, arguments.version)
        index = (arguments.site / "index.html").read_text()
        if index.find('href="%s.html"' % PROGRAM) > index.find('href="bracket_console.html"'):
            raise pages.Failure("index.html does not link %s.html first" % PROGRAM)
        with tempfile.TemporaryDirectory(prefix="browser-explorer-") as pictures:
            def exported(name, script):
                return export_script(arguments.page_export, script, pathlib.Path(pictures) / name)
            most = max(presses for _, presses, _ in NEXT_RUNS) + 1
            steps = (exported("steps", " ".join(["right"] * most))
                     if any(part.startswith("next-") or part == "loading" for part in parts) else None)
            wide = exported("wide", " ".join(w for _, w in WIDE_SESSION)) if "wide" in parts else None
            typed = (export_script(arguments.page_export, TYPED_SCRIPT, pathlib.Path(pictures) / "typed",
                                   len(TYPED_SESSION) + 1) if "typed" in parts else None)
            server, base = serve_site.serve_in_background(arguments.site)
            try:
                async def run_parts(browser):
                    if "wide" in parts:
                        await run_session(browser, base, WIDE_SESSION, wide, 1000, arguments.artifacts, "wide")
                    if "projector" in parts:
                        await run_projector(browser, base, arguments.page_export, pathlib.Path(pictures),
                                            arguments.artifacts)
                    if "two-to-one" in parts:
                        await run_two_to_one(browser, base, arguments.page_export, pathlib.Path(pictures),
                                             arguments.artifacts)
                    if "phone-without-glyphs" in parts:
                        await run_phone_without_glyphs(browser, base)
                    for held in PHONE:
                        if "phone-" + held in parts:
                            await run_phone(browser, base, arguments.page_export, pathlib.Path(pictures), held,
                                            arguments.artifacts)
                    if "typed" in parts:
                        await run_session(browser, base, TYPED_SESSION, typed, 1000, arguments.artifacts, "typed")
                    wheres = [part[len("next-"):] for part in parts if part.startswith("next-")]
                    if wheres:
                        await press_next_runs(browser, base, steps, arguments.artifacts, wheres)
                    if "loading" in parts:
                        await press_next_while_loading(browser, base, steps, arguments.artifacts)
                asyncio.run(pages.with_chromium(run_parts))
            finally:
                server.shutdown()
    except pages.Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("%s (%s): every page as expected, by keys, clicks and taps, wide and on a phone either way up, and by "
          "Next however fast and however early" % (PROGRAM, ", ".join(parts)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
