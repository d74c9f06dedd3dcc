#!/usr/bin/python3
"""Serves a folder as a static site on 127.0.0.1, or on ADDRESS.

Usage: serve_site.py DIRECTORY [PORT] [--host ADDRESS]

Without PORT it takes 8000, or a free port when 8000 is taken, and prints
the address. With --host (0.0.0.0 for every network of this machine) it
warns that the site is then open to that network. The browser tests import
serve_in_background from here.
"""
import argparse
import functools
import http.server
import ipaddress
import os
import socket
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

    # Connections kept open between requests, as any web server keeps them:
    # over HTTP/1.0 each of a page's files took a connection of its own.
    # Without Nagle's algorithm: a reply's headers and body go out in
    # separate writes, and on a connection that stays open the body waited
    # for the browser's delayed acknowledgement of the headers, 40 ms.
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def end_headers(self):
        # A rebuilt program must reach the page at the next reload.
        self.send_header("Cache-Control", "no-cache")
        for name, value in self.extra_headers:
            self.send_header(name, value)
        super().end_headers()


class QuietSiteHandler(SiteHandler):
    def log_message(self, format, *args):
        pass


class IPv6Server(http.server.ThreadingHTTPServer):
    address_family = socket.AF_INET6


def make_server(directory, port, quiet=False, host=LOCALHOST, headers=(), wasm_type=None):
    """headers: (name, value) pairs sent with every reply, as a host may add them;
    wasm_type: the Content-Type of .wasm files, for a host that sends another."""
    base = QuietSiteHandler if quiet else SiteHandler
    changes = {}
    if headers:
        changes["extra_headers"] = tuple(headers)
    if wasm_type:
        changes["extensions_map"] = {**base.extensions_map, ".wasm": wasm_type}
    handler_class = type("Handler", (base,), changes) if changes else base
    handler = functools.partial(handler_class, directory=str(directory))
    server_class = IPv6Server if ":" in host else http.server.ThreadingHTTPServer
    return server_class((host, port), handler)


def is_loopback(host):
    try:
        return ipaddress.ip_address(host).is_loopback
    except ValueError:
        return host == "localhost"


def shown_address(host, port):
    return "http://%s:%d/" % ("[%s]" % host if ":" in host else host, port)


def serve_in_background(directory, headers=(), wasm_type=None):
    """Starts a quiet server on a free port; returns (server, base address)."""
    server = make_server(directory, 0, quiet=True, headers=headers, wasm_type=wasm_type)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://%s:%d/" % (LOCALHOST, server.server_address[1])


def main():
    parser = argparse.ArgumentParser(description="Serves DIRECTORY as a static site.")
    parser.add_argument("directory")
    parser.add_argument("port", nargs="?", type=int)
    parser.add_argument("--host", default=LOCALHOST)
    arguments = parser.parse_args()
    if not os.path.isdir(arguments.directory):
        sys.exit("serve_site: %s is not a folder (build the site first, with scripts/web.sh)" % arguments.directory)
    # 0: any free port.
    if arguments.port is not None and not 0 <= arguments.port < 65536:
        sys.exit("serve_site: the port must be from 0 to 65535, not %d" % arguments.port)
    try:
        if arguments.port is not None:
            server = make_server(arguments.directory, arguments.port, host=arguments.host)
        else:
            try:
                server = make_server(arguments.directory, DEFAULT_PORT, host=arguments.host)
            except OSError:
                server = make_server(arguments.directory, 0, host=arguments.host)
    except OSError as error:
        sys.exit("serve_site: cannot listen on %s: %s" % (arguments.host, error.strerror or error))
    if not is_loopback(arguments.host):
        print("serve_site: warning: listening on %s, so anyone on that network can open the site" %
              arguments.host, file=sys.stderr, flush=True)
    print("Serving %s at %s (Ctrl-C stops it)" % (arguments.directory,
                                                  shown_address(arguments.host, server.server_address[1])),
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
