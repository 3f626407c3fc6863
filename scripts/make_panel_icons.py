#!/usr/bin/env python3
"""Draws the icons of the side bar, the objects list and the object settings panels into
resources/svg. Deterministic: the same files on every run. Commit what it writes."""
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources" / "svg"
STROKE = 'fill="none" stroke="#000000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"'
FILL = 'fill="#000000"'
BOLD = STROKE.replace('stroke-width="2"', 'stroke-width="2.5"')


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
            + "".join(f"  {line}\n" for line in body) + "</svg>\n")


PICTURE = [f'<rect x="3" y="5" width="18" height="14" rx="2" {STROKE}/>',
           f'<path d="M4 17l5-5 4 4 3-3 4 4" {STROKE}/>',
           f'<circle cx="16" cy="9" r="1.5" {FILL}/>']

ICONS = {
    "eye/show.svg": [f'<path d="M2 12s3.6-6 10-6 10 6 10 6-3.6 6-10 6S2 12 2 12z" {STROKE}/>',
                     f'<circle cx="12" cy="12" r="3" {STROKE}/>'],
    "eye/hide.svg": [f'<path d="M2 12s3.6-6 10-6 10 6 10 6-3.6 6-10 6S2 12 2 12z" {STROKE}/>',
                     f'<circle cx="12" cy="12" r="3" {STROKE}/>',
                     f'<path d="M4 20L20 4" {STROKE}/>'],
    "image.svg": PICTURE,
    "webcamera.svg": [f'<circle cx="12" cy="10" r="7" {STROKE}/>',
                      f'<circle cx="12" cy="10" r="2.5" {STROKE}/>',
                      f'<path d="M7 21h10M12 17v4" {STROKE}/>'],
    "drawtools/arrow.svg": [f'<path d="M5 19L19 5M11 5h8v8" {STROKE}/>'],
    "drawtools/box.svg": [f'<rect x="4" y="5" width="16" height="14" rx="1.5" {STROKE}/>'],
    "texttool/text.svg": [f'<path d="M5 6V4h14v2M12 4v16M9 20h6" {STROKE}/>'],
    "texttool/bold.svg": [
        f'<path d="M7 4h6a4 4 0 0 1 0 8H7zM7 12h7a4 4 0 0 1 0 8H7z" {BOLD}/>'],
    "texttool/italic.svg": [f'<path d="M10 4h8M6 20h8M15 4L9 20" {STROKE}/>'],
    "texttool/underline.svg": [f'<path d="M7 4v7a5 5 0 0 0 10 0V4M5 21h14" {STROKE}/>'],
    "texttool/strikethrough.svg": [
        f'<path d="M17 6.5C16 5 14.3 4 12 4 9 4 7 5.6 7 8c0 1.6 1 2.6 2.5 3.2M4 12h16'
        f'M15 13.5c1.2.7 2 1.7 2 3 0 2.3-2.2 3.5-5 3.5-2.5 0-4.3-1-5.2-2.6" {STROKE}/>'],
    "texttool/uppercase.svg": [f'<path d="M2 19L7 5l5 14M4 14h6M14 19l4-11 4 11M15.5 15h5" {STROKE}/>'],
    "texttool/align_left.svg": [f'<path d="M4 6h16M4 10h10M4 14h16M4 18h10" {STROKE}/>'],
    "texttool/align_center.svg": [f'<path d="M4 6h16M7 10h10M4 14h16M7 18h10" {STROKE}/>'],
    "texttool/align_right.svg": [f'<path d="M4 6h16M10 10h10M4 14h16M10 18h10" {STROKE}/>'],
    "texttool/align_full.svg": [f'<path d="M4 6h16M4 10h16M4 14h16M4 18h16" {STROKE}/>'],
    "frame/preset_type.svg": [f'<rect x="3" y="3" width="18" height="18" rx="1" {STROKE}/>',
                              f'<rect x="7" y="7" width="10" height="10" {STROKE}/>',
                              f'<path d="M3 3l4 4M21 3l-4 4M3 21l4-4M21 21l-4-4" {STROKE}/>'],
    "frame/color_type.svg": [f'<path d="M3 3h18v18H3zM7 7v10h10V7z" {FILL} fill-rule="evenodd"/>'],
    "frame/image_type.svg": [f'<rect x="3" y="3" width="18" height="18" rx="1" {STROKE}/>',
                             f'<path d="M3 15l5-5 4 4 3-3 6 6" {STROKE}/>',
                             f'<rect x="8" y="8" width="8" height="8" fill="#ffffff" stroke="#000000" stroke-width="2"/>'],
}


def picture_png(size=32):
    """A small photo: a sky over a green hill with a sun, in a dark frame."""
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            edge = x in (0, size - 1) or y in (0, size - 1)
            if edge:
                pixel = (64, 64, 64, 255)
            elif (x - 22) ** 2 + (y - 9) ** 2 <= 16:
                pixel = (250, 200, 40, 255)
            elif y > 20 - 6 * (1 - ((x - 11) / 14.0) ** 2):
                pixel = (60, 150, 70, 255)
            else:
                pixel = (120, 180, 235, 255)
            row.extend(pixel)
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    for name, body in ICONS.items():
        path = ROOT / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(svg(body))
    (ROOT / "image.png").write_bytes(picture_png())


if __name__ == "__main__":
    main()
