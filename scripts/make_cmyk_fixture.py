#!/usr/bin/env python3
"""Writes tests/data/cmyk.tif: a small uncompressed CMYK TIFF (cyan across, magenta down).

Usage: scripts/make_cmyk_fixture.py [output]
"""
import os
import struct
import sys

WIDTH, HEIGHT = 32, 24


def pixels():
    data = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            data += bytes((255 * x // (WIDTH - 1), 255 * y // (HEIGHT - 1), 60, 20))
    return bytes(data)


def tiff():
    SHORT, LONG = 3, 4
    image = pixels()
    bits_offset = 8 + len(image)
    ifd_offset = bits_offset + 8
    entries = [
        (256, LONG, 1, WIDTH),
        (257, LONG, 1, HEIGHT),
        (258, SHORT, 4, bits_offset),  # 8 bits per sample, stored apart
        (259, SHORT, 1, 1),  # no compression
        (262, SHORT, 1, 5),  # separated (CMYK)
        (273, LONG, 1, 8),
        (277, SHORT, 1, 4),
        (278, LONG, 1, HEIGHT),
        (279, LONG, 1, len(image)),
        (284, SHORT, 1, 1),  # chunky
        (332, SHORT, 1, 1),  # ink set: CMYK
    ]
    out = bytearray(b"II" + struct.pack("<HI", 42, ifd_offset))
    out += image + struct.pack("<4H", 8, 8, 8, 8)
    out += struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        packed = struct.pack("<H", value) + b"\0\0" if kind == SHORT and count == 1 \
            else struct.pack("<I", value)
        out += struct.pack("<HHI", tag, kind, count) + packed
    out += struct.pack("<I", 0)
    return bytes(out)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tests", "data", "cmyk.tif")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(tiff())


if __name__ == "__main__":
    main()
