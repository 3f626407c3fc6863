#include "canvas/textpress.h"

#include <QTransform>

#include "canvas/renderengine.h"
#include "graphics/graphicstextitem.h"

namespace {

// Our items are QObjects beside QGraphicsItem, so only a cross cast reaches them.
GraphicsTextItem *textPressTextItem(QGraphicsItem *item)
{
    return item ? qobject_cast<GraphicsTextItem *>(dynamic_cast<QObject *>(item)) : nullptr;
}

} // namespace

TextPress::TextPress(RenderEngine *scene, const QPointF &scenePos)
    : m_topItem(scene->itemAt(scenePos, QTransform()))
    , m_currentText(qobject_cast<GraphicsTextItem *>(scene->currentItem()))
    , m_currentEditing(m_currentText && m_currentText->isEditing())
{
    // A text item's editor is a child item: a press on it is a press on that text.
    if (m_topItem)
        m_pressedText = textPressTextItem(m_topItem->parentItem());
}

QGraphicsItem *TextPress::topItem() const
{
    return m_topItem;
}

GraphicsTextItem *TextPress::currentText() const
{
    return m_currentText;
}

GraphicsTextItem *TextPress::pressedText() const
{
    return m_pressedText;
}

void TextPress::selectPressedText() const
{
    m_pressedText->setSelected(true);
    if (m_currentEditing)
        m_pressedText->setEditing(true);
}

void TextPress::leaveCurrentText() const
{
    if (m_currentEditing)
        m_currentText->setEditing(false);
    else
        m_currentText->setSelected(false);
}
