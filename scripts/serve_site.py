#!/usr/bin/python3
"""Serves a folder as a static site on 127.0.0.1, or on ADDRESS.

Usage: serve_site.py DIRECTORY [PORT] [--host ADDRESS]

Without PORT it takes 8000, or a free port when 8000 is taken, and prints
the address. With --host (0.0.0.0 for every network of this machine) it
warns that the site is then open to that network. The browser tests import
serve_in_background from here.
"""
import argparse
import errno
import functools
import http.server
import io
import ipaddress
import os
import socket
import sys
import threading
import time
from http import HTTPStatus

try:
    import resource
except ImportError:  # not a POSIX system: no limit to ask for
    resource = None

LOCALHOST = "127.0.0.1"
DEFAULT_PORT = 8000

# A connection has this long to send a whole request head, counted from its
# opening or from the end of the reply before. One that sends nothing, or a
# byte at a time, then gives its thread and descriptor back; a browser opens
# another when it wants one.
REQUEST_SECONDS = 5.0
# One write of a reply (a file goes out 64 KB at a time) to a reader that
# has stopped reading.
WRITE_SECONDS = 30.0
# Each connection has a thread; beyond this many the oldest one waiting for
# a request is closed to make room.
MOST_CONNECTIONS = 128
# Descriptors the process holds besides its connections': the standard
# streams, the listening socket, the selector, what Python opens itself.
SPARE_DESCRIPTORS = 16
# How long the accepting loop waits for a connection to close before it
# looks again, when it has no room or no descriptor for the next one.
ROOM_WAIT_SECONDS = 0.25
# accept()'s ways of saying that the process or the system has no descriptor
# or memory left: the connection stays queued, and the listening socket
# stays readable, so that trying again at once would spin.
RUN_OUT = {errno.EMFILE, errno.ENFILE, errno.ENOBUFS, errno.ENOMEM}

WAITING, REPLYING, CLOSING = "waiting", "replying", "closing"


def connection_limit():
    """As many connections as there are descriptors for: each one's socket and the file it sends."""
    if resource is None:
        return MOST_CONNECTIONS
    soft, _ = resource.getrlimit(resource.RLIMIT_NOFILE)
    if soft == resource.RLIM_INFINITY:
        return MOST_CONNECTIONS
    return max(1, min(MOST_CONNECTIONS, (soft - SPARE_DESCRIPTORS) // 2))


class HeadReader(io.RawIOBase):
    """A connection's bytes, each wait for them cut to what is left of the time for the request head."""

    def __init__(self, connection):
        super().__init__()
        self.connection = connection
        self.deadline = None  # None while a reply is being written

    def readable(self):
        return True

    def readinto(self, buffer):
        if self.deadline is not None:
            left = self.deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no whole request head in %g s" % REQUEST_SECONDS)
            self.connection.settimeout(left)
        return self.connection.recv_into(buffer)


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
    timeout = REQUEST_SECONDS

    def setup(self):
        super().setup()
        # The socket closes for real only once every file made of it is
        # closed: the one replaced here too.
        self.rfile.close()
        self.head_reader = HeadReader(self.connection)
        self.rfile = io.BufferedReader(self.head_reader)

    def handle_one_request(self):
        self.server.await_request(self.connection)
        self.head_reader.deadline = time.monotonic() + REQUEST_SECONDS
        super().handle_one_request()

    def parse_request(self):
        complete = super().parse_request()
        self.head_reader.deadline = None
        self.connection.settimeout(WRITE_SECONDS)
        # Closed to make room while its head came in: what was read may be
        # half a request.
        if not self.server.begin_reply(self.connection):
            self.close_connection = True
            return False
        return complete

    def send_head(self):
        try:
            return super().send_head()
        except ValueError:
            # A NUL or a lone surrogate in the path, which no file name can
            # hold: open() raises rather than failing with an OSError. Nothing
            # has been sent yet.
            self.send_error(HTTPStatus.BAD_REQUEST, "No file can have this name")
            return None

    def end_headers(self):
        # A rebuilt program must reach the page at the next reload.
        self.send_header("Cache-Control", "no-cache")
        for name, value in self.extra_headers:
            self.send_header(name, value)
        super().end_headers()


class QuietSiteHandler(SiteHandler):
    def log_message(self, format, *args):
        pass


class SiteServer(http.server.ThreadingHTTPServer):
    """A thread per connection, as many connections as there are descriptors for."""

    # Python's 5 dropped the connections a burst opened beyond it, and each
    # came back only after a retransmission a second or more later.
    request_queue_size = socket.SOMAXCONN

    def __init__(self, *arguments, **keywords):
        self.most_connections = connection_limit()
        # Each open connection's state, the one that began waiting longest ago first.
        self.connections = {}
        self.changed = threading.Condition()
        super().__init__(*arguments, **keywords)

    def get_request(self):
        with self.changed:
            if len(self.connections) >= self.most_connections:
                self.close_oldest_waiting()
                self.changed.wait(ROOM_WAIT_SECONDS)
                if len(self.connections) >= self.most_connections:
                    # serve_forever takes an OSError here as no connection,
                    # and comes back while the next one waits in the queue.
                    raise OSError(errno.EAGAIN, "every connection is busy")
        try:
            connection, address = super().get_request()
        except OSError as error:
            if error.errno in RUN_OUT:
                with self.changed:
                    self.close_oldest_waiting()
                    self.changed.wait(ROOM_WAIT_SECONDS)
            raise
        with self.changed:
            self.connections[connection] = WAITING
        return connection, address

    def close_oldest_waiting(self):
        """With the lock held. A connection between requests may be closed at any time over HTTP/1.1."""
        for connection, state in self.connections.items():
            if state == WAITING:
                self.connections[connection] = CLOSING
                try:
                    # Its thread, blocked reading, then reads the end.
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
                return

    def await_request(self, connection):
        with self.changed:
            if self.connections.get(connection) == REPLYING:
                del self.connections[connection]
                self.connections[connection] = WAITING

    def begin_reply(self, connection):
        """False when the connection was closed to make room meanwhile."""
        with self.changed:
            if self.connections.get(connection) != WAITING:
                return False
            self.connections[connection] = REPLYING
            return True

    def close_request(self, request):
        super().close_request(request)
        with self.changed:
            self.connections.pop(request, None)
            self.changed.notify_all()

    def handle_error(self, request, client_address):
        # A client that went away or stopped reading: nothing to report.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)


class IPv6Server(SiteServer):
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
    server_class = IPv6Server if ":" in host else SiteServer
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
