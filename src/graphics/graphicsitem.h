// The view of one GraphicsObject on the canvas; it owns its object.
#pragma once

#include <QGraphicsItem>
#include <QObject>

class GraphicsObject;

class GraphicsItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    GraphicsItem(GraphicsObject *object, QObject *parent);
    ~GraphicsItem() override;

    GraphicsObject *object() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    GraphicsObject *m_object;
};
