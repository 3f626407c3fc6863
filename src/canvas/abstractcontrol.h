// The base of every on-canvas control the scene files by id: it is told which item it works on
// and reports the area that takes the mouse.
#pragma once

#include <QGraphicsItem>
#include <QObject>
#include <QPainterPath>
#include <QPointer>

class GraphicsItem;
class UndoHistory;

class AbstractControl : public QObject, public QGraphicsItem
{
public:
    AbstractControl(int id, QObject *parent);
    ~AbstractControl() override;

    // The control's key in the scene's control table.
    int id() const;

    // Controls with a bar or a button apply translated texts again.
    virtual void retranslate();
    // Null detaches the control.
    virtual void setItem(GraphicsItem *item);
    // Null once the item is destroyed.
    virtual GraphicsItem *item() const;
    // The area that takes the mouse, in scene coordinates.
    virtual QPainterPath sceneShape() const;

protected:
    // The undo history of the application's document; null without one.
    static UndoHistory *undoHistory();

private:
    QPointer<GraphicsItem> m_item;
    int m_id;
};
