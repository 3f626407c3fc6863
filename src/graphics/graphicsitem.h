// The view of one GraphicsObject on the canvas. It owns its object, repaints on every property
// change, moves itself when dragged and reports what happened to it through its signals.
#pragma once

#include <QGraphicsItem>
#include <QLatin1String>
#include <QObject>
#include <QVariant>
#include <memory>

#include "core/enums.h"

class GraphicsObject;

class GraphicsItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum State { New = 0, Created = 1 };
    Q_ENUM(State)

    GraphicsItem(GraphicsObject *object, QObject *parent);
    ~GraphicsItem() override;

    virtual void setRectFromPoints(const QPointF &start, const QPointF &current,
                                   Qt::KeyboardModifiers modifiers);
    virtual void resizeToPoint(const QPointF &point, Qt::KeyboardModifiers modifiers);
    virtual void setRect(const QRectF &rect);
    virtual QPen pen() const;
    virtual QColor color() const;
    virtual void setColor(const QColor &color);
    virtual GraphicsItem *clone();
    virtual void debugPainter(QPainter *painter);

    QRectF rect() const;
    QSizeF size() const;
    void moveTo(const QPointF &point, bool centred);
    // The local rect without the inner half of the outline.
    QRectF innerRect() const;
    QPolygonF scenePolygon() const;
    QRectF transformedRect() const;

    GraphicsObject *object() const;
    QString name() const;
    void setProperty(QLatin1String key, const QVariant &value);

    void setPen(const QPen &pen);

    State state() const;
    void setState(State state);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void selected(bool isSelected);
    void changedRect();
    void changedState(GraphicsItem::State state);
    void rotated(GraphicsItem *item, double angle, QRectF oldRect);
    void moved(GraphicsItem *item, QPointF oldPos);
    void resized(GraphicsItem *item, QRectF oldRect);

protected:
    virtual void onValueChanged(QLatin1String property, const QVariant &newValue,
                                const QVariant &oldValue);

    // Stores the geometry without emitting changedRect.
    void applyRect(const QRectF &rect);

    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // What the scene's current tool allows on this item; nothing outside the editor scene.
    QFlags<Enums::ItemModification> modifications();
    bool canBeDragged();

    class Private;
    const std::unique_ptr<Private> d;
};
