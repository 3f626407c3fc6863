/*
 * Keeps the press state that the tool filters share. A left press away from the active control
 * starts a gesture: it records the press's scene point and clears the started flag. Subclasses put
 * the point back to the no-press marker when they are done with it. The base filter consumes no
 * event.
 */
#include "canvas/abstracteventfilter.h"

#include <QGraphicsSceneMouseEvent>
#include <QTransform>

#include "canvas/abstractcontrol.h"
#include "canvas/renderengine.h"

namespace {

// The marker for "no press recorded", set at construction and by resetPressPoint.
const QPointF eventFilterNoPressPoint(-1, -1);

} // namespace

AbstractEventFilter::AbstractEventFilter(RenderEngine *scene, Document *document)
    : m_scene(scene)
    , m_document(document)
    , m_pressPoint(eventFilterNoPressPoint)
{}

AbstractEventFilter::~AbstractEventFilter() = default;

bool AbstractEventFilter::filter(QEvent *)
{
    return false;
}

bool AbstractEventFilter::isOnActiveControl(const QPointF &scenePos) const
{
    const AbstractControl *control = m_scene->activeControl();
    return control && control->sceneShape().contains(scenePos);
}

bool AbstractEventFilter::beginLeftPress(const QGraphicsSceneMouseEvent *event)
{
    // Tested before the button is read, so a press on the control returns early and leaves
    // m_leftPressed as it was before.
    if (isOnActiveControl(event->scenePos()))
        return false;
    m_leftPressed = event->button() == Qt::LeftButton;
    if (!m_leftPressed)
        return false;
    m_started = false;
    m_pressPoint = event->scenePos();
    return true;
}

void AbstractEventFilter::selectTopItemAt(const QPointF &scenePos) const
{
    // Only the topmost item at the point gets selected; the selection state of every other item is
    // left untouched.
    if (QGraphicsItem *item = m_scene->itemAt(scenePos, QTransform()))
        item->setSelected(true);
}

void AbstractEventFilter::resetPressPoint()
{
    m_pressPoint = eventFilterNoPressPoint;
}
