#include "canvas/abstracteventfilter.h"

#include <QTransform>

#include "canvas/abstractcontrol.h"
#include "canvas/renderengine.h"

namespace {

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

void AbstractEventFilter::selectTopItemAt(const QPointF &scenePos) const
{
    if (QGraphicsItem *item = m_scene->itemAt(scenePos, QTransform()))
        item->setSelected(true);
}

void AbstractEventFilter::resetPressPoint()
{
    m_pressPoint = eventFilterNoPressPoint;
}
