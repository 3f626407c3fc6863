#include "canvas/abstractcontrol.h"

#include "app/application.h"
#include "document/document.h"
#include "graphics/graphicsitem.h"

AbstractControl::AbstractControl(int id, QObject *parent)
    : QObject(parent)
    , QGraphicsItem(nullptr)
    , m_id(id)
{}

AbstractControl::~AbstractControl() = default;

int AbstractControl::id() const
{
    return m_id;
}

void AbstractControl::retranslate() {}

void AbstractControl::setItem(GraphicsItem *item)
{
    m_item = item;
}

GraphicsItem *AbstractControl::item() const
{
    return m_item.data();
}

QPainterPath AbstractControl::sceneShape() const
{
    return shape();
}

UndoHistory *AbstractControl::undoHistory()
{
    const Application *app = Application::instance();
    Document *document = app ? app->document() : nullptr;
    return document ? document->undoHistory() : nullptr;
}
