// What lies on the picture, carried through a turn by a right angle or a mirror of the whole
// picture, as crop and resize carry it: items keep their place and angle on the picture, pen
// strokes turn with it on a canvas of the new shape. Undo puts back exactly what was found.
#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QTransform>
#include <QVector>

#include "graphics/graphicspenlayer.h"

class Document;
class GraphicsItem;

class PictureChildren
{
public:
    // The picture has already turned by degrees (a multiple of 90) from the size given.
    void turn(Document *document, double degrees, const QSize &pictureBefore);
    // The picture has already been mirrored from the size given.
    void mirror(Document *document, bool horizontal, bool vertical, const QSize &pictureBefore);
    void restore(Document *document) const;

private:
    struct Placement
    {
        QPointer<GraphicsItem> item;
        QTransform transform;
        double rotation = 0;
        QPointF position;
    };

    void carry(Document *document, const QTransform &linear, double turnDegrees,
               const QSize &pictureBefore);
    void carryItem(GraphicsItem *item, const QTransform &linear, double turnDegrees,
                   const QTransform &pictureMap) const;
    void carryPen(GraphicsPenLayer *pen, const QTransform &linear, const QTransform &pictureMap);

    QVector<Placement> m_placements;
    QPointer<GraphicsPenLayer> m_pen;
    QList<PenStroke> m_strokes;
    QSize m_canvasSize;
};
