#!/usr/bin/env python3
"""What the site costs a visitor, in a headless Chromium from a local server.

Usage: site_costs.py --site DIR --bare DIR [--rounds N]

- Download: the files that each windowed program's page fetches (as the
  browser asks for them, recorded over the DevTools protocol), gzipped at
  level 9 as a server would send them. The first page is the page that
  costs most, every file it fetches counted whole (the module the windowed
  programs share among them); a further one is what a page costs beyond the
  files that the pages opened before it brought (in the order of PROGRAMS),
  which a browser has in its cache by then.
- First paint: from the start of the page's navigation to the moment its
  program waits after its first page (the page's data-state turns
  "waiting"), against bare_page, an SDL program built with the same flags
  that only clears its screen. Every round opens each page afresh with the
  cache off; the figure is the median, over the rounds, of the page's time
  as a multiple of the bare page's time in the same round.
- On a phone: triangulation_explorer's page on a 390 x 844 screen at three
  device pixels to one, its canvas at those pixels (and the glyphs of its
  text sizes fetched), against the bare page with a canvas of the same
  pixels, round after round likewise.

Prints one "name value" a line.
"""
import argparse
import asyncio
import gzip
import pathlib
import statistics
import sys
import time
import urllib.parse

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "tests"))
sys.path.insert(0, str(HERE.parent / "scripts"))
import browser_pages_test as chrome  # noqa: E402
import serve_site  # noqa: E402

PROGRAMS = ["hexagon_steps", "octagon_atlas", "flip_lattice", "triangulation_explorer"]
PHONE, PHONE_RATIO = (390, 844), 3
PAINT_TIMEOUT = 60

# At document start: the moment the page's state first turns "waiting".
WATCH_STATE = """
window.__firstWait = null;
new MutationObserver(function (changes, observer) {
  if (document.body && document.body.dataset.state === 'waiting') {
    window.__firstWait = performance.now();
    observer.disconnect();
  }
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-state']});
"""


class Visit:
    def __init__(self, browser):
        self.browser = browser
        self.fetched = []
        browser_note = browser.note_event

        def note(event):
            if event.get("method") == "Network.requestWillBeSent":
                self.fetched.append(event["params"]["request"]["url"])
            browser_note(event)
        browser.note_event = note

    async def open(self, url):
        self.fetched = []
        await self.browser.call("Page.navigate", url=url)
        deadline = time.monotonic() + PAINT_TIMEOUT
        while True:
            shown = await self.browser.evaluate("window.__firstWait")
            if shown is not None:
                return shown
            if self.browser.problems:
                raise chrome.Failure("%s: the page reports errors: %r" % (url, self.browser.problems))
            if time.monotonic() > deadline:
                raise chrome.Failure("%s showed no first page within %d s" % (url, PAINT_TIMEOUT))
            await asyncio.sleep(0.01)


def gzipped_size(path):
    return len(gzip.compress(path.read_bytes(), compresslevel=9, mtime=0))


