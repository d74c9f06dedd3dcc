#!/usr/bin/env python3
"""The names that a page shares with its program's script stay the page's.

The windowed programs' script is closure-compiled, which renames every
property it sees written after a dot and keeps those written in quotes. Our
code that goes into a program's script, the EM_ASM and EM_JS blocks of the
browser's sources and the JavaScript libraries given to the link, reaches
the page's Module only by quoted names: a Module.onPageWait there would be a
name the page never set, and the page would wait for ever. Each quoted name
must also be one that the page's scripts or the browser tests use, so that a
misspelt one is caught here rather than by a page that never turns.

Usage: web_names_test.py --root SOURCE_DIR
"""
import argparse
import pathlib
import re
import sys

# Where our code for a program's script is: the browser's sources, which
# hold the EM_ASM and EM_JS blocks, and the JavaScript libraries.
SOURCES = ["platform/*_web.cpp", "windowed_programs/*_web.cpp", "benchmarks/web/*.cpp"]
LIBRARIES = ["platform/*.js"]
# Who else names Module's properties: the page's scripts and the tests that
# read them off the page.
USERS = ["web/*.js", "tests/browser_*.py"]

BLOCK_START = re.compile(r"\bEM_(?:ASM\w*|JS)\s*\(")
DOTTED = re.compile(r"\bModule\s*\.\s*([A-Za-z_$][\w$]*)")
QUOTED = re.compile(r"""\bModule\s*\[\s*(['"])([A-Za-z_$][\w$]*)\1\s*\]""")
LINE_COMMENT = re.compile(r"//[^\n]*")


def blocks_of(text):
    """Each EM_ASM or EM_JS block's text, with the line it starts on."""
    for start in BLOCK_START.finditer(text):
        depth, i = 0, start.end() - 1
        while i < len(text):
            if text[i] == "(":
                depth += 1
            elif text[i] == ")":
                depth -= 1
                if depth == 0:
                    break
            i += 1
        yield text.count("\n", 0, start.start()) + 1, text[start.start():i + 1]


def script_parts(root):
    """(file, first line, text) of every part of ours in a program's script."""
    parts = []
    for pattern in SOURCES:
        for path in sorted(root.glob(pattern)):
            for line, block in blocks_of(path.read_text()):
                parts.append((path.relative_to(root), line, block))
    for pattern in LIBRARIES:
        for path in sorted(root.glob(pattern)):
            parts.append((path.relative_to(root), 1, LINE_COMMENT.sub("", path.read_text())))
    return parts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", required=True, type=pathlib.Path)
    root = parser.parse_args().root.resolve()
    parts = script_parts(root)
    if not any(str(name).endswith(".cpp") for name, _, _ in parts):
        print("web_names_test.py: no EM_ASM or EM_JS block under %s: nothing was checked" % root, file=sys.stderr)
        return 1
    users = "\n".join(path.read_text() for pattern in USERS for path in sorted(root.glob(pattern)))
    faults = []
    quoted = 0
    for name, first_line, text in parts:
        for match in DOTTED.finditer(text):
            line = first_line + text.count("\n", 0, match.start())
            faults.append("%s:%d: Module.%s: the closure compiler renames it; write Module['%s']"
                          % (name, line, match.group(1), match.group(1)))
        for match in QUOTED.finditer(text):
            quoted += 1
            if not re.search(r"\b%s\b" % re.escape(match.group(2)), users):
                line = first_line + text.count("\n", 0, match.start())
                faults.append("%s:%d: Module['%s'] is named by no page script (web/) and no browser test"
                              % (name, line, match.group(2)))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print("%d parts of the programs' scripts, %d quoted names of Module, none written after a dot"
          % (len(parts), quoted))
    return 0


if __name__ == "__main__":
    sys.exit(main())
