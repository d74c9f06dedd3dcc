#!/usr/bin/python3
"""The Windows zip as a student gets it: at most 700,000 bytes, and unpacked,
one folder named as the zip (with the project's version), holding the
programs' entries, each an .exe without a C runtime of its own that loads
the programs' one library bracketings.dll, which carries the version; SDL.dll,
times.ttf (Liberation Serif, byte for byte Debian's), README.txt, LICENSE.txt
and licenses/ with the licence of every third-party part and the full text of
every common licence those name, and nothing else.

Usage: windows_zip_test.py --zip FILE --version VERSION --license FILE
"""
import argparse
import pathlib
import re
import sys
import tempfile
import zipfile

PROGRAMS = ["triangulation_explorer.exe", "bracket_console.exe", "hexagon_steps.exe", "octagon_atlas.exe", "flip_lattice.exe", "page_export.exe",
            "catalan_families.exe"]
# Each licence file and a phrase that only the right text holds (Debian's
# machine-readable copyright files name the upstream project).
LICENCES = {
    "SDL-1.2.txt": "Upstream-Name: Simple DirectMedia Layer",
    "FreeType.txt": "License: FTL",
    "libpng.txt": "PNG Reference Library",
    "zlib.txt": "Jean-loup Gailly",
    "Liberation-fonts.txt": "SIL Open Font License",
    "MinGW-w64-runtime.txt": "MinGW-w64",
    "GCC-runtime.txt": "GCC RUNTIME LIBRARY EXCEPTION",
}
LIBERATION_SERIF = pathlib.Path("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf")
LIBRARY = "bracketings.dll"
MOST_BYTES = 700000

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", type=pathlib.Path, required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--license", type=pathlib.Path, required=True)
    arguments = parser.parse_args()
    name = "bracketings-%s-windows-x86_64" % arguments.version
    if arguments.zip.name != name + ".zip":
        print("FAILED: the zip is %s, not %s.zip" % (arguments.zip.name, name), file=sys.stderr)
        return 1
    size = arguments.zip.stat().st_size
    check(size <= MOST_BYTES, "the zip is %d bytes, over %d" % (size, MOST_BYTES))
    with tempfile.TemporaryDirectory(prefix="windows-zip-test-") as where:
        with zipfile.ZipFile(arguments.zip) as archive:
            archive.extractall(where)
        tops = sorted(p.name for p in pathlib.Path(where).iterdir())
        if tops != [name]:
            print("FAILED: the zip unpacks to %r, not to the one folder %s" % (tops, name), file=sys.stderr)
            return 1
        folder = pathlib.Path(where) / name
        files = sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file())

        expected = set(PROGRAMS + [LIBRARY, "SDL.dll", "times.ttf", "README.txt", "LICENSE.txt"] +
                       ["licenses/" + n for n in LICENCES])
        common = {f for f in files if f.startswith("licenses/common-licenses/")}
        missing = sorted(expected - set(files))
        extra = sorted(set(files) - expected - common)
        check(not missing, "missing from the folder: %s" % ", ".join(missing))
        check(not extra, "not meant to be in the folder: %s" % ", ".join(extra))

        for program in PROGRAMS + [LIBRARY, "SDL.dll"]:
            path = folder / program
            check(path.is_file() and path.read_bytes()[:2] == b"MZ", "%s is no Windows program" % program)
        for program in PROGRAMS:
            code = (folder / program).read_bytes() if (folder / program).is_file() else b""
            # An import names its library in ASCII; the entry names ours in UTF-16.
            check(b"msvcrt" not in code.lower(), "%s has a C runtime of its own" % program)
            check(LIBRARY.encode("utf-16-le") in code, "%s does not load %s" % (program, LIBRARY))
        # The version the programs print, as the build wrote it in.
        library = (folder / LIBRARY).read_bytes() if (folder / LIBRARY).is_file() else b""
        check(arguments.version.encode() in library, "%s does not carry version %s" % (LIBRARY, arguments.version))
        check((folder / "times.ttf").is_file() and
              (folder / "times.ttf").read_bytes() == LIBERATION_SERIF.read_bytes(),
              "times.ttf is not Debian's Liberation Serif")

        texts = {}
        for licence, phrase in LICENCES.items():
            path = folder / "licenses" / licence
            text = path.read_text(errors="replace") if path.is_file() else ""
            texts[licence] = text
            check(phrase.lower() in text.lower(), "licenses/%s lacks %r" % (licence, phrase))
        # A copyright file that names a common licence by its path on Debian
        # must have that text beside it: the path means nothing on Windows.
        named = set()
        for text in texts.values():
            named.update(re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+-]*[A-Za-z0-9+])", text))
        for licence in sorted(named):
            check("licenses/common-licenses/" + licence in common,
                  "licenses/common-licenses/%s, named by a copyright file, is missing" % licence)
        # Each text once: an alias (GPL for GPL-3) names the file that holds it.
        by_text = {}
        for licence in sorted(common):
            body = (folder / licence).read_bytes()
            check(body not in by_text, "%s holds the same text as %s" % (licence, by_text.get(body)))
            by_text.setdefault(body, licence)
            alias = re.fullmatch(rb"\S+ is (\S+): the same text, in the file \S+ beside this one\.\n", body)
            if alias:
                check("licenses/common-licenses/" + alias.group(1).decode() in common,
                      "%s points to %s, which is missing" % (licence, alias.group(1).decode()))
        check("licenses/common-licenses/LGPL-2.1" in common, "the full text of SDL's LGPL 2.1 is missing")
        if "licenses/common-licenses/LGPL-2.1" in common:
            check("GNU LESSER GENERAL PUBLIC LICENSE" in (folder / "licenses/common-licenses/LGPL-2.1").read_text(),
                  "licenses/common-licenses/LGPL-2.1 is not the LGPL")

        readme = (folder / "README.txt").read_bytes() if (folder / "README.txt").is_file() else b""
        check(readme.count(b"\n") > 20 and readme.count(b"\r\n") == readme.count(b"\n"),
              "README.txt is short or its lines do not end in CR LF")
        text = readme.decode(errors="replace")
        for needed in PROGRAMS + ["times.ttf", "Liberation Serif", "stdout.txt", "--help", "--list", "--version",
                                  arguments.version, "licenses", "-1", "-2"]:
            check(needed in text, "README.txt does not say %r" % needed)
        check("@" not in text, "README.txt keeps a placeholder")

        licence = (folder / "LICENSE.txt").read_bytes() if (folder / "LICENSE.txt").is_file() else b""
        check(licence.replace(b"\r\n", b"\n") == arguments.license.read_bytes() and b"MIT License" in licence,
              "LICENSE.txt is not the project's MIT licence")

    for failure in failures:
        print("FAILED: " + failure, file=sys.stderr)
    if not failures:
        print("%s: %d bytes, %d files, every one expected, %d licence texts" % (arguments.zip.name, size, len(files),
                                                                               len(LICENCES) + len(common)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
