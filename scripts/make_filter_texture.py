#!/usr/bin/env python3
"""Draws the texture of the "Rusty" filter: rust-coloured blotches whose alpha sets their weight.

Usage: scripts/make_filter_texture.py [output]   (default: resources/filter/filter.png)
Deterministic: the same file on every run.
"""
import math
import os
import random
import struct
import sys
import zlib

SIZE = 256


def value_noise(rng, cells):
    """Smooth periodic noise in 0..1 over a grid of cells x cells."""
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def smooth(t):
        return t * t * (3.0 - 2.0 * t)

    def sample(x, y):
        gx, gy = x * cells / SIZE, y * cells / SIZE
        x0, y0 = int(gx) % cells, int(gy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = smooth(gx - int(gx)), smooth(gy - int(gy))
        top = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
        bottom = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
        return top + (bottom - top) * ty

    return sample


def draw():
    rng = random.Random(20240517)
    octaves = [(value_noise(rng, cells), weight) for cells, weight in
               ((4, 0.5), (8, 0.25), (16, 0.15), (64, 0.1))]
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # PNG filter type: none
        for x in range(SIZE):
            n = sum(sample(x, y) * weight for sample, weight in octaves)
            rust = min(max((n - 0.35) * 2.5, 0.0), 1.0)
            grain = 0.85 + 0.15 * rng.random()
            red = int(255 * (0.45 + 0.35 * rust) * grain)
            green = int(255 * (0.22 + 0.15 * rust) * grain)
            blue = int(255 * (0.08 + 0.05 * rust) * grain)
            alpha = int(255 * math.pow(rust, 0.8))
            row += bytes((red, green, blue, alpha))
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "filter", "filter.png")
    with open(out, "wb") as f:
        f.write(png(draw()))


if __name__ == "__main__":
    main()
