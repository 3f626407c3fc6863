#!/usr/bin/env python3
"""Draws the built-in stickers into resources/svg/stickers/: flat 128 x 128 pictures with a darker
outline. The ten stickers drawn by hand before this script (check, cloud, crown, flower, heart,
lightning, smile, speech, star, sun) are left as they are.

Deterministic: the same files on every run. Commit what it writes. make_icons.py runs it.
"""
import math
import os
import sys


def svg(parts):
    body = "".join(f"  {part}\n" for part in parts)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" '
            f'viewBox="0 0 128 128">\n{body}</svg>\n')


def shape(tag, fill, line, weight=4, **attributes):
    """One filled element with its outline; attribute names use _ for -."""
    text = " ".join(f'{key.replace("_", "-")}="{value}"' for key, value in attributes.items())
    outline = f' stroke="{line}" stroke-width="{weight}" stroke-linejoin="round"' if line else ""
    return f'<{tag} {text} fill="{fill}"{outline}/>'


def stroke(d, colour, width=6):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def polygon_points(count, outer, inner, cx=64, cy=64, turn=-90):
    """A star (inner > 0) or a regular polygon (inner == 0) as a path."""
    points = []
    steps = count * 2 if inner else count
    for i in range(steps):
        radius = outer if (i % 2 == 0 or not inner) else inner
        angle = math.radians(turn + 360.0 * i / steps)
        points.append(f"{cx + radius * math.cos(angle):.1f} {cy + radius * math.sin(angle):.1f}")
    return "M" + " L".join(points) + " Z"


