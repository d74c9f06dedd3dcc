#!/usr/bin/python3
"""scripts/serve_site.py against clients that hold it or send what it cannot read.

Each case starts the real server as scripts/web.sh does and talks to it over
sockets:

- with 60 descriptors, 61 connections that send nothing do not stop it
  answering, and it does not spin meanwhile; a hundred requests in turn
  leave no descriptor behind;
- 200 connections opened one after another are all taken at once, not one
  thread each, and the last is answered;
- a connection that sends nothing, or a request head a byte at a time, is
  closed after a while; one that asks in time is answered, again and again
  on the same connection;
- a request whose path no file name can hold is answered 400, without a
  traceback;
- the files go out with the types and headers the browser tests rely on.

Usage: serve_site_test.py --root SOURCE
"""
import argparse
import http.client
import os
import pathlib
import re
import resource
import select
import socket
import subprocess
import sys
import tempfile
import time

failures = []

# Generous: a machine several times slower than this one must pass.
ANSWER_SECONDS = 20.0
# The server closes a connection that has not sent a whole request head in
# five seconds; it must be gone well before this.
CLOSED_SECONDS = 40.0


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


class Server:
    """serve_site.py on a free port of 127.0.0.1, over SITE."""

    def __init__(self, root, site, descriptors=None):
        def limit():
            if descriptors is not None:
                resource.setrlimit(resource.RLIMIT_NOFILE, (descriptors, descriptors))

        self.process = subprocess.Popen(["/usr/bin/python3", str(root / "scripts" / "serve_site.py"), str(site), "0"],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        preexec_fn=limit)
        line = self.process.stdout.readline()
        found = re.search(r":(\d+)/", line)
        if found is None:
            self.process.kill()
            raise RuntimeError("serve_site.py printed %r" % line)
        self.port = int(found.group(1))
        self.log = ""

    def connect(self):
        return socket.create_connection(("127.0.0.1", self.port), timeout=ANSWER_SECONDS)

    def cpu_seconds(self):
        fields = pathlib.Path("/proc/%d/stat" % self.process.pid).read_text().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def threads(self):
        status = pathlib.Path("/proc/%d/status" % self.process.pid).read_text()
        return int(re.search(r"^Threads:\s*(\d+)", status, re.M).group(1))

    def stop(self):
        self.process.terminate()
        try:
            _, self.log = self.process.communicate(timeout=ANSWER_SECONDS)
        except subprocess.TimeoutExpired:
            self.process.kill()
            _, self.log = self.process.communicate()
        return self.log


def get(server, path, connection=None):
    """(status, headers, body) of GET PATH, on CONNECTION when given (kept open)."""
    own = connection is None
    if own:
        connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=ANSWER_SECONDS)
    try:
        connection.request("GET", path)
        reply = connection.getresponse()
        return reply.status, {k.lower(): v for k, v in reply.getheaders()}, reply.read()
    finally:
        if own:
            connection.close()


def closed_by_server(sock, deadline, trickle=b""):
    """Waits for the server to close SOCK; sends TRICKLE a byte a half second meanwhile."""
    sent = 0
    while time.monotonic() < deadline:
        readable, _, _ = select.select([sock], [], [], 0.5)
        if readable:
            try:
                if sock.recv(4096) == b"":
                    return True
            except (ConnectionResetError, socket.timeout):
                return True
        elif sent < len(trickle):
            try:
                sock.sendall(trickle[sent:sent + 1])
            except OSError:
                return True
            sent += 1
    return False


def check_few_descriptors(root, site):
    server = Server(root, site, descriptors=60)
    held = []
    try:
        for _ in range(61):
            held.append(server.connect())
        # Held: the server must wait for them, not spin.
        wall_start, cpu_start = time.monotonic(), server.cpu_seconds()
        while time.monotonic() - wall_start < 1.0:
            select.select([], [], [], 1.0 - (time.monotonic() - wall_start))
        used = server.cpu_seconds() - cpu_start
        wall = time.monotonic() - wall_start
        check(used < 0.2 * wall, "with 61 idle connections held the server used %.2f s of processor in %.2f s" %
              (used, wall))
        status, _, body = get(server, "/index.html")
        check(status == 200 and body == b"the site",
              "with 60 descriptors and 61 idle connections: %s %r" % (status, body[:40]))
        # Each connection gives its descriptor back: more than 60 in turn.
        answered = sum(get(server, "/index.html")[0] == 200 for _ in range(100))
        check(answered == 100, "with 60 descriptors %d of 100 requests in turn were answered" % answered)
    finally:
        for sock in held:
            sock.close()
        log = server.stop()
    check("Traceback" not in log, "with 60 descriptors the log has a traceback:\n%s" % log[-2000:])


