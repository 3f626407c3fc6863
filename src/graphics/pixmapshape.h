// The picture of a collage cell: covers the cell's outline, pans inside it, zooms with the wheel
// and is dragged out onto another cell to exchange the two pictures.
#pragma once

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPointer>

class ClipShape;
class CollageItem;
class QDrag;

class PixmapShape : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    // Builds the cell's clip shape under the cell and lives under it.
    explicit PixmapShape(CollageItem *ownerCell);
    ~PixmapShape() override;

    ClipShape *clipShape() const;
    void setClipPath(const QPainterPath &path);
    void setIconCentre(const QPointF &centre);
    QPointF iconCentre() const;
    // The cover scale of the current picture, the least the wheel zooms out to.
    double fitScale() const;

    // A null picture empties the cell and keeps the scale and position as they were.
    void showPixmap(const QPixmap &pixmap);
    // Covers the whole outline, centred.
    void fit();

    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void hoverEnter();
    void hoverLeave();
    void addImage(const QString &path);
    void moveIndex(int index);

protected:
    bool sceneEvent(QEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // The position nearest to the given one at which the picture still covers the outline.
    QPointF clamped(const QPointF &position) const;
    void startDrag();

    double m_fitScale = 1.0;
    QPainterPath m_clipPath;
    CollageItem *m_ownerCell;
    ClipShape *m_clipShape;
    bool m_pressed = false;
    QPointF m_iconCentre;
    QPointF m_pressPos;
    QPointF m_grabOffset;
    // The picture as painted, and its copy at the size last shown.
    QImage m_image;
    QImage m_shownImage;
    QPointer<QDrag> m_drag;
};
