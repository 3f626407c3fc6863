// The rectangular frame with eight round handles around what a control edits. A dragged handle
// changes the frame's size in its own axes, also when it is rotated or transformed, while the
// opposite side or corner stays put. The frame edits nothing itself: it works out rectangles and
// reports them to its handler.
#pragma once

#include <QGraphicsItem>
#include <QHash>
#include <QObject>
#include <array>
#include <memory>

class ControlPainter;
class DotItemHandle;
class ResizeHandler;

class ControlResize : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    ControlResize(ResizeHandler *handler, QObject *parent);
    ~ControlResize() override;

    // Takes ownership; null is ignored.
    void setPainter(ControlPainter *painter);
    void setHandlesEnabled(bool on);
    bool handlesEnabled() const;
    // Width / height every handle drag holds; 0 frees it.
    void setAspectRatio(double ratio);
    // In parent coordinates; an empty rect (0 x 0) means no bounding area.
    void setBoundingArea(const QRectF &area);
    const QRectF &boundingArea() const;
    // The aspect to hold while exactly these modifiers are down, unless an aspect ratio is set.
    void setModifierAspect(int modifiers, double aspect);
    // The frame from a rect in parent coordinates, moved or cut into the bounding area.
    void setResizeRect(QRectF rect, bool moveInside);
    // Position and size as given, without the bounding area; the rect at press stays.
    void setFrameGeometry(const QRectF &rect);
    // The frame's rect in its own coordinates, top-left (0, 0).
    QRectF frameRect() const;
    void setFrameRect(const QRectF &rect);
    QRectF rectAtPress() const;
    void setRectAtPress(const QRectF &rect);
    // (position, size): what the frame covers before its rotation.
    QRectF frameGeometry() const;
    void setFrameRotation(double angle);
    double frameRotation() const;
    QPointF clampToBoundingArea(const QPointF &pos) const;
    // Handles 0-7; null for any other index.
    DotItemHandle *handle(int index) const;
    // The smallest rect through the handles' centres, in the frame's coordinates.
    QRectF handlesRect() const;
    void updateHandles();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void onHandlePressed();
    void onHandleMoveEvent(QGraphicsItem *signalOwner, Qt::KeyboardModifiers modifiers,
                           const QPointF &pos);
    void onHandleReleased();
    void onHandleMoved(const QPointF &scenePos, const DotItemHandle *handle, double aspect);
    QSizeF limitSizeToArea(double aspect, const QSizeF &size, int anchor) const;
    bool hasBoundingArea() const;
    // The bounding area grown by the handle margin and the rotation about its centre.
    QRectF marginArea() const;
    QTransform areaRotation(const QRectF &area) const;

    bool m_handlesEnabled = false;
    std::unique_ptr<ControlPainter> m_painter;
    ResizeHandler *m_handler;
    QRectF m_rectAtPress;
    QRectF m_rect;
    QRectF m_boundingArea;
    double m_aspectRatio = 0;
    double m_rotation = 0;
    double m_handleMargin = 1.0;
    std::array<DotItemHandle *, 8> m_handles{};
    QHash<int, double> m_modifierAspects;
};
