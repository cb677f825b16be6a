#!/usr/bin/env python3
"""Draws the example scene's pictures beside example.toml: a small room photograph (a back
wall with a cabinet front and a floor in one-point perspective, lit by a window on the
left), the masks of the floor and of the front, and three swatches. Deterministic; only
the standard library, so the pictures can be made again anywhere."""

import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
W, H = 320, 240
HORIZON = 120  # the floor starts here


def write_png(name, width, height, pixel):
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    (HERE / name).write_bytes(png)


def write_bmp(name, width, height, pixel):
    stride = (3 * width + 3) // 4 * 4
    data = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        data += row + bytes(stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    (HERE / name).write_bytes(header + info + data)


def clamp(v):
    return max(0, min(255, int(round(v))))


def light(x, y):
    """The room's light: a window at the top left, falloff to the right, darker corners."""
    dx, dy = (x - 40) / W, (y - 90) / H
    return 0.55 + 0.6 * math.exp(-(dx * dx + dy * dy) * 6)


def in_front(x, y):
    return 24 <= x < 104 and 50 <= y < 116


def photograph(x, y):
    s = light(x, y)
    if y >= HORIZON:
        base = 128  # a grey floor
    elif in_front(x, y):
        base = 150
    else:
        base = 200  # the wall
    v = clamp(base * s)
    return (v, v, clamp(v * 0.96))


def floor_mask(x, y):
    return (0, 0, 0) if y >= HORIZON else (255, 255, 255)


def front_mask(x, y):
    return (0, 0, 0) if in_front(x, y) else (255, 255, 255)


def tile(x, y):
    # A stone tile: a soft cloudy grey with a darker vein.
    v = 180 + 20 * math.sin(x * 0.21 + math.sin(y * 0.13) * 2) + 10 * math.cos(y * 0.31)
    vein = math.exp(-((x - y * 0.7 - 10) % 64 - 32) ** 2 / 6)
    v -= 70 * vein
    return (clamp(v), clamp(v * 0.98), clamp(v * 0.95))


def plank(x, y):
    # Oak: warm brown with grain running along the plank.
    g = math.sin(y * 0.9 + math.sin(x * 0.05) * 3) * 0.5 + 0.5
    v = 150 + 35 * g - 15 * math.sin(x * 0.37 + y)
    return (clamp(v), clamp(v * 0.72), clamp(v * 0.45))


def terracotta(x, y):
    v = 1 + 0.06 * math.sin(x * 0.5) * math.cos(y * 0.4)
    return (clamp(176 * v), clamp(92 * v), clamp(62 * v))


write_png("room.png", W, H, photograph)
write_png("floor-mask.png", W, H, floor_mask)
write_bmp("front-mask.bmp", W, H, front_mask)
write_png("stone-tile.png", 64, 64, tile)
write_bmp("oak-plank.bmp", 160, 32, plank)
write_png("terracotta.png", 32, 32, terracotta)
