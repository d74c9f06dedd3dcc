#!/usr/bin/python3
"""scripts/run.sh and scripts/build.sh as a user calls them.

- run.sh --help lists the programs; an unknown program is refused with that
  list and status 2;
- what follows the program's name reaches the program (flip_lattice --list
  prints the very text of the built program, with no window);
- run.sh page_export DIRECTORY creates a DIRECTORY that does not exist,
  relative to where run.sh was called, and writes the 20 pictures there;
- each build step says what it does on stderr, and a failing step names
  its log and shows its end;
- serve_site.py --host 0.0.0.0 serves the site to the network and warns in
  one line that it does; on 127.0.0.1 it does not warn.

Usage: run_script_test.py --root SOURCE --build BUILD_DIR
"""
import argparse
import os
import re
import time
import urllib.request
import pathlib
import subprocess
import sys
import tempfile

PROGRAMS = ["triangulation_explorer", "bracket_console", "hexagon_steps", "octagon_atlas", "flip_lattice", "page_export"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(command, cwd, env=None):
    # The tests' own display would let a window open: these runs need none.
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment.update(env or {})
    return subprocess.run(command, cwd=cwd, env=environment, capture_output=True, text=True, timeout=600,
                          stdin=subprocess.DEVNULL)


def check_served(root, host, warned):
    with tempfile.TemporaryDirectory(prefix="serve-test-") as site:
        pathlib.Path(site, "index.html").write_text("the site")
        server = subprocess.Popen(["/usr/bin/python3", str(root / "scripts" / "serve_site.py"), site, "0",
                                   "--host", host], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            line = server.stdout.readline()  # the address, once it listens
            port = re.search(r":(\d+)/", line)
            check(port is not None, "serve_site.py --host %s printed %r" % (host, line))
            if port is None:
                return
            deadline = time.monotonic() + 10
            body = None
            while body is None and time.monotonic() < deadline:
                try:
                    with urllib.request.urlopen("http://127.0.0.1:%s/index.html" % port.group(1), timeout=5) as reply:
                        body = reply.read().decode()
                except OSError:
                    time.sleep(0.05)
            check(body == "the site", "serve_site.py --host %s served %r" % (host, body))
        finally:
            server.terminate()
            _, errors = server.communicate(timeout=10)
        warnings = [l for l in errors.splitlines() if "warning" in l]
        if warned:
            check(len(warnings) == 1 and "0.0.0.0" in warnings[0] and "network" in warnings[0],
                  "serve_site.py --host %s warned %r" % (host, warnings))
        else:
            check(warnings == [], "serve_site.py on %s warned %r" % (host, warnings))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", type=pathlib.Path, required=True)
    parser.add_argument("--build", type=pathlib.Path, required=True)
    arguments = parser.parse_args()
    run_sh = str(arguments.root / "scripts" / "run.sh")
    build_env = {"BUILD_DIR": str(arguments.build)}

    shown = run([run_sh, "--help"], cwd="/")
    check(shown.returncode == 0, "run.sh --help: status %d, %s" % (shown.returncode, shown.stderr))
    for program in PROGRAMS:
        check(program in shown.stdout, "run.sh --help does not name %s: %r" % (program, shown.stdout))

    refused = run([run_sh, "no_such_program"], cwd="/")
    check(refused.returncode == 2, "run.sh no_such_program: status %d" % refused.returncode)
    check("unknown program 'no_such_program'" in refused.stderr and "flip_lattice" in refused.stderr,
          "run.sh no_such_program says %r" % refused.stderr)

    listed = run([run_sh, "flip_lattice", "--list"], cwd="/", env=build_env)
    direct = run([str(arguments.build / "bin" / "flip_lattice"), "--list"], cwd="/")
    check(listed.returncode == 0 and direct.returncode == 0,
          "flip_lattice --list: status %d through run.sh, %d direct; %s" % (listed.returncode, direct.returncode,
                                                                          listed.stderr[-500:]))
    check(listed.stdout == direct.stdout and direct.stdout.startswith("flips of 5 factors"),
          "run.sh flip_lattice --list printed %r, not the program's list" % listed.stdout[:200])
    check("build: building" in listed.stderr, "run.sh says nothing of its build step: %r" % listed.stderr)

    version = run([run_sh, "hexagon_steps", "--version"], cwd="/", env=build_env)
    check(version.returncode == 0 and version.stdout.startswith("hexagon_steps (bracketings) "),
          "run.sh hexagon_steps --version printed %r" % version.stdout)

    with tempfile.TemporaryDirectory(prefix="run-script-test-") as caller:
        exported = run([run_sh, "page_export", "pages/new"], cwd=caller, env=build_env)
        pictures = sorted(p.name for p in (pathlib.Path(caller) / "pages" / "new").glob("*.png"))
        check(exported.returncode == 0, "run.sh page_export pages/new: status %d, %s" % (exported.returncode,
                                                                                      exported.stderr[-500:]))
        check(len(pictures) == 20, "run.sh page_export pages/new wrote %d pictures there" % len(pictures))
        # Options with values pass through; the folder is still the caller's.
        vector = run([run_sh, "page_export", "--format", "svg", "vector"], cwd=caller, env=build_env)
        drawings = list((pathlib.Path(caller) / "vector").glob("*.svg"))
        check(vector.returncode == 0 and len(drawings) == 20,
              "run.sh page_export --format svg vector: status %d, %d drawings; %s" %
              (vector.returncode, len(drawings), vector.stderr[-300:]))
        figure = run([run_sh, "page_export", "--figure", "(x((xx)(xx)))", "one.svg", "--format", "svg"],
                     cwd=caller, env=build_env)
        check(figure.returncode == 0 and (pathlib.Path(caller) / "one.svg").is_file(),
              "run.sh page_export --figure ... one.svg: status %d; %s" % (figure.returncode, figure.stderr[-300:]))
        # A script of the explorer is a value, not the folder.
        script = run([run_sh, "page_export", "--explorer", "right plus", "explored"], cwd=caller, env=build_env)
        pages = sorted(p.name for p in (pathlib.Path(caller) / "explored").glob("*.png"))
        check(script.returncode == 0 and len(pages) == 3,
              "run.sh page_export --explorer \"right plus\" explored: status %d, %d pictures; %s" %
              (script.returncode, len(pages), script.stderr[-300:]))
        family = run([run_sh, "page_export", "--figure", "UUDD", "--from", "dyck_path", "--family", "binary-tree",
                      "tree.svg", "--format", "svg"], cwd=caller, env=build_env)
        check(family.returncode == 0 and (pathlib.Path(caller) / "tree.svg").is_file(),
              "run.sh page_export --figure UUDD --from ... --family ... tree.svg: status %d; %s" %
              (family.returncode, family.stderr[-300:]))

        # A configure step that cannot succeed: the message names the log,
        # and the log holds CMake's own words.
        broken = pathlib.Path(caller) / "broken-build"
        failed = run([str(arguments.root / "scripts" / "build.sh"), "-DCMAKE_CXX_COMPILER=/nonexistent/c++"],
                     cwd=caller, env={"BUILD_DIR": str(broken)})
        log = broken / "build.log"
        check(failed.returncode != 0, "build.sh with no compiler succeeded")
        check(("its log, %s" % log) in failed.stderr, "build.sh failing does not name its log: %r" % failed.stderr)
        check(log.is_file() and "nonexistent" in log.read_text(), "the build log lacks CMake's complaint")
        check(failed.stderr.startswith("build: configuring"), "build.sh does not say what it starts: %r" %
              failed.stderr[:200])

    check_served(arguments.root, "0.0.0.0", True)
    check_served(arguments.root, "127.0.0.1", False)

    for failure in failures:
        print("FAILED: " + failure, file=sys.stderr)
    if not failures:
        print("run.sh and build.sh: arguments, folders and progress lines as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
