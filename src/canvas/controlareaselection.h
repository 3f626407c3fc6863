// Placeholder until the canvas controls land: the control registry's needs and the gesture calls
// of the select-area tool, keeping only a plain outline through the points it is given.
#pragma once

#include <QPainterPath>

#include "canvas/abstractcontrol.h"

class ControlAreaSelection : public AbstractControl
{
    Q_OBJECT

public:
    ControlAreaSelection(int id, QObject *parent);

    bool beginSelection(const QPointF &pos);
    bool extendSelection(const QPointF &pos, int modifiers);
    bool finishSelection();
    void clearSelection();
    int selectionType() const;
    void setSelectionType(int type);
    bool isToolbarVisible() const;
    // A selection gesture is in progress.
    bool isDrawing() const;

    QPainterPath sceneShape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPainterPath m_selectionPath;
    int m_selectionType = 0;
    bool m_drawing = false;
    bool m_toolbarVisible = false;
};
