#!/usr/bin/python3
"""A static web server for the tests: serves ROOT on 127.0.0.1 the way an ordinary web host
does, and misbehaves on request, so that the app's HTTP client meets real faults.

    site-server.py ROOT CONTROL [--ranges] [--tls CERT KEY]

Prints the port it listens on as its first line. Without --ranges it behaves like Python's own
http.server: Range is ignored (a whole 200 answer) and If-Modified-Since gives 304. With --ranges
a Range "bytes=N-" gets a 206. With --tls it speaks HTTPS with that certificate. Every answer carries an ETag, and If-None-Match gives 304.

CONTROL is a folder. The server reads CONTROL/rules.json (when it changes) before each request:
a list of rules, the first whose "match" is a substring of the path applies:
    {"match": "objectsList", "fault": "cut", "after": 1000, "times": 1}
faults: "status" (answer "code"), "cut" (send "after" bytes of the body, then close), "stall"
(send "after" bytes, then wait "seconds" before closing), "corrupt" (flip the byte at "at"),
"replace" (serve the file "with", a path below ROOT, instead), "redirect" (to "to"), "slow"
(send "chunk" bytes every "delay" seconds). "times"
limits how often a rule applies (default: always). Each request is logged as one JSON line in
CONTROL/requests.log: path, range, if_none_match, if_modified_since, status.
"""

import email.utils
import json
import os
import socketserver
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ROOT = os.path.abspath(sys.argv[1])
CONTROL = os.path.abspath(sys.argv[2])
RANGES = "--ranges" in sys.argv[3:]

lock = threading.Lock()
rules_state = {"mtime": None, "rules": [], "used": []}


def current_rules():
    path = os.path.join(CONTROL, "rules.json")
    try:
        mtime = os.stat(path).st_mtime_ns
    except FileNotFoundError:
        mtime = None
    if mtime != rules_state["mtime"]:
        rules = []
        if mtime is not None:
            with open(path, encoding="utf-8") as f:
                text = f.read().strip()
            rules = json.loads(text) if text else []
        rules_state.update(mtime=mtime, rules=rules, used=[0] * len(rules))
    return rules_state


def take_rule(path):
    with lock:
        state = current_rules()
        for i, rule in enumerate(state["rules"]):
            if rule.get("match", "") in path:
                times = rule.get("times")
                if times is not None and state["used"][i] >= times:
                    continue
                state["used"][i] += 1
                return rule
    return None


def count_received():
    # Written as a request arrives, before its answer: the log line comes only after the answer
    # is sent, so a reader compares the two to know that every answered request is logged.
    # The count lives in the file, so that a client clearing the log (removing both) starts it anew.
    path = os.path.join(CONTROL, "received")
    with lock:
        try:
            with open(path, encoding="utf-8") as f:
                received = int(f.read() or 0)
        except (OSError, ValueError):
            received = 0
        with open(path, "w", encoding="utf-8") as f:
            f.write(str(received + 1))


def log(entry):
    with lock:
        with open(os.path.join(CONTROL, "requests.log"), "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def answer(self, status, headers=(), body=b""):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        return status

    def do_GET(self):
        count_received()
        entry = {
            "path": self.path,
            "range": self.headers.get("Range"),
            "if_none_match": self.headers.get("If-None-Match"),
            "if_modified_since": self.headers.get("If-Modified-Since"),
        }
        try:
            entry["status"] = self.serve()
        except (BrokenPipeError, ConnectionResetError):
            entry["status"] = "cut by the client"
        log(entry)

    def serve(self):
        path = self.path.split("?", 1)[0]
        rule = take_rule(path)
        fault = rule.get("fault") if rule else None
        if fault == "status":
            return self.answer(int(rule["code"]), body=b"fault\n")
        if fault == "redirect":
            return self.answer(302, [("Location", rule["to"])])
        relative = path.lstrip("/")
        if fault == "replace":
            relative = rule["with"]
        file = os.path.realpath(os.path.join(ROOT, relative))
        if not file.startswith(ROOT + os.sep) or not os.path.isfile(file):
            return self.answer(404, body=b"not found\n")
        with open(file, "rb") as f:
            data = f.read()
        info = os.stat(file)
        etag = '"%x-%x"' % (info.st_size, info.st_mtime_ns)
        modified = email.utils.formatdate(info.st_mtime, usegmt=True)
        headers = [("ETag", etag), ("Last-Modified", modified), ("Content-Type", "application/octet-stream")]
        if self.headers.get("If-None-Match") == etag:
            return self.answer(304, headers)
        since = self.headers.get("If-Modified-Since")
        if since and not self.headers.get("If-None-Match"):
            try:
                if int(info.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    return self.answer(304, headers)
            except (TypeError, ValueError):
                pass
        if fault == "corrupt":
            at = int(rule.get("at", 0)) % max(1, len(data))
            data = data[:at] + bytes([data[at] ^ 0xFF]) + data[at + 1:]
        status, start = 200, 0
        wanted = self.headers.get("Range")
        if RANGES and wanted and wanted.startswith("bytes=") and wanted.endswith("-"):
            start = int(wanted[6:-1])
            if start >= len(data):
                return self.answer(416, [("Content-Range", "bytes */%d" % len(data))])
            status = 206
            headers.append(("Content-Range", "bytes %d-%d/%d" % (start, len(data) - 1, len(data))))
        body = data[start:]
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if fault == "slow":
            chunk, delay = int(rule.get("chunk", 1024)), float(rule.get("delay", 0.01))
            for at in range(0, len(body), chunk):
                self.wfile.write(body[at:at + chunk])
                self.wfile.flush()
                time.sleep(delay)
            return status
        if fault in ("cut", "stall"):
            after = int(rule.get("after", 0))
            self.wfile.write(body[:after])
            self.wfile.flush()
            if fault == "stall":
                time.sleep(float(rule.get("seconds", 30)))
            self.close_connection = True
            return "%d %s after %d bytes" % (status, fault, after)
        self.wfile.write(body)
        return status


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # a client that went away (which the tests do on purpose) is no news


def main():
    server = Server(("127.0.0.1", 0), Handler)
    if "--tls" in sys.argv:
        import ssl
        at = sys.argv.index("--tls")
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[at + 1], sys.argv[at + 2])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
