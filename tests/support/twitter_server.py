#!/usr/bin/env python3
"""A stand-in for the Twitter API, for the tests of the Twitter client.

Listens on 127.0.0.1 at a free port and prints the port on the first line of
its standard output. Serves under "/1":
  GET  account/verify_credentials.xml  -> credentials.xml
  GET  statuses/friends_timeline.xml   -> friends_timeline.xml
  GET  users/show.xml?user_id=...      -> users_show.xml
  POST statuses/update.xml             -> update.xml
each only with the HTTP basic credentials given by --user and --password
(401 with an XML error body otherwise), and GET /pics/<name> serves the
answers folder's pics/<name> to anyone. Answers are read from the --answers
folder when a request comes, so a test can write them after it knows the
port; a file "delay" there holds seconds every API answer waits first.

Every request is appended to the --log file as one line of tab-separated
fields: method, path with query, the basic-auth user name (empty without
one), the form field "status" hex-encoded (empty without one), the raw body
hex-encoded.
"""

import argparse
import base64
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

API_ANSWERS = {
    ("GET", "/1/account/verify_credentials.xml"): "credentials.xml",
    ("GET", "/1/statuses/friends_timeline.xml"): "friends_timeline.xml",
    ("GET", "/1/users/show.xml"): "users_show.xml",
    ("POST", "/1/statuses/update.xml"): "update.xml",
}

UNAUTHORIZED = (b'<?xml version="1.0" encoding="UTF-8"?>\n<hash>\n'
                b'  <request>/1/account/verify_credentials.xml</request>\n'
                b'  <error>Could not authenticate you.</error>\n</hash>\n')


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    log_lock = threading.Lock()

    def log_message(self, *args):
        pass  # the request log below is the only record

    def do_GET(self):
        self.answer("GET")

    def do_POST(self):
        self.answer("POST")

    def answer(self, method):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        user, password = self.credentials()
        status = ""
        if method == "POST":
            fields = urllib.parse.parse_qs(body.decode("latin-1"), keep_blank_values=True,
                                           encoding="utf-8")
            if "status" in fields:
                status = fields["status"][0].encode("utf-8").hex()
        self.record(method, user, status, body)

        config = self.server.config
        path = urllib.parse.urlsplit(self.path).path
        if method == "GET" and path.startswith("/pics/"):
            name = os.path.basename(path)
            self.send_file(os.path.join(config.answers, "pics", name), "image/png")
            return
        answer = API_ANSWERS.get((method, path))
        if answer is None:
            self.send_bytes(404, b"<error>no such page</error>", "text/xml")
            return
        if user != config.user or password != config.password:
            self.send_bytes(401, UNAUTHORIZED, "text/xml",
                            {"WWW-Authenticate": 'Basic realm="Twitter API"'})
            return
        delay = read_text(os.path.join(config.answers, "delay"))
        if delay:
            time.sleep(float(delay))
        self.send_file(os.path.join(config.answers, answer), "text/xml")

    def credentials(self):
        header = self.headers.get("Authorization") or ""
        if not header.startswith("Basic "):
            return "", None
        try:
            decoded = base64.b64decode(header[6:]).decode("utf-8")
        except ValueError:
            return "", None
        user, _, password = decoded.partition(":")
        return user, password

    def record(self, method, user, status, body):
        line = "\t".join([method, self.path, user, status, body.hex()]) + "\n"
        with Handler.log_lock:
            with open(self.server.config.log, "a", encoding="utf-8") as log:
                log.write(line)

    def send_file(self, path, content_type):
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError:
            self.send_bytes(404, b"<error>no answer</error>", "text/xml")
            return
        self.send_bytes(200, data, content_type)

    def send_bytes(self, code, data, content_type, headers=None):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)


def read_text(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().strip()
    except OSError:
        return ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--answers", required=True)
    parser.add_argument("--log", required=True)
    config = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.config = config
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


if __name__ == "__main__":
    main()
