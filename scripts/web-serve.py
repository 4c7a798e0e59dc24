#!/usr/bin/env python3
"""Serves the browser build as a web server should: compressed and with caching headers.

    web-serve.py DIR [--port 8080] [--host 127.0.0.1]

- Files go out brotli-compressed to a browser that takes it (gzip otherwise) when that is smaller;
  the compressed copy is made once per version of the file and kept in DIR/.compressed/.
- Every answer carries an ETag and `Cache-Control: no-cache`: the names carry no version, so the
  browser asks each time whether a file changed and gets a bodiless 304 when it did not. (The
  service worker answers a returning visitor without asking at all.)
- `--host 0.0.0.0` (or the machine's address) makes it reachable from a phone on the same network.
"""
import argparse
import gzip
import hashlib
import http.server
import os
import socket
import sys
import threading
from pathlib import Path

try:
    import brotli
except ImportError:  # Debian's python3-brotli; without it, gzip
    brotli = None

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.json': 'application/json',
}
# Pictures are compressed already.
COMPRESSED_ALREADY = {'.png'}


class Compressed:
    """The compressed copies of the files, made on first request and kept beside them."""

    def __init__(self, root):
        self.root = root
        self.lock = threading.Lock()

    def copy(self, path, stat, encoding):
        key = f'{path.relative_to(self.root)}-{stat.st_size}-{stat.st_mtime_ns}'
        name = hashlib.sha1(key.encode()).hexdigest() + ('.br' if encoding == 'br' else '.gz')
        out = self.root / '.compressed' / name
        with self.lock:
            if not out.exists():
                out.parent.mkdir(exist_ok=True)
                data = path.read_bytes()
                packed = brotli.compress(data, quality=9) if encoding == 'br' else gzip.compress(data, 9)
                tmp = out.with_suffix('.tmp')
                tmp.write_bytes(packed if len(packed) < len(data) else data)
                os.replace(tmp, out)
        return out


def handler_for(root, compressed):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = 'HTTP/1.1'

        def log_message(self, format, *args):  # one line per request, without the date
            sys.stderr.write('%s %s\n' % (self.address_string(), format % args))

        def log_request(self, code='-', size='-'):
            pass  # answer() logs each request with the bytes of its body, once they are sent

        def sent(self, code, size, encoding=None):
            self.log_message('"%s" %s %s%s', self.requestline, code, size, ' ' + encoding if encoding else '')

        def do_HEAD(self):
            self.answer(body=False)

        def do_GET(self):
            self.answer(body=True)

        def answer(self, body):
            name = self.path.split('?', 1)[0].split('#', 1)[0].lstrip('/') or 'podstorm.html'
            path = (root / name).resolve()
            if root not in path.parents or not path.is_file() or '.compressed' in path.parts:
                self.send_error(404)
                self.sent(404, 0)
                return
            stat = path.stat()
            encoding = None
            accepted = self.headers.get('Accept-Encoding', '')
            if path.suffix not in COMPRESSED_ALREADY:
                if brotli and 'br' in accepted:
                    encoding = 'br'
                elif 'gzip' in accepted:
                    encoding = 'gzip'
            source = compressed.copy(path, stat, encoding) if encoding else path
            if encoding and source.stat().st_size == stat.st_size:
                source, encoding = path, None  # it did not get smaller
            etag = '"%x-%x%s"' % (stat.st_size, stat.st_mtime_ns, '-' + encoding if encoding else '')
            if etag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]:
                self.send_response(304)
                self.send_header('ETag', etag)
                self.send_header('Cache-Control', 'no-cache')
                self.send_header('Content-Length', '0')
                self.end_headers()
                self.sent(304, 0)
                return
            size = source.stat().st_size
            self.send_response(200)
            self.send_header('Content-Type', TYPES.get(path.suffix, 'application/octet-stream'))
            self.send_header('Content-Length', str(size))
            self.send_header('ETag', etag)
            self.send_header('Cache-Control', 'no-cache')
            self.send_header('Vary', 'Accept-Encoding')
            if encoding:
                self.send_header('Content-Encoding', encoding)
            self.end_headers()
            if body:
                with open(source, 'rb') as f:
                    while chunk := f.read(1 << 16):
                        self.wfile.write(chunk)
            self.sent(200, size if body else 0, encoding)

    return Handler


def addresses():
    """This machine's addresses a phone could reach, best guess first."""
    found = []
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(('10.255.255.255', 1))  # no packet is sent: it only picks the outgoing interface
            found.append(s.getsockname()[0])
    except OSError:
        pass
    return [a for a in found if not a.startswith('127.')]


def main():
    parser = argparse.ArgumentParser(description='Serves the browser build.')
    parser.add_argument('dir')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--host', default='127.0.0.1')
    args = parser.parse_args()
    root = Path(args.dir).resolve()
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler_for(root, Compressed(root)))
    port = server.server_address[1]
    if args.host in ('0.0.0.0', ''):
        shown = addresses() or ['<this machine\'s address>']
    else:
        shown = [args.host]
    for host in shown:
        print(f'Serving the game at http://{host}:{port}/podstorm.html (Ctrl-C stops)', flush=True)
    if args.host != '127.0.0.1' and args.host != 'localhost':
        print('On another device the page plays, but browsers keep the offline copy and the home-screen '
              'install for https and localhost only.', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
