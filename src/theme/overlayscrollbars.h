// Thin rounded scroll bars floating over a scroll area's content at its right and bottom edges:
// 6 pixels wide at rest, 12 while the mouse rests on them, hidden while nothing can be scrolled.
#pragma once

class QAbstractScrollArea;

// Style type 38 (the theme's panels) or 1092 (over pictures) chooses the colours. Reserve mode 1
// keeps the bar's width free in a QScrollArea's widget while scrolling is possible. An area that
// already has an OrbScrollBar is left as it is.
void installOverlayScrollBars(int styleType, QAbstractScrollArea *area, int reserveMode);
