#!/usr/bin/env python3
"""The layers stay layers: what each folder's sources may include of ours.

The core includes only itself; the kit (raster/) nothing of the core or the
figures; the figure layer the core and the kit; a program folder no header
of another program folder, but page_export, which exports the other
programs' pages, their pages' headers. A header is found by name in the
folders that hold our sources, as the build's include paths find it.

Usage: layering_test.py --root SOURCE_DIR
"""
import argparse
import pathlib
import re
import sys

PROGRAMS = ["bracket_console", "hexagon_steps", "octagon_atlas", "flip_lattice", "triangulation_explorer",
            "page_export", "windowed_programs"]
# What each layer may include beyond itself. The core, the kit and the figure
# layer may include the program support; nothing includes a program but
# page_export its pages and windowed_programs the programs' entries.
ALLOWED = {
    "bracket_core": set(),
    "raster": {"program_support"},
    "figures": {"bracket_core", "raster", "program_support"},
}
PAGES_HEADERS = {"step_pages.h", "atlas_pages.h", "lattice_pages.h", "explorer_pages.h"}
PROGRAM_ENTRIES = re.compile(r"^[a-z_]+_program\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE = {".cpp", ".h"}


def owners(root):
    """Header name -> the top folder that holds it."""
    found = {}
    for path in root.rglob("*.h"):
        parts = path.relative_to(root).parts
        if parts[0] in ("tests", "benchmarks") or parts[0].startswith("build"):
            continue
        found.setdefault(path.name, set()).add(parts[0])
    return found


def faults(root):
    headers = owners(root)
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE:
            continue
        parts = path.relative_to(root).parts
        folder = parts[0]
        if len(parts) < 2 or folder in ("tests", "benchmarks") or folder.startswith("build"):
            continue
        for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            name = pathlib.PurePosixPath(name).name
            for owner in headers.get(name, set()) - {folder}:
                where = f"{path.relative_to(root)} includes {name} of {owner}/"
                if owner in PROGRAMS:
                    allowed = (folder == "page_export" and name in PAGES_HEADERS) or (
                        folder == "windowed_programs" and PROGRAM_ENTRIES.match(name))
                    if not allowed:
                        problems.append(where)
                elif folder in ALLOWED and owner not in ALLOWED[folder]:
                    problems.append(where)
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, type=pathlib.Path)
    root = parser.parse_args().root.resolve()
    problems = faults(root)
    for problem in problems:
        print(problem)
    if not owners(root).get("figure.h"):
        print("no figures/figure.h under", root)
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
