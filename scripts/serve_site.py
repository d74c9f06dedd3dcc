#!/usr/bin/python3
"""Serves a folder as a static site on 127.0.0.1.

Usage: serve_site.py DIRECTORY [PORT]

Without PORT it takes 8000, or a free port when 8000 is taken, and prints
the address. The browser tests import serve_in_background from here.
"""
import functools
import http.server
import sys
import threading

LOCALHOST = "127.0.0.1"
DEFAULT_PORT = 8000


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile a .wasm file while it downloads only when it comes as
    # application/wasm; older tables of types do not know it.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def end_headers(self):
        # A rebuilt program must reach the page at the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class QuietSiteHandler(SiteHandler):
    def log_message(self, format, *args):
        pass


def make_server(directory, port, quiet=False):
    handler = functools.partial(QuietSiteHandler if quiet else SiteHandler, directory=str(directory))
    return http.server.ThreadingHTTPServer((LOCALHOST, port), handler)


def serve_in_background(directory):
    """Starts a quiet server on a free port; returns (server, base address)."""
    server = make_server(directory, 0, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://%s:%d/" % (LOCALHOST, server.server_address[1])


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    directory = sys.argv[1]
    if len(sys.argv) == 3:
        server = make_server(directory, int(sys.argv[2]))
    else:
        try:
            server = make_server(directory, DEFAULT_PORT)
        except OSError:
            server = make_server(directory, 0)
    print("Serving %s at http://%s:%d/ (Ctrl-C stops it)" % (directory, LOCALHOST, server.server_address[1]),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
