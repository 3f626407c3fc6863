// The area of a collage cell: clips the picture to the outline, takes hover, clicks and drops,
// and paints the empty cell's placeholder.
#pragma once

#include <QGraphicsItem>
#include <QPainterPath>
#include <QString>

class PixmapShape;

class ClipShape : public QGraphicsItem
{
public:
    ClipShape(PixmapShape *pixmapShape, QGraphicsItem *parent);

    // The outline in cell coordinates; the placeholder's dashed line runs 50 pixels inside it.
    void setPath(const QPainterPath &path);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPainterPath m_shapePath;
    QPainterPath m_innerPath;
    PixmapShape *m_pixmapShape;
    // The picture the drag in progress brings, found as it entered.
    QString m_droppedFile;
    bool m_dragOver = false;
};
