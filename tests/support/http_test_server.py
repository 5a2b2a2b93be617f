#!/usr/bin/env python3
"""HTTP server of the tests, on 127.0.0.1 only.

    http_test_server.py ROUTES LOG

ROUTES is a JSON file read afresh for every request (the test may change it while the server
runs): {"<path>": {"status": 200, "file": "<body file>", "delay": 0.0, "trickle": 0.0,
"headers": {"Location": "..."}}}. A route is looked up by the whole request path with its query
first, then by the path alone; anything else is 404. "delay" waits before the answer, "trickle"
sends the body in 4 KB pieces with that many seconds between them. Every request path is
appended to LOG. The chosen port is printed on the first line of standard output.
"""
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ROUTES, LOG = sys.argv[1], sys.argv[2]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):  # quiet: the tests read LOG
        pass

    def do_GET(self):
        with open(LOG, "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        with open(ROUTES, encoding="utf-8") as f:
            routes = json.load(f)
        route = routes.get(self.path) or routes.get(self.path.split("?", 1)[0])
        if route is None:
            route = {"status": 404}
        body = b""
        if route.get("file"):
            with open(route["file"], "rb") as f:
                body = f.read()
        time.sleep(route.get("delay", 0))
        try:
            self.send_response(route.get("status", 200))
            for name, value in route.get("headers", {}).items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            trickle = route.get("trickle", 0)
            if not trickle:
                self.wfile.write(body)
                return
            for start in range(0, len(body), 4096):
                self.wfile.write(body[start:start + 4096])
                self.wfile.flush()
                time.sleep(trickle)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up (a time limit, a cancel)


class Server(ThreadingHTTPServer):
    daemon_threads = True  # a slow answer never holds the server's end


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
