// Process-wide switches that make the canvas draw debugging overlays, and the shared overlay
// painters. Toggled from the service mode; read on every paint.
#pragma once

class QGraphicsItem;
class QPainter;

namespace RenderDebug {

bool graphicsItemDebugPainter();
void setGraphicsItemDebugPainter(bool on);
bool graphicsItemPosition();
void setGraphicsItemPosition(bool on);
bool graphicsItemRegion();
void setGraphicsItemRegion(bool on);
bool graphicsItemShape();
void setGraphicsItemShape(bool on);
bool graphicsItemRect();
void setGraphicsItemRect(bool on);
bool graphicsItemBoundingRect();
void setGraphicsItemBoundingRect(bool on);

bool controlItemDebugPainter();
void setControlItemDebugPainter(bool on);
bool controlItemShape();
void setControlItemShape(bool on);
bool controlItemBoundingRect();
void setControlItemBoundingRect(bool on);

bool rotateShape();
void setRotateShape(bool on);
bool rotateBoundingRect();
void setRotateBoundingRect(bool on);
bool resizeShape();
void setResizeShape(bool on);
bool resizeBoundingRect();
void setResizeBoundingRect(bool on);

// Repaints the open document's scene, if there is one.
void repaint();

void paintBoundingRect(QPainter *painter, const QGraphicsItem *item);
void paintShape(QPainter *painter, const QGraphicsItem *item);

} // namespace RenderDebug
