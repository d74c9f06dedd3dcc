#!/usr/bin/python3
"""catalan_families' page in a real headless Chromium, used as a person uses
it: the listing of a size and the conversion of one value, each asked for
through the page's forms (typed into and submitted) or by the page's
address, must show what the native program writes; a value it refuses shows
the native message, and a size beyond the page's is refused in words.

Usage: browser_families_test.py --site SITE --program-dir BIN [--version V]
"""
import argparse
import asyncio
import pathlib
import subprocess
import sys
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import browser_pages_test as pages  # noqa: E402
import serve_site  # noqa: E402  (on the path that browser_pages_test sets)

PROGRAM = "catalan_families"


def native(program_dir, arguments):
    run = subprocess.run([str(program_dir / PROGRAM)] + arguments, capture_output=True, text=True, timeout=60)
    return run.returncode, run.stdout, run.stderr


async def settled(browser, expression, what):
    """The expression's value once the page answers: a form sent navigates
    the page, and a question asked meanwhile finds the old page gone."""
    deadline = asyncio.get_running_loop().time() + pages.START_TIMEOUT
    while True:
        try:
            return await browser.evaluate(expression)
        except pages.Failure:
            if asyncio.get_running_loop().time() > deadline:
                raise
            await asyncio.sleep(0.05)


async def ended(browser, what):
    deadline = asyncio.get_running_loop().time() + pages.START_TIMEOUT
    while True:
        state = await settled(browser, "({state: (document.body && document.body.dataset.state) || '', status:"
                                       " (document.getElementById('status') || {}).textContent || ''})", what)
        if state["state"] in ("ended", "failed"):
            return state
        if asyncio.get_running_loop().time() > deadline:
            raise pages.Failure("%s: not ended within %.0f s (state %r, status %r)" %
                                (what, pages.START_TIMEOUT, state["state"], state["status"]))
        await asyncio.sleep(0.05)


async def shown_output(browser):
    return await settled(browser, "document.getElementById('output').textContent", "the output")


async def check_run(browser, url, program_dir, arguments, what):
    await browser.call("Page.navigate", url=url)
    await check_shown(browser, program_dir, arguments, what)


async def check_shown(browser, program_dir, arguments, what):
    state = await ended(browser, what)
    status, out, err = native(program_dir, arguments)
    shown = await shown_output(browser)
    wanted = out + err
    if shown != wanted:
        raise pages.Failure("%s: the page shows %r..., the program writes %r..." % (what, shown[:200], wanted[:200]))
    if (state["state"] == "ended") != (status == 0):
        raise pages.Failure("%s: the page is %s, the program's status %d" % (what, state["state"], status))


async def submit(browser, form, fields):
    """Types each value into its field, as a person does, and presses the form's button."""
    for field, value in fields:
        await browser.evaluate("(() => { const f = document.getElementById(%r); f.focus(); f.select && f.select(); })()"
                               % field)
        if field == "family":
            await browser.evaluate("document.getElementById('family').value = %r" % value)
            continue
        await browser.call("Input.insertText", text=value)
    before = await browser.evaluate("location.href")
    x, y = await browser.centre_of("#%s button" % form)
    await browser.click(x, y)
    deadline = asyncio.get_running_loop().time() + pages.START_TIMEOUT
    while await settled(browser, "location.href", "the %s form sent" % form) == before:
        if asyncio.get_running_loop().time() > deadline:
            raise pages.Failure("the %s form did not open its page" % form)
        await asyncio.sleep(0.05)


async def drive(browser, base, program_dir):
    page = base + PROGRAM + ".html"
    await check_run(browser, page, program_dir, ["--factors", "4"], "the page as it opens")
    await check_run(browser, page + "?factors=6", program_dir, ["--factors", "6"], "six factors by address")
    await check_run(browser, page + "?" + urllib.parse.urlencode({"from": "plane_tree", "value": "(()(()))"}),
                    program_dir, ["--from", "plane_tree", "(()(()))"], "a plane tree by address")

    # The forms, filled in and submitted.
    await submit(browser, "listing", [("factors", "3")])
    await check_shown(browser, program_dir, ["--factors", "3"], "three factors from the form")
    await submit(browser, "conversion", [("family", "dyck_path"), ("value", "UUDUDD")])
    await check_shown(browser, program_dir, ["--from", "dyck_path", "UUDUDD"], "a Dyck path from the form")
    await submit(browser, "conversion", [("family", "dyck_path"), ("value", "UDDU")])
    await check_shown(browser, program_dir, ["--from", "dyck_path", "UDDU"], "a path below its start from the form")

    await browser.call("Page.navigate", url=page + "?factors=11")
    state = await ended(browser, "eleven factors")
    if state["state"] != "failed" or "up to 10 factors" not in state["status"]:
        raise pages.Failure("eleven factors: the page says %r (%s)" % (state["status"], state["state"]))
    if browser.problems:
        raise pages.Failure("the page reported errors: %r" % browser.problems)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--program-dir", type=pathlib.Path, required=True)
    parser.add_argument("--version", help="the project's version, which the pages' footers must give")
    arguments = parser.parse_args()
    try:
        pages.site_files(arguments.site, PROGRAM, arguments.version)
        server, base = serve_site.serve_in_background(arguments.site)
        try:
            asyncio.run(pages.with_chromium(lambda browser: drive(browser, base, arguments.program_dir)))
        finally:
            server.shutdown()
    except pages.Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        return 1
    print("%s: the listing and the conversions as the native program writes them, from the forms and the address,"
          " and the refusals in words" % PROGRAM)
    return 0


if __name__ == "__main__":
    sys.exit(main())
