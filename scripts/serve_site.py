#!/usr/bin/python3
"""Serves a folder as a static site on 127.0.0.1.

Usage: serve_site.py DIRECTORY [PORT]

Without PORT it takes 8000, or a free port when 8000 is taken, and prints
the address. The browser tests import serve_in_background from here.
"""
import functools
import http.server
import os
import sys
import threading

LOCALHOST = "127.0.0.1"
DEFAULT_PORT = 8000


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile a .wasm file while it downloads only when it comes as
    # application/wasm; older tables of types do not know it.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    extra_headers = ()

    def end_headers(self):
        # A rebuilt program must reach the page at the next reload.
        self.send_header("Cache-Control", "no-cache")
        for name, value in self.extra_headers:
            self.send_header(name, value)
        super().end_headers()


class QuietSiteHandler(SiteHandler):
    def log_message(self, format, *args):
        pass


def make_server(directory, port, quiet=False, headers=()):
    """headers: (name, value) pairs sent with every reply, as a host may add them."""
    base = QuietSiteHandler if quiet else SiteHandler
    handler_class = type("Handler", (base,), {"extra_headers": tuple(headers)}) if headers else base
    handler = functools.partial(handler_class, directory=str(directory))
    return http.server.ThreadingHTTPServer((LOCALHOST, port), handler)


def serve_in_background(directory, headers=()):
    """Starts a quiet server on a free port; returns (server, base address)."""
    server = make_server(directory, 0, quiet=True, headers=headers)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://%s:%d/" % (LOCALHOST, server.server_address[1])


def fail(message):
    sys.exit("serve_site.py: " + message)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    directory = sys.argv[1]
    if not os.path.isdir(directory):
        fail("%s is not a folder (build the site first, with scripts/web.sh)" % directory)
    try:
        if len(sys.argv) == 3:
            if not sys.argv[2].isdigit() or not 0 < int(sys.argv[2]) < 65536:
                fail("the port must be a number from 1 to 65535, not %r" % sys.argv[2])
            port = int(sys.argv[2])
            try:
                server = make_server(directory, port)
            except OSError as error:
                fail("cannot serve on port %d: %s" % (port, error.strerror or error))
        else:
            try:
                server = make_server(directory, DEFAULT_PORT)
            except OSError:
                server = make_server(directory, 0)
    except OSError as error:
        fail("cannot serve: %s" % (error.strerror or error))
    print("Serving %s at http://%s:%d/ (Ctrl-C stops it)" % (directory, LOCALHOST, server.server_address[1]),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
