#!/usr/bin/env python3
"""Writes the line icons of the dialogs, the toolbar and the tool panels into resources/svg/, then
the stickers (make_stickers.py).

Each icon is a 24 x 24 drawing in black strokes; the icon painter recolours it per state.
Deterministic: the same files on every run. Commit what it writes.
"""
import os
import sys

import make_stickers

STROKE = ('fill="none" stroke="#000000" stroke-width="1.8" '
          'stroke-linecap="round" stroke-linejoin="round"')

ICONS = {
    "settings.svg": [
        '<circle cx="12" cy="12" r="3.2"/>',
        '<path d="M12 2.5 L13.6 5.2 L16.7 4.3 L17.1 7.4 L20.2 8 L19 10.9 L21.5 12.9 L19 14.6 '
        'L19.9 17.6 L16.8 17.8 L15.9 20.8 L13.2 19.3 L10.8 21.4 L9.6 18.5 L6.5 18.9 L6.7 15.8 '
        'L3.8 14.6 L5.7 12.1 L4 9.5 L7 8.5 L7.4 5.4 L10.4 6 Z"/>',
    ],
    "help.svg": [
        '<circle cx="12" cy="12" r="9"/>',
        '<path d="M9.3 9.3 Q9.5 6.8 12 6.8 Q14.7 6.8 14.7 9.2 Q14.7 10.8 12.9 11.7 '
        'Q12 12.2 12 13.8"/>',
        '<path d="M12 17 V17.2"/>',
    ],
    "bug.svg": [
        '<path d="M8 9 Q8 6 12 6 Q16 6 16 9 V15 Q16 19.5 12 19.5 Q8 19.5 8 15 Z"/>',
        '<path d="M9.5 6.5 L8 4 M14.5 6.5 L16 4 M12 9 V19.5"/>',
        '<path d="M8 11 H4.5 M16 11 H19.5 M8 15 L5 17 M16 15 L19 17 M8.2 8.5 L5.5 7 '
        'M15.8 8.5 L18.5 7"/>',
    ],
    "lock.svg": [
        '<rect x="5" y="10.5" width="14" height="10" rx="2"/>',
        '<path d="M8 10.5 V7.5 Q8 3.5 12 3.5 Q16 3.5 16 7.5 V10.5"/>',
        '<path d="M12 14.5 V16.5"/>',
    ],
    "unlock.svg": [
        '<rect x="5" y="10.5" width="14" height="10" rx="2"/>',
        '<path d="M8 10.5 V7.5 Q8 3.5 12 3.5 Q15.2 3.5 15.9 6.2"/>',
        '<path d="M12 14.5 V16.5"/>',
    ],
    "back.svg": ['<path d="M15 5 L8 12 L15 19"/>'],
    "left.svg": ['<path d="M14.5 6 L8.5 12 L14.5 18"/>'],
    "right.svg": ['<path d="M9.5 6 L15.5 12 L9.5 18"/>'],
    "info.svg": [
        '<circle cx="12" cy="12" r="9"/>',
        '<path d="M12 11 V16.5 M12 7.5 V7.7"/>',
    ],
    "image_library.svg": [
        '<rect x="3" y="3" width="7.5" height="7.5" rx="1.5"/>',
        '<rect x="13.5" y="3" width="7.5" height="7.5" rx="1.5"/>',
        '<rect x="3" y="13.5" width="7.5" height="7.5" rx="1.5"/>',
        '<rect x="13.5" y="13.5" width="7.5" height="7.5" rx="1.5"/>',
    ],
    "hand.svg": [
        '<path d="M8 12.5 V5.5 Q8 4 9.3 4 Q10.6 4 10.6 5.5 V11 M10.6 5 Q10.6 3 12 3 '
        'Q13.4 3 13.4 5 V11 M13.4 5.5 Q13.4 4 14.7 4 Q16 4 16 5.5 V11.5 M16 8 Q16 6.5 17.3 6.5 '
        'Q18.6 6.5 18.6 8 V14 Q18.6 21 12.5 21 Q9 21 7 18 L4.5 13.8 Q4 12.6 5 12.1 '
        'Q6.2 11.6 7 12.7 L8 14"/>',
    ],
    "zoom/zoom_in.svg": [
        '<circle cx="10.5" cy="10.5" r="6.5"/>',
        '<path d="M15.2 15.2 L20.5 20.5 M7.5 10.5 H13.5 M10.5 7.5 V13.5"/>',
    ],
    "zoom/zoom_out.svg": [
        '<circle cx="10.5" cy="10.5" r="6.5"/>',
        '<path d="M15.2 15.2 L20.5 20.5 M7.5 10.5 H13.5"/>',
    ],
    "zoom/fit_screen.svg": [
        '<path d="M3.5 8.5 V3.5 H8.5 M15.5 3.5 H20.5 V8.5 M20.5 15.5 V20.5 H15.5 '
        'M8.5 20.5 H3.5 V15.5"/>',
        '<rect x="7.5" y="7.5" width="9" height="9" rx="1"/>',
    ],
    "zoom/original_size.svg": [
        '<rect x="3" y="5" width="18" height="14" rx="2"/>',
        '<path d="M7 10 L8.5 9 V15 M15.5 10 L17 9 V15 M12 10.5 V10.7 M12 13.5 V13.7"/>',
    ],
    "rotate/left.svg": [
        '<path d="M8 3.5 L4.5 7 L8 10.5"/>',
        '<path d="M4.5 7 H13 Q19.5 7 19.5 13.5 Q19.5 20 13 20 Q8.5 20 6.7 16.5"/>',
    ],
    "rotate/right.svg": [
        '<path d="M16 3.5 L19.5 7 L16 10.5"/>',
        '<path d="M19.5 7 H11 Q4.5 7 4.5 13.5 Q4.5 20 11 20 Q15.5 20 17.3 16.5"/>',
    ],
    "maintools/cursor.svg": [
        '<path d="M5.5 3.5 L5.5 19 L9.6 15.2 L12.3 21 L15 19.8 L12.4 14.1 L18 13.9 Z"/>',
    ],
    "maintools/selection_area.svg": [
        '<path d="M4 7 V4 H7 M10 4 H14 M17 4 H20 V7 M20 10 V14 M20 17 V20 H17 M14 20 H10 '
        'M7 20 H4 V17 M4 14 V10"/>',
    ],
    "maintools/draw_raster.svg": [
        '<path d="M15.5 4 L20 8.5 L9 19.5 L3.5 20.5 L4.5 15 Z"/>',
        '<path d="M13 6.5 L17.5 11"/>',
    ],
    "maintools/draw_vector.svg": [
        '<path d="M4 19 Q7 5 12 12 Q17 19 20 5"/>',
        '<rect x="2.5" y="17.5" width="3" height="3"/>',
        '<rect x="18.5" y="3.5" width="3" height="3"/>',
    ],
    "maintools/image_enhancement.svg": [
        '<path d="M4 20 L14 10"/>',
        '<path d="M16 3 V7 M14 5 H18 M19.5 9.5 V12.5 M18 11 H21 M9.5 3.5 V6.5 M8 5 H11"/>',
        '<path d="M12.5 11.5 L14.5 9.5 L15.5 10.5 L13.5 12.5 Z"/>',
    ],
    "maintools/smart_eraser.svg": [
        '<path d="M14 4 L20.5 10.5 L11 20 H7 L3.5 16.5 Z"/>',
        '<path d="M9 9 L15.5 15.5 M11 20 H20.5"/>',
    ],
    "maintools/add_image.svg": [
        '<rect x="3" y="5" width="14" height="14" rx="2"/>',
        '<path d="M3 16 L8 11.5 L12 15 L14 13 L17 15.5"/>',
        '<path d="M20 3 V9 M17 6 H23"/>',
    ],
    "maintools/bg_change.svg": [
        '<rect x="3" y="3" width="18" height="18" rx="2"/>',
        '<path d="M3 14 L21 4 M3 21 L21 11 M10 21 L21 15"/>',
        '<circle cx="12" cy="12" r="3.5"/>',
    ],
    "maintools/retouching.svg": [
        '<path d="M14 3.5 L20.5 10 L10 20.5 L3.5 14 Z"/>',
        '<path d="M7 10.5 L13.5 17 M10 10 V10.2 M12 12 V12.2 M14 10 V10.2 M12 8 V8.2"/>',
    ],
    "maintools/filters.svg": [
        '<circle cx="9" cy="9" r="5.5"/>',
        '<circle cx="15" cy="9" r="5.5"/>',
        '<circle cx="12" cy="14.5" r="5.5"/>',
    ],
    "maintools/crop.svg": [
        '<path d="M7 2.5 V17 H21.5 M2.5 7 H17 V21.5"/>',
    ],
    "maintools/flip.svg": [
        '<path d="M12 2.5 V21.5"/>',
        '<path d="M9 6 L3 18 H9 Z M15 6 L21 18 H15 Z"/>',
    ],
    "maintools/resize.svg": [
        '<rect x="3" y="11" width="10" height="10" rx="1.5"/>',
        '<path d="M13 3 H21 V11 M21 3 L14.5 9.5"/>',
    ],
    "maintools/text.svg": [
        '<path d="M5 6.5 V4 H19 V6.5 M12 4 V20 M9 20 H15"/>',
    ],
    "maintools/blur.svg": [
        '<path d="M12 3 Q18.5 10.5 18.5 14.5 Q18.5 21 12 21 Q5.5 21 5.5 14.5 Q5.5 10.5 12 3 Z"/>',
        '<path d="M9 15 Q9 18 12 18"/>',
    ],
    "maintools/photo_frame.svg": [
        '<rect x="2.5" y="2.5" width="19" height="19" rx="2"/>',
        '<rect x="6.5" y="6.5" width="11" height="11"/>',
    ],
    "maintools/collage_maker.svg": [
        '<rect x="3" y="3" width="18" height="18" rx="2"/>',
        '<path d="M11 3 V21 M11 12 H21"/>',
    ],
    # The mirror of the hand-drawn undo arrow, in its thinner stroke.
    "redo.svg": [
        '<path stroke-width="1.5" d="M15 5.5 L19.5 10 L15 14.5"/>',
        '<path stroke-width="1.5" d="M19.5 10 H10 A5.25 5.25 0 0 0 10 20.5 H14"/>',
    ],
    "save.svg": [
        '<path d="M4 5.5 Q4 4 5.5 4 H16 L20 8 V18.5 Q20 20 18.5 20 H5.5 Q4 20 4 18.5 Z"/>',
        '<path d="M8 4 V8.5 H15 V4"/>',
        '<path d="M7.5 20 V13.5 H16.5 V20"/>',
    ],
    "addimagetool/web_camera.svg": [
        '<circle cx="12" cy="10" r="7"/>',
        '<circle cx="12" cy="10" r="2.8"/>',
        '<path d="M8.5 16 L6.5 21 H17.5 L15.5 16"/>',
    ],
    "addimagetool/sticker.svg": [
        '<path d="M20.5 13 V5.5 Q20.5 3.5 18.5 3.5 H5.5 Q3.5 3.5 3.5 5.5 V18.5 Q3.5 20.5 5.5 20.5 '
        'H13 Z"/>',
        '<path d="M13 20.5 V15 Q13 13 15 13 H20.5"/>',
        '<path d="M8 9 V9.2 M14 9 V9.2 M8 13.5 Q9.5 15.5 11 15.5"/>',
    ],
    "icons-large.svg": [
        '<rect x="3.5" y="3.5" width="7" height="7" rx="1.5"/>',
        '<rect x="13.5" y="3.5" width="7" height="7" rx="1.5"/>',
        '<rect x="3.5" y="13.5" width="7" height="7" rx="1.5"/>',
        '<rect x="13.5" y="13.5" width="7" height="7" rx="1.5"/>',
    ],
    "icons-small.svg": [
        '<path d="M4 4 H6 V6 H4 Z M11 4 H13 V6 H11 Z M18 4 H20 V6 H18 Z M4 11 H6 V13 H4 Z '
        'M11 11 H13 V13 H11 Z M18 11 H20 V13 H18 Z M4 18 H6 V20 H4 Z M11 18 H13 V20 H11 Z '
        'M18 18 H20 V20 H18 Z"/>',
    ],
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, "resources", "svg")
    for name, parts in sorted(ICONS.items()):
        path = os.path.join(target, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        body = "\n".join("    " + part for part in parts)
        with open(path, "w", encoding="utf-8") as out:
            out.write('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" '
                      'viewBox="0 0 24 24">\n'
                      f'  <g {STROKE}>\n{body}\n  </g>\n</svg>\n')
    if "--qrc" in sys.argv:
        for name in sorted(ICONS):
            print(f"        <file>svg/{name}</file>")
    make_stickers.main()


if __name__ == "__main__":
    main()
