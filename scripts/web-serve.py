#!/usr/bin/env python3
"""Serves a folder with the types a web app needs (wasm, manifest), a file's compressed twin
(NAME.br or NAME.gz beside it, brotli first) to a browser that accepts it, and validators on every file: a
name with its content's hash in it (verotile.0123abcd4567.wasm) is kept by the browser for a
year, any other is asked about again and answered "not modified" while it is the same."""
import argparse
import email.utils
import functools
import http.server
import os
import re

HASHED = re.compile(r"\.[0-9a-f]{12,}\.[a-z]+$")
# The twins' file endings and their encodings, the smaller kind first.
TWINS = ((".br", "br"), (".gz", "gzip"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to "folder/"
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        accepted = self.headers.get("Accept-Encoding", "")
        twin = next(((ending, name) for ending, name in TWINS if name in accepted and os.path.isfile(path + ending)), None)
        sent, encoding = (path + twin[0], twin[1]) if twin else (path, None)
        try:
            body = open(sent, "rb")
        except OSError:
            return super().send_head()
        stat = os.fstat(body.fileno())
        # The twin's own size and time: its validator differs from the plain file's.
        tag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + encoding if encoding else "")
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        if self.unchanged(tag, stat.st_mtime):
            body.close()
            self.send_response(304)
            self.send_validators(path, tag, modified)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_validators(path, tag, modified)
        self.end_headers()
        return body

    def unchanged(self, tag, mtime):
        match = self.headers.get("If-None-Match")
        if match is not None:
            return tag in [candidate.strip() for candidate in match.split(",")] or match.strip() == "*"
        since = self.headers.get("If-Modified-Since")
        if since is None:
            return False
        try:
            return int(mtime) <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, IndexError, OverflowError):
            return False

    def send_validators(self, path, tag, modified):
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        if any(os.path.isfile(path + ending) for ending, _ in TWINS):
            self.send_header("Vary", "Accept-Encoding")
        # A new build has new hashed names; the page and the other names are asked about each time.
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if HASHED.search(path) else "no-cache")

    def log_message(self, format, *args):  # quiet: a page load is a dozen requests
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1",
                        help="the address to listen on: 0.0.0.0 lets a phone on the same network play")
    parser.add_argument("--port", type=int, default=8080, help="0 takes a free one")
    parser.add_argument("folder")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        host = server.server_address[0]
        print(f"serving http://{host}:{server.server_address[1]}/", flush=True)
        if host == "0.0.0.0":
            print("(a phone on the same network: http://THIS-MACHINE'S-ADDRESS:%d/)" % server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
