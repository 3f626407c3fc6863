/*
 * Holds a control's id and a guarded pointer to the graphics item it works on. Through the
 * Services registry, it also gives subclasses the document's undo history.
 */
#include "canvas/abstractcontrol.h"

#include "core/services.h"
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
    // Stored in a QPointer, so a destroyed item is never reached through item().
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
    const Services *services = Services::instance();
    Document *document = services ? services->document() : nullptr;
    // Null when Services or its document is missing.
    return document ? document->undoHistory() : nullptr;
}
