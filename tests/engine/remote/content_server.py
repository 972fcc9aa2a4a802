#!/usr/bin/env python3
"""HTTP server for the remote content tests, on 127.0.0.1 and a free port.

Usage: content_server.py ROOT. Prints the port on the first line of stdout, then serves:
  /files/PATH      the file ROOT/PATH
  /status/CODE     an empty response with that status
  /truncate/PATH   announces the whole file but sends only half of it, then closes
  /stall/PATH      announces the whole file, sends half of it, then sends nothing more
  /trickle/PATH    announces the whole file and sends it one byte every 0.2 s
  /dribble/PATH    sends one more header line every 0.2 s, for ever
The query string is ignored.
"""
import os
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urlsplit

ROOT = os.path.realpath(sys.argv[1])


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def read(self, relative):
        path = os.path.realpath(os.path.join(ROOT, relative))
        if not path.startswith(ROOT + os.sep) or not os.path.isfile(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def send_body(self, code, body, announced=None):
        self.send_response(code)
        self.send_header("Content-Length", str(len(body) if announced is None else announced))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def do_GET(self):
        path = unquote(urlsplit(self.path).path)
        kind, _, rest = path.lstrip("/").partition("/")
        if kind == "status":
            self.send_body(int(rest), b"")
            return
        data = self.read(rest)
        if data is None:
            self.send_body(404, b"")
            return
        if kind == "files":
            self.send_body(200, data)
        elif kind == "truncate":
            self.send_body(200, data[: len(data) // 2], announced=len(data))
            self.close_connection = True
        elif kind == "trickle":
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            for byte in data:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.2)
        elif kind == "dribble":
            self.send_response(200)
            for n in range(10000):
                self.send_header("X-Dribble-%d" % n, "x")
                self.flush_headers()
                time.sleep(0.2)
        elif kind == "stall":
            self.send_body(200, data[: len(data) // 2], announced=len(data))
            time.sleep(60)
        else:
            self.send_body(404, b"")


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
