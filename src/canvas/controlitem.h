// The frame around the current item: a resize frame to move and resize it, a rotate frame to
// turn it and, for pictures, a crop button on the canvas. While the user drags, the control sets
// the item's geometry with the item's signals blocked; when the gesture ends it emits the item's
// moved, resized or rotated signal with the value from before, which the undo history records.
#pragma once

#include <QPointer>

#include "canvas/abstractcontrol.h"
#include "canvas/resizehandler.h"
#include "canvas/rotatehandler.h"

class OrbButton;

class ControlItem : public AbstractControl, public ResizeHandler, public RotateHandler
{
    Q_OBJECT

public:
    ControlItem(int id, QObject *parent);
    ~ControlItem() override;

    void setItem(GraphicsItem *item) override;
    QPainterPath sceneShape() const override;
    // Switches the resize handles and rotate zones on or off.
    void setFramesEnabled(bool on);
    void debugPainter(QPainter *painter);
    // On the canvas viewport, shown for pictures; null once the view is gone.
    OrbButton *cropButton() const;
    void retranslate() override;
    // Where a crop button of this size goes in the viewport: above the item's top-left corner,
    // its right edge at the corner, never closer than 8 pixels to the view's edges.
    QPoint cropButtonPosition(const QSize &buttonSize) const;

    void resizeStarted(const QRectF &rect) override;
    void resizing(const QRectF &rect) override;
    void resizeFinished(const QRectF &rect) override;
    void framePressed() override;
    QPointF frameMoving(const QPointF &pos) override;
    void frameReleased() override;
    void frameDoubleClicked(QGraphicsSceneMouseEvent *event) override;

    void rotationStarted(double angle) override;
    void rotating(double angle) override;
    void rotationFinished(double angle) override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void crop();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void syncToItem();
    void onPictureChanged(QLatin1String property, const QVariant &newValue);
    void onTextEditingChanged(bool editing);
    void placeCropButton();
    bool isPicture() const;

    QRectF m_itemRectAtPress;
    QPointF m_itemPosAtPress;
    double m_itemRotationAtPress = 0;
    QPointer<OrbButton> m_cropButton;
};
