// What a press on the canvas means to the text items: the current text item and whether it is
// being edited, and the text item whose editing surface lies under the press.
#pragma once

#include <QPointF>

class GraphicsTextItem;
class QGraphicsItem;
class RenderEngine;

class TextPress
{
public:
    TextPress(RenderEngine *scene, const QPointF &scenePos);

    // The topmost item under the press, null outside every item.
    QGraphicsItem *topItem() const;
    GraphicsTextItem *currentText() const;
    GraphicsTextItem *pressedText() const;

    // Selects the pressed text item, editing it when the current text item was being edited.
    void selectPressedText() const;
    // Ends the current text item's edit mode, or deselects it when it was not being edited.
    void leaveCurrentText() const;

private:
    QGraphicsItem *m_topItem = nullptr;
    GraphicsTextItem *m_currentText = nullptr;
    GraphicsTextItem *m_pressedText = nullptr;
    bool m_currentEditing = false;
};
