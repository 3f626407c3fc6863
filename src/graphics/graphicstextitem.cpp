#include "graphics/graphicstextitem.h"

#include "document/enums.h"
#include "document/propertykeys.h"

GraphicsTextItem::GraphicsTextItem(GraphicsObject *object, QObject *parent)
    : GraphicsItem(object, parent)
{
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::TextDrawing));
}

void GraphicsTextItem::setText(const QString &text)
{
    m_previousText = m_text;
    m_text = text;
    emit textChanged(text);
}

QString GraphicsTextItem::toPlainText() const
{
    return m_text;
}

QString GraphicsTextItem::previousText() const
{
    return m_previousText;
}

bool GraphicsTextItem::isEditing() const
{
    return m_editing;
}

void GraphicsTextItem::setEditing(bool editing)
{
    m_editing = editing;
}

bool GraphicsTextItem::isNewStepPending() const
{
    return m_newStepPending;
}

void GraphicsTextItem::setNewStepPending(bool pending)
{
    m_newStepPending = pending;
}