async def measure(browser, site_base, bare_base, site, rounds):
    await browser.call("Network.enable")
    await browser.call("Network.setCacheDisabled", cacheDisabled=True)
    await browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH_STATE)
    visit = Visit(browser)
    figures = {}

    # Download, from what the pages fetched on their first visit.
    seen = set()
    further = []
    for program in PROGRAMS:
        await visit.open(site_base + program + ".html")
        # What the site holds; a browser also asks for a favicon.ico, which it has not.
        names = sorted(name for name in {urllib.parse.urlparse(url).path.lstrip("/") for url in visit.fetched
                                         if url.startswith(site_base)} if (site / name).is_file())
        # A page that fetched less than its page, a script and its
        # WebAssembly (served from somewhere else, or not at all) was not
        # measured: its sum would be too small.
        if (program + ".html" not in names or not any(name.endswith(".js") for name in names)
                or not any(name.endswith(".wasm") for name in names)):
            raise chrome.Failure("%s.html fetched only %s from the site: no measure of its download"
                                 % (program, ", ".join(names) or "nothing"))
        page_bytes = sum(gzipped_size(site / name) for name in names)
        new_bytes = sum(gzipped_size(site / name) for name in names if name not in seen)
        figures["download_%s_kb" % program] = page_bytes / 1000
        if seen:
            further.append(new_bytes)
        seen.update(names)
        figures["files_%s" % program] = ",".join(names)
    figures["download_first_kb"] = max(figures["download_%s_kb" % p] for p in PROGRAMS)
    figures["download_further_kb"] = max(further) / 1000

    # First paint, the bare page and each program's in turn, round after round.
    bare_ms, ratios = [], {p: [] for p in PROGRAMS}
    times = {p: [] for p in PROGRAMS}
    for _ in range(rounds):
        bare = await visit.open(bare_base + "bare_page.html")
        bare_ms.append(bare)
        for program in PROGRAMS:
            shown = await visit.open(site_base + program + ".html")
            times[program].append(shown)
            ratios[program].append(shown / bare)
    figures["bare_page_first_paint_ms"] = statistics.median(bare_ms)
    for program in PROGRAMS:
        figures["%s_first_paint_ms" % program] = statistics.median(times[program])
        figures["%s_first_paint_ratio" % program] = statistics.median(ratios[program])
    slowest = max(PROGRAMS, key=lambda p: figures["%s_first_paint_ratio" % p])
    figures["first_paint_ratio"] = figures["%s_first_paint_ratio" % slowest]
    figures["first_paint_slowest"] = slowest
    figures["first_paint_slowest_ms"] = figures["%s_first_paint_ms" % slowest]

    # The explorer on a phone, against the bare page of its canvas's size.
    await browser.call("Emulation.setDeviceMetricsOverride", width=PHONE[0], height=PHONE[1],
                       deviceScaleFactor=PHONE_RATIO, mobile=True)
    phone_ms, phone_bare_ms, phone_ratios = [], [], []
    for _ in range(rounds):
        shown = await visit.open(site_base + "triangulation_explorer.html")
        host = await browser.evaluate("Module.hostPage")
        canvas = await browser.evaluate("[document.getElementById('canvas').width, "
                                        "document.getElementById('canvas').height]")
        if not host or canvas != [host["width"], host["height"]] or host["width"] != PHONE[0] * PHONE_RATIO:
            raise chrome.Failure("the explorer's page on the phone has a canvas of %r, for %r" % (canvas, host))
        bare = await visit.open(bare_base + "bare_page.html?size=%dx%d" % tuple(canvas))
        bare_canvas = await browser.evaluate("[document.getElementById('canvas').width, "
                                             "document.getElementById('canvas').height]")
        if bare_canvas != canvas:
            raise chrome.Failure("the bare page's canvas is %r, not %r" % (bare_canvas, canvas))
        phone_ms.append(shown)
        phone_bare_ms.append(bare)
        phone_ratios.append(shown / bare)
    figures["phone_canvas"] = "%dx%d" % tuple(canvas)
    figures["phone_first_paint_ms"] = statistics.median(phone_ms)
    figures["phone_bare_first_paint_ms"] = statistics.median(phone_bare_ms)
    figures["phone_first_paint_ratio"] = statistics.median(phone_ratios)
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--bare", required=True, type=pathlib.Path)
    parser.add_argument("--rounds", type=int, default=7)
    arguments = parser.parse_args()
    for directory, wanted in ((arguments.site, "hexagon_steps.html"), (arguments.bare, "bare_page.html")):
        if not (directory / wanted).is_file():
            print("site_costs.py: %s has no %s (scripts/web.sh builds both)" % (directory, wanted), file=sys.stderr)
            return 1
    site_server, site_base = serve_site.serve_in_background(arguments.site)
    bare_server, bare_base = serve_site.serve_in_background(arguments.bare)
    figures = {}

    async def work(browser):
        figures.update(await measure(browser, site_base, bare_base, arguments.site, arguments.rounds))
    try:
        asyncio.run(chrome.with_chromium(work))
    except chrome.Failure as failure:
        print("site_costs.py: %s" % failure, file=sys.stderr)
        return 1
    finally:
        site_server.shutdown()
        bare_server.shutdown()
    for name, value in figures.items():
        print(name, "%.3f" % value if isinstance(value, float) else value)
    return 0


if __name__ == "__main__":
    sys.exit(main())
