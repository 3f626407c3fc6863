// The shade the resize and rotate previews lay over what a change will lose: the canvas
// background colour at 30 %, filled odd-even so only what lies in one of the figures is shaded.
#pragma once

class QPainter;
class QPainterPath;

void paintPreviewShade(QPainter *painter, const QPainterPath &path);
