#!/usr/bin/env python3
"""Writes the PNG seeds of the fuzz_picture target into this folder: one small file of each
colour type libpng's simplified reader turns into our pixels (grey, grey with alpha, RGB,
RGB with alpha, a palette with transparency), 8- and 16-bit. Run it from anywhere and
commit what it writes."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(name, width, height, colour_type, depth, rows, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


def rows_of(width, height, samples):
    return [bytes(v for x in range(width) for v in samples(x, y)) for y in range(height)]


png("grey.png", 9, 7, 0, 8, rows_of(9, 7, lambda x, y: [x * 28]))
png("grey-alpha.png", 6, 5, 4, 8, rows_of(6, 5, lambda x, y: [x * 40, y * 60]))
png("rgb.png", 8, 6, 2, 8, rows_of(8, 6, lambda x, y: [x * 30, y * 40, 200]))
png("rgba.png", 7, 4, 6, 8, rows_of(7, 4, lambda x, y: [x * 30, y * 60, 90, (x + y) * 25]))
png("rgb16.png", 4, 3, 2, 16, rows_of(4, 3, lambda x, y: [x * 60, 7, y * 80, 9, 120, 200]))
palette = chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255]))
alpha = chunk(b"tRNS", bytes([255, 128, 0]))
png("palette.png", 8, 2, 3, 8, rows_of(8, 2, lambda x, y: [(x + y) % 4]), palette + alpha)