# Faces: every smile shares the round face and changes colour, eyes and mouth.
INK = "#3B2A1A"
EYES = {
    "dots": [shape("ellipse", INK, None, cx=46, cy=52, rx=7, ry=10),
             shape("ellipse", INK, None, cx=82, cy=52, rx=7, ry=10)],
    "wink": [shape("ellipse", INK, None, cx=46, cy=52, rx=7, ry=10),
             stroke("M74 54 Q82 46 90 54", INK)],
    "happy": [stroke("M38 56 Q46 44 54 56", INK), stroke("M74 56 Q82 44 90 56", INK)],
    "closed": [stroke("M38 52 Q46 60 54 52", INK), stroke("M74 52 Q82 60 90 52", INK)],
    "wide": [shape("circle", "#FFFFFF", INK, 3, cx=46, cy=50, r=11),
             shape("circle", INK, None, cx=46, cy=52, r=5),
             shape("circle", "#FFFFFF", INK, 3, cx=82, cy=50, r=11),
             shape("circle", INK, None, cx=82, cy=52, r=5)],
    "hearts": [shape("path", "#E8344E", None,
                     d="M46 64 C36 56 32 52 32 46 C32 40 40 38 46 44 C52 38 60 40 60 46 "
                       "C60 52 56 56 46 64 Z"),
               shape("path", "#E8344E", None,
                     d="M82 64 C72 56 68 52 68 46 C68 40 76 38 82 44 C88 38 96 40 96 46 "
                       "C96 52 92 56 82 64 Z")],
    "shades": [shape("path", "#1F2937", None,
                     d="M26 44 H102 V50 Q100 66 84 66 Q70 66 68 52 H60 Q58 66 44 66 "
                       "Q28 66 26 50 Z")],
    "angry": [stroke("M34 40 L56 50", INK), stroke("M94 40 L72 50", INK),
              shape("circle", INK, None, cx=46, cy=58, r=6),
              shape("circle", INK, None, cx=82, cy=58, r=6)],
    "stars": [shape("path", "#FBBF24", "#B45309", 2, d=polygon_points(5, 13, 5, 46, 52)),
              shape("path", "#FBBF24", "#B45309", 2, d=polygon_points(5, 13, 5, 82, 52))],
    "sleepy": [stroke("M38 54 H54", INK), stroke("M74 54 H90", INK)],
    "side": [shape("ellipse", INK, None, cx=52, cy=52, rx=6, ry=9),
             shape("ellipse", INK, None, cx=88, cy=52, rx=6, ry=9),
             stroke("M40 38 L58 36", INK, 5)],
}
MOUTHS = {
    "smile": [stroke("M36 76 Q64 104 92 76", INK, 7)],
    "grin": [shape("path", "#FFFFFF", INK, 5, d="M32 72 H96 Q92 106 64 106 Q36 106 32 72 Z"),
             stroke("M34 84 H94", INK, 3)],
    "laugh": [shape("path", "#7A1F1F", INK, 5, d="M32 70 H96 Q94 110 64 110 Q34 110 32 70 Z"),
              shape("path", "#F47C8A", None, d="M46 98 Q64 88 82 98 Q74 108 64 108 Q54 108 46 98 Z")],
    "sad": [stroke("M40 96 Q64 74 88 96", INK, 7)],
    "open": [shape("ellipse", "#7A1F1F", INK, 4, cx=64, cy=88, rx=12, ry=15)],
    "flat": [stroke("M44 88 H84", INK, 7)],
    "tongue": [stroke("M38 78 Q64 100 90 78", INK, 7),
               shape("path", "#F47C8A", "#C2485A", 3, d="M58 90 V102 Q64 110 70 102 V90 Z")],
    "kiss": [stroke("M60 78 Q72 82 62 88 Q72 94 60 98", INK, 6)],
    "smirk": [stroke("M48 90 Q72 92 88 78", INK, 7)],
    "wavy": [stroke("M38 90 Q46 82 54 90 Q62 98 70 90 Q78 82 86 90", INK, 6)],
}
FACES = {
    # name: (fill, outline, eyes, mouth, extras)
    "smile1.svg": ("#FFD93B", "#E0A800", "happy", "grin", []),
    "smile2.svg": ("#FFD93B", "#E0A800", "wink", "smile", []),
    "smile3.svg": ("#FFD93B", "#E0A800", "closed", "laugh",
                   [shape("path", "#5BC0F8", "#2A8FC9", 3,
                          d="M24 60 Q20 70 24 74 Q30 74 30 66 Z"),
                    shape("path", "#5BC0F8", "#2A8FC9", 3,
                          d="M104 60 Q108 70 104 74 Q98 74 98 66 Z")]),
    "smile4.svg": ("#FFD93B", "#E0A800", "hearts", "smile", []),
    "smile5.svg": ("#FFD93B", "#E0A800", "shades", "smirk", []),
    "smile6.svg": ("#FFD93B", "#E0A800", "dots", "tongue", []),
    "smile7.svg": ("#FFD93B", "#E0A800", "dots", "sad",
                   [shape("path", "#5BC0F8", "#2A8FC9", 3,
                          d="M82 66 Q76 78 82 82 Q88 78 82 66 Z")]),
    "smile8.svg": ("#FFD93B", "#E0A800", "wide", "open", []),
    "smile9.svg": ("#FFD93B", "#E0A800", "dots", "flat", []),
    "smile10.svg": ("#F87171", "#B91C1C", "angry", "sad", []),
    "smile11.svg": ("#FFD93B", "#E0A800", "sleepy", "wavy",
                    [stroke("M96 22 H110 L96 36 H110", "#6B7280", 4)]),
    "smile12.svg": ("#FFD93B", "#E0A800", "closed", "kiss",
                    [shape("path", "#E8344E", None,
                           d="M96 86 C90 81 88 79 88 75 C88 72 92 70 96 74 C100 70 104 72 104 75 "
                             "C104 79 102 81 96 86 Z")]),
    "smile13.svg": ("#FFD93B", "#E0A800", "happy", "smile",
                    [shape("ellipse", "#F9A8B8", None, cx=32, cy=72, rx=9, ry=6),
                     shape("ellipse", "#F9A8B8", None, cx=96, cy=72, rx=9, ry=6)]),
    "smile14.svg": ("#FFD93B", "#E0A800", "stars", "grin", []),
    "smile15.svg": ("#FFD93B", "#E0A800", "side", "smirk", []),
    "smile16.svg": ("#86EFAC", "#15803D", "wide", "wavy", []),
}


