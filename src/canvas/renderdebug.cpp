/*
 * Keeps one flag per debugging overlay in a file-local array, gives each a getter and setter
 * generated by a macro, and repaints the open document's scene whenever a flag really changes. The
 * two painters draw an item's bounding rect in blue and its shape in yellow, both at half opacity,
 * for paint code that checks the flags.
 */
#include "canvas/renderdebug.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QPainter>

#include "canvas/renderengine.h"
#include "core/services.h"
#include "document/document.h"

namespace {

// Each value indexes the switch array; the last one only counts the entries, so a new switch goes
// before it.
enum RenderDebugSwitch {
    GraphicsItemDebugPainter,
    GraphicsItemPosition,
    GraphicsItemRegion,
    GraphicsItemShape,
    GraphicsItemRect,
    GraphicsItemBoundingRect,
    ControlItemDebugPainter,
    ControlItemShape,
    ControlItemBoundingRect,
    RotateShape,
    RotateBoundingRect,
    ResizeShape,
    ResizeBoundingRect,
    RenderDebugSwitchCount
};

// GUI thread only, like every paint that reads them.
bool renderDebugSwitches[RenderDebugSwitchCount] = {};

void renderDebugSet(RenderDebugSwitch which, bool on)
{
    // Setting a flag to the value it already has skips the repaint.
    if (renderDebugSwitches[which] == on)
        return;
    renderDebugSwitches[which] = on;
    RenderDebug::repaint();
}

} // namespace

namespace RenderDebug {

// clang-format off
#define RENDER_DEBUG_SWITCH(getter, setter, which)                                                 \
    bool getter() { return renderDebugSwitches[which]; }                                           \
    void setter(bool on) { renderDebugSet(which, on); }
// clang-format on

RENDER_DEBUG_SWITCH(graphicsItemDebugPainter, setGraphicsItemDebugPainter, GraphicsItemDebugPainter)
RENDER_DEBUG_SWITCH(graphicsItemPosition, setGraphicsItemPosition, GraphicsItemPosition)
RENDER_DEBUG_SWITCH(graphicsItemRegion, setGraphicsItemRegion, GraphicsItemRegion)
RENDER_DEBUG_SWITCH(graphicsItemShape, setGraphicsItemShape, GraphicsItemShape)
RENDER_DEBUG_SWITCH(graphicsItemRect, setGraphicsItemRect, GraphicsItemRect)
RENDER_DEBUG_SWITCH(graphicsItemBoundingRect, setGraphicsItemBoundingRect, GraphicsItemBoundingRect)
RENDER_DEBUG_SWITCH(controlItemDebugPainter, setControlItemDebugPainter, ControlItemDebugPainter)
RENDER_DEBUG_SWITCH(controlItemShape, setControlItemShape, ControlItemShape)
RENDER_DEBUG_SWITCH(controlItemBoundingRect, setControlItemBoundingRect, ControlItemBoundingRect)
RENDER_DEBUG_SWITCH(rotateShape, setRotateShape, RotateShape)
RENDER_DEBUG_SWITCH(rotateBoundingRect, setRotateBoundingRect, RotateBoundingRect)
RENDER_DEBUG_SWITCH(resizeShape, setResizeShape, ResizeShape)
RENDER_DEBUG_SWITCH(resizeBoundingRect, setResizeBoundingRect, ResizeBoundingRect)

#undef RENDER_DEBUG_SWITCH

void repaint()
{
    // Any missing link, from the services to the scene, makes this do nothing.
    const Services *services = Services::instance();
    const Document *document = services ? services->document() : nullptr;
    // A null rect asks QGraphicsScene to redraw the whole scene.
    if (RenderEngine *scene = document ? document->renderEngine() : nullptr)
        scene->update(QRectF());
}

void paintBoundingRect(QPainter *painter, const QGraphicsItem *item)
{
    // Save and restore keep the opacity, pen and brush from leaking into the item's own painting.
    painter->save();
    painter->setOpacity(0.5);
    painter->setPen(Qt::blue);
    painter->setBrush(QBrush(Qt::blue, Qt::SolidPattern));
    painter->drawRect(item->boundingRect());
    painter->restore();
}

void paintShape(QPainter *painter, const QGraphicsItem *item)
{
    painter->save();
    painter->setOpacity(0.5);
    painter->setPen(QPen(QBrush(Qt::yellow), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
    // The shape is in the item's coordinates, so the painter must be in them too, as it is inside
    // the item's own paint.
    painter->drawPath(item->shape());
    painter->restore();
}

} // namespace RenderDebug
