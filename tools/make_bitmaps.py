#!/usr/bin/env python3
"""Draws the module's two bitmaps: the toolbox picture (16 x 16, 24 bits) and
the logo (32 x 32, 8 bits with a palette). Both show the player mark: a dark
bar with an amber play button and a progress line, on the silver mask colour
RGB(192, 192, 192) that the host treats as transparent.

    python3 tools/make_bitmaps.py   # rewrites resources/toolbar.bmp and logo.bmp
"""
import pathlib
import struct

SILVER = (192, 192, 192)
BAR = (24, 24, 32)
AMBER = (244, 184, 63)
TRACK = (58, 58, 74)
LIGHT = (247, 247, 251)


def draw(size):
    s = size / 32.0
    pixels = [[SILVER] * size for _ in range(size)]
    radius = 6 * s
    cx, cy, r = 16 * s, 13.5 * s, 8.5 * s
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            # rounded square
            dx = max(radius + 1 * s - px, 0, px - (size - 1 * s - radius))
            dy = max(radius + 1 * s - py, 0, py - (size - 1 * s - radius))
            if dx * dx + dy * dy <= radius * radius:
                pixels[y][x] = BAR
            # play button
            if (px - cx) ** 2 + (py - cy) ** 2 <= r * r:
                pixels[y][x] = AMBER
                # triangle pointing right inside the circle
                tx0, tx1 = cx - 3.2 * s, cx + 4.2 * s
                if tx0 <= px <= tx1:
                    half = (tx1 - px) / (tx1 - tx0) * 4.6 * s
                    if abs(py - cy) <= half:
                        pixels[y][x] = BAR
            # progress line
            if 25 * s <= py <= 27.5 * s and 6 * s <= px <= 26 * s:
                pixels[y][x] = AMBER if px <= 15 * s else TRACK
            # a light dot for the playhead
            if (px - 15 * s) ** 2 + (py - 26.25 * s) ** 2 <= (1.9 * s) ** 2:
                pixels[y][x] = LIGHT
    return pixels


def bmp(width, height, bits, palette, rows):
    row_bytes = ((width * bits + 31) // 32) * 4
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    data = b""
    for row in reversed(rows):  # BMP rows run bottom to top
        line = bytes(row)
        data += line + b"\0" * (row_bytes - len(line))
    offset = 14 + 40 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835,
                       len(palette), len(palette))
    return header + info + pal + data


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "resources"
    small = draw(16)
    rows = [[c for (r, g, b) in row for c in (b, g, r)] for row in small]
    (out / "toolbar.bmp").write_bytes(bmp(16, 16, 24, [], rows))

    large = draw(32)
    palette = sorted({c for row in large for c in row})
    index = {c: i for i, c in enumerate(palette)}
    rows = [[index[c] for c in row] for row in large]
    (out / "logo.bmp").write_bytes(bmp(32, 32, 8, palette, rows))


if __name__ == "__main__":
    main()
