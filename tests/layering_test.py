#!/usr/bin/env python3
"""The layers stay layers: what each folder's sources may include of ours.

The core includes only itself; the kit (raster/) nothing of the core or the
figures; the figure layer the core and the kit; a program folder no header
of another program folder, but page_export, which exports the other
programs' pages, their pages' headers. A source in platform/ implements the
interface of one of those folders (platform/README.md) and is held to that
folder's rule; nothing else includes a header of platform/'s own. A header is
found by name in the folders that hold our sources, as the build's include
paths find it.

With --map, also holds docs/internals.md's source map to the files: each
file of ours is named under the heading of its folder.

Usage: layering_test.py --root SOURCE_DIR [--map]
"""
import argparse
import pathlib
import re
import subprocess
import sys

PROGRAMS = ["bracket_console", "catalan_families", "hexagon_steps", "octagon_atlas", "flip_lattice", "triangulation_explorer",
            "page_export", "windowed_programs"]
# What each layer may include beyond itself. The core, the kit and the figure
# layer may include the program support; nothing includes a program but
# page_export its pages and windowed_programs the programs' entries.
ALLOWED = {
    "bracket_core": set(),
    "raster": {"program_support"},
    "figures": {"bracket_core", "raster", "program_support"},
}
PLATFORM = "platform"
PAGES_HEADERS = {"step_pages.h", "atlas_pages.h", "lattice_pages.h", "explorer_pages.h"}
PROGRAM_ENTRIES = re.compile(r"^[a-z_]+_program\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE = {".cpp", ".h"}


def layer_sources(root):
    """Our sources (.cpp, .h) outside tests/, benchmarks/ and the build trees.
    The build trees are not walked at all: the suite writes and removes
    files in them while this runs beside it."""
    for folder in sorted(p for p in root.iterdir() if p.is_dir()):
        if folder.name in ("tests", "benchmarks") or folder.name.startswith(("build", ".")):
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix in SOURCE and "__pycache__" not in path.parts:
                yield path


def owners(root):
    """Header name -> the top folder that holds it."""
    found = {}
    for path in layer_sources(root):
        if path.suffix == ".h":
            found.setdefault(path.name, set()).add(path.relative_to(root).parts[0])
    return found


def forbidden(folder, name, owner):
    """Whether a source in `folder` may not include the header `name` of `owner`."""
    if owner == folder:
        return False
    if owner in PROGRAMS:
        return not ((folder == "page_export" and name in PAGES_HEADERS) or (
            folder == "windowed_programs" and PROGRAM_ENTRIES.match(name)))
    if owner == PLATFORM:
        return True
    return folder in ALLOWED and owner not in ALLOWED[folder]


def faults(root):
    headers = owners(root)
    problems = []
    for path in layer_sources(root):
        folder = path.relative_to(root).parts[0]
        included = [(pathlib.PurePosixPath(name).name, owner)
                    for name in INCLUDE.findall(path.read_text(encoding="utf-8"))
                    for owner in headers.get(pathlib.PurePosixPath(name).name, set())]
        if folder == PLATFORM:
            included = [(name, owner) for name, owner in included if owner != PLATFORM]
            layers = {owner for _, owner in included}
            # Its layer is the one of those it includes that may include the rest.
            if layers and not any(all(not forbidden(layer, name, owner) for name, owner in included)
                                  for layer in layers):
                problems.append(f"{path.relative_to(root)} includes headers of no one layer: "
                                + ", ".join(f"{name} of {owner}/" for name, owner in sorted(included)))
            continue
        for name, owner in included:
            if forbidden(folder, name, owner):
                problems.append(f"{path.relative_to(root)} includes {name} of {owner}/")
    return problems


# Not sources: the docs and the pictures they show, and the files at the top.
UNMAPPED_TOP = {"docs"}


def our_files(root):
    """The files of the clone, as git has them; without git, those on disk."""
    try:
        listed = subprocess.run(["git", "-C", str(root), "ls-files"], capture_output=True, text=True, check=True)
        paths = [pathlib.PurePosixPath(line) for line in listed.stdout.splitlines() if line]
    except (OSError, subprocess.CalledProcessError):
        paths = [pathlib.PurePosixPath(p.relative_to(root).as_posix()) for p in root.rglob("*") if p.is_file()
                 and not any(part.startswith((".git", "build")) or part == "__pycache__"
                             for part in p.relative_to(root).parts)]
    return [p for p in paths if len(p.parts) > 1 and p.parts[0] not in UNMAPPED_TOP]


def map_faults(root):
    """Files that the source map does not name under their folder's heading."""
    text = (root / "docs" / "internals.md").read_text(encoding="utf-8")
    if "## Source map" not in text:
        return ["docs/internals.md has no source map"]
    body = text.split("## Source map", 1)[1].split("\n## ", 1)[0]
    sections = {}  # folder -> the text under each heading that names it
    for chunk in body.split("\n### ")[1:]:
        heading, _, under = chunk.partition("\n")
        for folder in re.findall(r"`([^`]+)/`", heading):
            sections[folder] = sections.get(folder, "") + under
    problems = []
    for path in our_files(root):
        folders = [f for f in sections if path.as_posix().startswith(f + "/")]
        if not folders:
            problems.append(f"{path}: no heading of its folder in the source map")
            continue
        folder = max(folders, key=len)
        inside = path.as_posix()[len(folder) + 1:]
        names = set(re.findall(r"`([^`]+)`", sections[folder]))
        if inside not in names and path.name not in names and path.as_posix() not in names:
            problems.append(f"{path}: not named under `{folder}/` in docs/internals.md")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, type=pathlib.Path)
    parser.add_argument("--map", action="store_true")
    arguments = parser.parse_args()
    root = arguments.root.resolve()
    problems = faults(root)
    if arguments.map:
        problems += map_faults(root)
    for problem in problems:
        print(problem)
    if not owners(root).get("figure.h"):
        print("no figures/figure.h under", root)
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
