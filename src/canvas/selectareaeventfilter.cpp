/*
 * Turns scene mouse events into calls on the area-selection control, but only while areaControl
 * finds one. filter sends press, move and release to helpers and ends a polygon on a double click;
 * all of them share m_leftPressed and m_pressPoint. A left press on empty canvas records the
 * point. A move past the start distance begins the selection there and then extends it. A release
 * either fixes a polygon corner or, for a click that never began a selection, selects the item on
 * top and finishes.
 */
#include "canvas/selectareaeventfilter.h"

#include <QGraphicsSceneMouseEvent>

#include "canvas/controlareaselection.h"
#include "canvas/controlcrop.h"
#include "canvas/controlitem.h"
#include "canvas/renderengine.h"

namespace {

// A rectangle or ellipse starts only after a drag this long on both axes.
constexpr qreal selectAreaStartDistance = 10;

} // namespace

bool SelectAreaEventFilter::filter(QEvent *event)
{
    ControlAreaSelection *area = areaControl();
    // With no usable area control (a visible crop frame, or a missing control), no mouse event is
    // handled here.
    if (!area)
        return false;
    // Worked out once per event but used only by release, which must not finish a polygon on an
    // ordinary click.
    const bool polygonal = area->selectionType() == int(Enums::SelectionType::PolygonalSelection);
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        return press(area, static_cast<QGraphicsSceneMouseEvent *>(event));
    case QEvent::GraphicsSceneMouseMove:
        return move(area, static_cast<QGraphicsSceneMouseEvent *>(event));
    case QEvent::GraphicsSceneMouseRelease:
        return release(area, polygonal, static_cast<QGraphicsSceneMouseEvent *>(event));
    case QEvent::GraphicsSceneMouseDoubleClick:
        // Ends a polygonal outline.
        m_pressPoint = static_cast<QGraphicsSceneMouseEvent *>(event)->scenePos();
        // Clearing the flag makes the release that follows skip both the corner branch and
        // selectTopItemAt, and since the outline is polygonal that release does not finish it a
        // second time.
        m_leftPressed = false;
        return area->finishSelection();
    default:
        return false;
    }
}

bool SelectAreaEventFilter::press(ControlAreaSelection *area, const QGraphicsSceneMouseEvent *event)
{
    const QPointF pos = event->scenePos();
    // Cleared first, so a press that returns early (on a control, or with another button) leaves
    // no drag armed for later moves.
    m_leftPressed = false;
    const AbstractControl *visible = m_scene->activeControl();
    if (visible && !area->isDrawing()) {
        // A press on the active control's shape, inside the bounds of a control other than the
        // area, or on the area's own shape is left to that control and starts nothing here.
        const bool onControl = visible->sceneShape().contains(pos) ||
                               (visible != area && visible->boundingRect().contains(pos)) ||
                               area->sceneShape().contains(pos);
        if (onControl)
            return false;
        // A press elsewhere drops the previous area selection only while its toolbar shows, and
        // always deselects the scene items.
        if (area->isToolbarVisible())
            area->clearSelection();
        m_scene->deselectAll();
    }
    // Right and middle presses still clear the selection above but arm no drag.
    if (event->button() != Qt::LeftButton)
        return false;
    m_leftPressed = true;
    m_pressPoint = pos;
    return true;
}

bool SelectAreaEventFilter::move(ControlAreaSelection *area, const QGraphicsSceneMouseEvent *event)
{
    // Runs only until the selection has begun; after that, every move goes straight to
    // extendSelection.
    if (!area->isDrawing() && m_leftPressed) {
        const int type = area->selectionType();
        const bool freeOutline = type == int(Enums::SelectionType::PolygonalSelection) ||
                                 type == int(Enums::SelectionType::LassoSelection);
        const QPointF distance = event->scenePos() - m_pressPoint;
        // Both axes must move more than 10 units: a drag of (30, 5) starts nothing yet, while (11,
        // 11) starts a rectangle or ellipse. Free outlines start on their first move.
        if (!freeOutline && (qAbs(distance.x()) <= selectAreaStartDistance ||
                             qAbs(distance.y()) <= selectAreaStartDistance))
            return false;
        // The selection starts at the press point, not at the current pointer, so the first
        // stretch of the drag is not lost.
        area->beginSelection(m_pressPoint);
    }
    // Called on every move with the modifiers passed as an int; its result is what this filter
    // returns.
    return area->extendSelection(event->scenePos(), int(event->modifiers()));
}

bool SelectAreaEventFilter::release(ControlAreaSelection *area, bool polygonal,
                                    const QGraphicsSceneMouseEvent *event)
{
    const QPointF pos = event->scenePos();
    // While a polygon is being drawn, each button-up after a press adds the released point through
    // beginSelection and keeps the outline open.
    if (area->isDrawing() && polygonal && m_leftPressed) {
        // Each click of a polygonal outline fixes a corner.
        m_leftPressed = false;
        m_pressPoint = pos;
        return area->beginSelection(pos);
    }
    // A click, or a drag too short to begin a selection.
    if (!area->isDrawing() && m_leftPressed)
        selectTopItemAt(pos);
    m_pressPoint = pos;
    m_leftPressed = false;
    // A polygon stays open after a release and is closed only by the double click in filter; every
    // other type finishes here.
    if (!polygonal)
        area->finishSelection();
    return false;
}

ControlAreaSelection *SelectAreaEventFilter::areaControl() const
{
    // The area control is handed out only when the item control also exists and the crop control
    // exists but is hidden.
    auto *area = qobject_cast<ControlAreaSelection *>(
            m_scene->control(RenderEngine::ControlAreaSelectionId));
    const auto *crop = qobject_cast<ControlCrop *>(m_scene->control(RenderEngine::ControlCropId));
    if (!area || !qobject_cast<ControlItem *>(m_scene->control(RenderEngine::ControlItemId)) ||
        !crop || crop->isVisible())
        return nullptr;
    return area;
}