def check_many_connections(root, site):
    server = Server(root, site)
    held = []
    try:
        start = time.monotonic()
        for _ in range(200):
            held.append(server.connect())
        took = time.monotonic() - start
        check(took < 5.0, "opening 200 connections one after another took %.1f s" % took)
        held[-1].sendall(b"GET /index.html HTTP/1.1\r\nHost: here\r\nConnection: close\r\n\r\n")
        reply = b""
        deadline = time.monotonic() + ANSWER_SECONDS
        while time.monotonic() < deadline and b"the site" not in reply:
            readable, _, _ = select.select([held[-1]], [], [], 0.5)
            if readable:
                chunk = held[-1].recv(4096)
                if not chunk:
                    break
                reply += chunk
        check(reply.startswith(b"HTTP/1.1 200") and b"the site" in reply,
              "the last of 200 connections was answered %r" % reply[:60])
        threads = server.threads()
        check(threads <= 140, "200 idle connections hold %d threads of the server" % threads)
    finally:
        for sock in held:
            sock.close()
        server.stop()


def check_idle_and_slow(root, site):
    server = Server(root, site)
    try:
        idle = server.connect()
        slow = server.connect()
        start = time.monotonic()
        deadline = start + CLOSED_SECONDS
        # Meanwhile an honest client is answered, on one connection.
        kept = http.client.HTTPConnection("127.0.0.1", server.port, timeout=ANSWER_SECONDS)
        answers = [get(server, "/index.html", kept)[0] for _ in range(3)]
        check(answers == [200, 200, 200], "three requests on one kept connection: %r" % answers)
        kept.close()
        check(closed_by_server(idle, deadline), "a connection that sent nothing was not closed in %d s" %
              CLOSED_SECONDS)
        trickle = b"GET /index.html HTTP/1.1\r\nHost: here\r\n" + b"X-Slow: " + b"a" * 200 + b"\r\n\r\n"
        check(closed_by_server(slow, deadline, trickle), "a request head sent a byte at a time was not cut off in "
              "%d s" % CLOSED_SECONDS)
        idle.close()
        slow.close()
    finally:
        log = server.stop()
    check("Traceback" not in log, "the timeouts left a traceback:\n%s" % log[-2000:])


def check_unreadable_paths(root, site):
    server = Server(root, site)
    try:
        # A NUL, a lone surrogate, both deep in a path: no file can be named so.
        for path in ["/%00", "/index.html%00.png", "/a/%00/b", "/%ed%a0%80", "/%ED%A0%80/index.html"]:
            try:
                status = get(server, path)[0]
            except (http.client.HTTPException, OSError) as error:
                status = repr(error)
            check(status == 400, "GET %s answered %s" % (path, status))
        status, _, body = get(server, "/index.html")
        check(status == 200 and body == b"the site", "after the bad paths GET /index.html: %s %r" % (status, body))
    finally:
        log = server.stop()
    check("Traceback" not in log, "the bad paths left a traceback:\n%s" % log[-2000:])
    check(log.count(" 400 ") >= 5, "the bad paths are not logged as 400:\n%s" % log[-2000:])


def check_types(root, site):
    server = Server(root, site)
    try:
        for path, kind in [("/index.html", "text/html"), ("/module.wasm", "application/wasm"),
                           ("/page.js", "text/javascript")]:
            status, headers, _ = get(server, path)
            check(status == 200 and headers.get("content-type") == kind and
                  headers.get("cache-control") == "no-cache",
                  "GET %s: %s %r" % (path, status, headers))
    finally:
        server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", type=pathlib.Path, required=True)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="serve-site-test-") as site:
        pathlib.Path(site, "index.html").write_text("the site")
        pathlib.Path(site, "module.wasm").write_bytes(b"\0asm\1\0\0\0")
        pathlib.Path(site, "page.js").write_text("'use strict';")
        for case in (check_types, check_unreadable_paths, check_few_descriptors, check_many_connections,
                     check_idle_and_slow):
            try:
                case(arguments.root, site)
            except (OSError, RuntimeError) as error:
                failures.append("%s: %s" % (case.__name__, error))
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