def face(fill, outline, eyes, mouth, extras):
    return svg([shape("circle", fill, outline, cx=64, cy=64, r=54)]
               + EYES[eyes] + MOUTHS[mouth] + extras)


OBJECTS = {
    "fire.svg": [
        shape("path", "#F97316", "#C2410C", 5,
              d="M64 8 C72 30 98 44 98 78 C98 102 82 120 64 120 C46 120 30 102 30 78 "
                "C30 60 40 50 46 38 C50 50 54 54 58 56 C60 40 58 24 64 8 Z"),
        shape("path", "#FDE047", "#F59E0B", 3,
              d="M64 62 C70 76 82 82 82 96 C82 108 74 116 64 116 C54 116 46 108 46 96 "
                "C46 86 54 80 56 72 C60 78 62 70 64 62 Z")],
    "moon.svg": [
        shape("circle", "#FDE68A", "#D97706", 5, cx=64, cy=64, r=54),
        shape("circle", "#FCD34D", "#D97706", 3, cx=46, cy=48, r=12),
        shape("circle", "#FCD34D", "#D97706", 3, cx=82, cy=80, r=16),
        shape("circle", "#FCD34D", "#D97706", 3, cx=40, cy=86, r=7),
        shape("circle", "#FCD34D", "#D97706", 3, cx=86, cy=38, r=6)],
    "rainbow.svg": [
        stroke("M12 100 A52 52 0 0 1 116 100", "#EF4444", 10),
        stroke("M24 100 A40 40 0 0 1 104 100", "#F59E0B", 10),
        stroke("M36 100 A28 28 0 0 1 92 100", "#22C55E", 10),
        stroke("M48 100 A16 16 0 0 1 80 100", "#3B82F6", 10)],
    "balloon.svg": [
        stroke("M64 92 Q56 104 66 112 Q74 118 64 124", "#6B7280", 3),
        shape("path", "#EF4444", "#B91C1C", 5,
              d="M64 8 C90 8 104 28 104 50 C104 72 84 90 64 92 C44 90 24 72 24 50 "
                "C24 28 38 8 64 8 Z"),
        shape("path", "#B91C1C", None, d="M58 90 H70 L66 98 H62 Z"),
        shape("ellipse", "#FFFFFF", None, cx=46, cy=36, rx=7, ry=12, fill_opacity="0.5")],
    "gift.svg": [
        shape("rect", "#8B5CF6", "#5B21B6", 5, x=16, y=52, width=96, height=64, rx=6),
        shape("rect", "#A78BFA", "#5B21B6", 5, x=10, y=36, width=108, height=20, rx=5),
        shape("rect", "#FACC15", None, x=56, y=36, width=16, height=80),
        shape("path", "#FACC15", "#CA8A04", 4,
              d="M64 36 C52 14 30 16 34 28 C38 36 52 36 64 36 Z"),
        shape("path", "#FACC15", "#CA8A04", 4,
              d="M64 36 C76 14 98 16 94 28 C90 36 76 36 64 36 Z")],
    "cake.svg": [
        shape("rect", "#F9A8D4", "#BE185D", 5, x=18, y=62, width=92, height=52, rx=8),
        stroke("M18 80 Q30 90 41 80 Q52 90 64 80 Q76 90 87 80 Q98 90 110 80", "#FFFFFF", 6),
        shape("rect", "#60A5FA", "#1D4ED8", 3, x=58, y=32, width=12, height=30, rx=3),
        shape("path", "#F97316", "#C2410C", 3,
              d="M64 8 C70 16 72 22 68 28 C66 30 62 30 60 28 C56 22 58 16 64 8 Z")],
    "music.svg": [
        shape("circle", "#8B5CF6", "#5B21B6", 5, cx=64, cy=64, r=54),
        shape("path", "#FFFFFF", None, d="M50 38 L94 28 V40 L50 50 Z"),
        stroke("M52 46 V86 M92 36 V78", "#FFFFFF", 6),
        shape("ellipse", "#FFFFFF", None, cx=44, cy=88, rx=11, ry=8),
        shape("ellipse", "#FFFFFF", None, cx=84, cy=80, rx=11, ry=8)],
    "diamond.svg": [
        shape("path", "#67E8F9", "#0E7490", 5, d="M30 16 H98 L120 46 L64 116 L8 46 Z"),
        stroke("M8 46 H120 M30 16 L48 46 L64 116 L80 46 L98 16 M48 46 L64 16 L80 46",
               "#0E7490", 3)],
    "leaf.svg": [
        shape("path", "#4ADE80", "#15803D", 5,
              d="M18 110 C14 54 48 14 114 14 C114 80 74 114 18 110 Z"),
        stroke("M18 110 C46 82 74 54 100 28 M48 80 H72 M66 62 V40", "#15803D", 4)],
    "tree.svg": [
        shape("rect", "#92400E", "#78350F", 4, x=54, y=92, width=20, height=30, rx=3),
        shape("path", "#22C55E", "#15803D", 5,
              d="M64 6 L100 50 H84 L112 92 H16 L44 50 H28 Z")],
    "snowflake.svg": [
        stroke("M64 10 V118 M17 37 L111 91 M17 91 L111 37", "#38BDF8", 8),
        stroke("M52 18 L64 30 L76 18 M52 110 L64 98 L76 110 M18 52 L34 56 L28 40 "
               "M110 76 L94 72 L100 88 M18 76 L34 72 L28 88 M110 52 L94 56 L100 40",
               "#38BDF8", 6)],
    "drop.svg": [
        shape("path", "#60A5FA", "#1D4ED8", 5,
              d="M64 8 C80 34 102 56 102 82 C102 104 86 120 64 120 C42 120 26 104 26 82 "
                "C26 56 48 34 64 8 Z"),
        shape("ellipse", "#FFFFFF", None, cx=48, cy=84, rx=7, ry=12, fill_opacity="0.6")],
    "umbrella.svg": [
        stroke("M64 60 V106 Q64 118 52 118 Q42 118 42 108", "#374151", 7),
        shape("path", "#F43F5E", "#BE123C", 5,
              d="M8 64 C10 30 36 10 64 10 C92 10 118 30 120 64 C110 56 98 56 92 64 "
                "C84 56 72 56 64 64 C56 56 44 56 36 64 C30 56 18 56 8 64 Z")],
    "apple.svg": [
        shape("path", "#EF4444", "#B91C1C", 5,
              d="M64 36 C46 24 16 30 16 66 C16 98 40 120 56 118 C60 117 62 114 64 114 "
                "C66 114 68 117 72 118 C88 120 112 98 112 66 C112 30 82 24 64 36 Z"),
        stroke("M64 36 Q62 20 70 10", "#78350F", 6),
        shape("path", "#22C55E", "#15803D", 3, d="M68 22 Q84 6 98 14 Q86 30 68 22 Z")],
    "strawberry.svg": [
        shape("path", "#EF4444", "#B91C1C", 5,
              d="M64 120 C40 104 16 72 20 48 C24 30 44 28 64 34 C84 28 104 30 108 48 "
                "C112 72 88 104 64 120 Z"),
        shape("path", "#22C55E", "#15803D", 4,
              d="M64 36 L46 20 L56 32 L38 30 L56 40 L64 48 L72 40 L90 30 L72 32 L82 20 Z"),
        shape("ellipse", "#FDE68A", None, cx=46, cy=62, rx=3, ry=4),
        shape("ellipse", "#FDE68A", None, cx=64, cy=66, rx=3, ry=4),
        shape("ellipse", "#FDE68A", None, cx=82, cy=62, rx=3, ry=4),
        shape("ellipse", "#FDE68A", None, cx=54, cy=84, rx=3, ry=4),
        shape("ellipse", "#FDE68A", None, cx=74, cy=84, rx=3, ry=4),
        shape("ellipse", "#FDE68A", None, cx=64, cy=102, rx=3, ry=4)],
    "clover.svg": [
        stroke("M64 70 Q70 100 92 120", "#15803D", 7),
        shape("circle", "#4ADE80", "#15803D", 4, cx=64, cy=36, r=22),
        shape("circle", "#4ADE80", "#15803D", 4, cx=36, cy=62, r=22),
        shape("circle", "#4ADE80", "#15803D", 4, cx=92, cy=62, r=22),
        shape("circle", "#4ADE80", "#15803D", 4, cx=64, cy=80, r=18)],
    "fish.svg": [
        shape("path", "#FB923C", "#C2410C", 5,
              d="M10 64 C30 30 80 26 100 64 C80 102 30 98 10 64 Z"),
        shape("path", "#FB923C", "#C2410C", 5, d="M96 64 L122 40 V88 Z"),
        shape("circle", "#1F2937", None, cx=34, cy=58, r=6),
        stroke("M58 44 Q66 64 58 84", "#C2410C", 4)],
    "paw.svg": [
        shape("path", "#78350F", None,
              d="M64 62 C84 62 102 84 102 100 C102 114 88 118 76 112 C70 110 58 110 52 112 "
                "C40 118 26 114 26 100 C26 84 44 62 64 62 Z"),
        shape("ellipse", "#78350F", None, cx=22, cy=58, rx=11, ry=14),
        shape("ellipse", "#78350F", None, cx=46, cy=30, rx=12, ry=16),
        shape("ellipse", "#78350F", None, cx=82, cy=30, rx=12, ry=16),
        shape("ellipse", "#78350F", None, cx=106, cy=58, rx=11, ry=14)],
    "rocket.svg": [
        shape("path", "#F97316", "#C2410C", 4, d="M48 94 L64 124 L80 94 Z"),
        shape("path", "#EF4444", "#B91C1C", 4, d="M42 70 L18 100 L44 96 Z"),
        shape("path", "#EF4444", "#B91C1C", 4, d="M86 70 L110 100 L84 96 Z"),
        shape("path", "#E5E7EB", "#4B5563", 5,
              d="M64 6 C86 26 90 60 82 98 H46 C38 60 42 26 64 6 Z"),
        shape("circle", "#60A5FA", "#1D4ED8", 4, cx=64, cy=50, r=12)],
    "planet.svg": [
        shape("circle", "#A78BFA", "#6D28D9", 5, cx=64, cy=64, r=38),
        stroke("M14 82 C2 96 40 94 74 80 C108 66 128 44 112 40", "#F59E0B", 8),
        stroke("M26 58 Q44 50 60 56 M70 86 Q86 80 96 84", "#6D28D9", 4)],
    "ghost.svg": [
        shape("path", "#F8FAFC", "#64748B", 5,
              d="M22 118 V58 C22 30 40 10 64 10 C88 10 106 30 106 58 V118 L92 106 L78 118 "
                "L64 106 L50 118 L36 106 Z"),
        shape("ellipse", "#1F2937", None, cx=50, cy=54, rx=7, ry=10),
        shape("ellipse", "#1F2937", None, cx=78, cy=54, rx=7, ry=10),
        shape("ellipse", "#1F2937", None, cx=64, cy=80, rx=8, ry=6)],
    "exclamation.svg": [
        shape("circle", "#EF4444", "#B91C1C", 5, cx=64, cy=64, r=54),
        stroke("M64 30 V74", "#FFFFFF", 14),
        shape("circle", "#FFFFFF", None, cx=64, cy=96, r=8)],
    "question.svg": [
        shape("circle", "#3B82F6", "#1D4ED8", 5, cx=64, cy=64, r=54),
        stroke("M46 48 Q46 30 64 30 Q82 30 82 46 Q82 58 70 64 Q64 68 64 78", "#FFFFFF", 12),
        shape("circle", "#FFFFFF", None, cx=64, cy=98, r=8)],
    "sparkle.svg": [
        shape("path", "#FACC15", "#CA8A04", 4,
              d="M56 12 Q60 52 100 56 Q60 60 56 100 Q52 60 12 56 Q52 52 56 12 Z"),
        shape("path", "#FDE047", "#CA8A04", 3,
              d="M98 78 Q100 96 118 98 Q100 100 98 118 Q96 100 78 98 Q96 96 98 78 Z")],
    "ribbon.svg": [
        shape("path", "#EC4899", "#9D174D", 4, d="M50 70 L30 120 L46 112 L54 126 L64 82 Z"),
        shape("path", "#EC4899", "#9D174D", 4, d="M78 70 L98 120 L82 112 L74 126 L64 82 Z"),
        shape("circle", "#F472B6", "#9D174D", 5, cx=64, cy=52, r=40),
        shape("circle", "#FBCFE8", "#9D174D", 3, cx=64, cy=52, r=24)],
    "flag.svg": [
        stroke("M24 12 V120", "#4B5563", 8),
        shape("path", "#22C55E", "#15803D", 5,
              d="M24 16 C50 6 70 28 108 16 V68 C70 80 50 58 24 68 Z")],
    "bolt-circle.svg": [
        shape("circle", "#1E3A8A", "#1E40AF", 5, cx=64, cy=64, r=54),
        shape("path", "#FACC15", "#CA8A04", 3, d="M72 18 L36 70 H60 L52 110 L92 54 H68 Z")],
    "peace.svg": [
        shape("circle", "#14B8A6", "#0F766E", 5, cx=64, cy=64, r=54),
        stroke("M64 22 V106 M64 64 L34 94 M64 64 L94 94", "#FFFFFF", 9),
        shape("circle", "none", None, cx=64, cy=64, r=42, stroke="#FFFFFF", stroke_width=9)],
    "ok.svg": [
        shape("rect", "#22C55E", "#15803D", 5, x=8, y=28, width=112, height=72, rx=18),
        stroke("M38 50 Q26 50 26 64 Q26 78 38 78 Q50 78 50 64 Q50 50 38 50 Z", "#FFFFFF", 8),
        stroke("M66 48 V80 M98 48 L68 66 L98 80", "#FFFFFF", 8)],
    "shield.svg": [
        shape("path", "#3B82F6", "#1E40AF", 5,
              d="M64 8 L110 24 V60 C110 92 88 112 64 122 C40 112 18 92 18 60 V24 Z"),
        stroke("M42 64 L58 80 L88 46", "#FFFFFF", 10)],
    "bell.svg": [
        shape("circle", "#F59E0B", "#B45309", 4, cx=64, cy=108, r=10),
        shape("path", "#FCD34D", "#B45309", 5,
              d="M64 12 C88 12 98 32 98 56 V76 L112 98 H16 L30 76 V56 C30 32 40 12 64 12 Z"),
        shape("circle", "#FCD34D", "#B45309", 4, cx=64, cy=12, r=6)],
}


def stickers():
    drawn = {name: face(*parts) for name, parts in FACES.items()}
    drawn.update({name: svg(parts) for name, parts in OBJECTS.items()})
    return drawn


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, "resources", "svg", "stickers")
    os.makedirs(target, exist_ok=True)
    drawn = stickers()
    for name, text in sorted(drawn.items()):
        with open(os.path.join(target, name), "w", encoding="utf-8") as out:
            out.write(text)
    if "--qrc" in sys.argv:
        for name in sorted(drawn):
            print(f"        <file>svg/stickers/{name}</file>")


if __name__ == "__main__":
    main()
