#!/usr/bin/env python3
"""The home-screen icons of the page, from the pack's own art: the pod over the galaxy.

    web-icons.py PACK_DIR OUT_DIR      writes OUT_DIR/icon-192.png and icon-512.png

Reads and writes 8-bit RGBA PNGs (what the pack's generator writes) with zlib alone.
"""
import struct
import sys
import zlib
from pathlib import Path


def read_png(path):
    data = Path(path).read_bytes()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path}: not a PNG')
    pos, idat, width, height = 8, b'', 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour != 6 or interlace != 0:
                raise ValueError(f'{path}: only 8-bit RGBA, non-interlaced')
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, rows


def write_png(path, size, pixels):
    raw = b''.join(b'\x00' + bytes(row) for row in pixels)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    Path(path).write_bytes(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
                           chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def sample(image, x, y):
    """The bilinear colour of `image` at (x, y) in its pixels; transparent outside."""
    width, height, rows = image
    x0, y0 = int(x // 1), int(y // 1)
    fx, fy = x - x0, y - y0
    out = [0.0] * 4
    for dx, dy, w in ((0, 0, (1 - fx) * (1 - fy)), (1, 0, fx * (1 - fy)), (0, 1, (1 - fx) * fy), (1, 1, fx * fy)):
        px, py = min(max(x0 + dx, 0), width - 1), min(max(y0 + dy, 0), height - 1)
        if 0 <= x0 + dx < width and 0 <= y0 + dy < height:
            row = rows[py]
            for c in range(4):
                out[c] += row[px * 4 + c] * w
    return out


def icon(background, pod, size):
    bw, bh, _ = background
    side = min(bw, bh)  # the middle square of the galaxy
    ox, oy = (bw - side) / 2, (bh - side) / 2
    pw, ph, _ = pod
    scale = 0.72 * size / max(pw, ph)
    px, py = (size - pw * scale) / 2, (size - ph * scale) / 2
    pixels = []
    for y in range(size):
        row = bytearray(size * 4)
        for x in range(size):
            b = sample(background, ox + (x + 0.5) * side / size - 0.5, oy + (y + 0.5) * side / size - 0.5)
            p = sample(pod, (x - px + 0.5) / scale - 0.5, (y - py + 0.5) / scale - 0.5)
            a = p[3] / 255
            for c in range(3):
                row[x * 4 + c] = max(0, min(255, round(p[c] * a + b[c] * (1 - a))))
            row[x * 4 + 3] = 255  # home screens want an opaque square
        pixels.append(row)
    return pixels


def main():
    pack, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    background = read_png(pack / 'galaxy_BG_1.png')
    pod = read_png(pack / 'pod (4).png')
    for size in (192, 512):
        write_png(out / f'icon-{size}.png', size, icon(background, pod, size))


if __name__ == '__main__':
    main()
