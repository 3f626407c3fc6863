// One cell of the collage: its picture cut to the cell's outline, the outline drawn with the
// frame pen, and the user's requests on the cell passed on with the cell's index.
#pragma once

#include <QGraphicsObject>
#include <QImage>
#include <QPixmap>
#include <QString>

class GraphicsPath;
class PixmapShape;
class QPainterPath;
class QPen;

class CollageItem : public QGraphicsObject
{
    Q_OBJECT

public:
    CollageItem(int id, QGraphicsItem *parent);

    int id() const;
    QPixmap pixmap() const;
    bool hasImage() const;
    PixmapShape *pixmapShape() const;

    // The text carried with the picture: its path, or "root" for the document's picture.
    QString cellName() const;
    void setCellName(const QString &name);
    QString imagePath() const;
    // Also shows the picture read from the path; "root" or an unreadable file shows none.
    void setImagePath(const QString &path);

    // Shows the picture covering the cell; a null picture empties the cell.
    void setCellPixmap(const QPixmap &pixmap);
    // The outline in the layer's coordinates: the cell moves to its top-left corner.
    void setCellPath(const QPainterPath &path);
    // Where the empty cell's icon sits, in the layer's coordinates.
    void setIconCentre(const QPointF &centre);
    void setCellPen(const QPen &pen);
    // Exchanges picture, name and path with the other cell.
    void swapContent(CollageItem *other);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void hoverEnter(int id);
    void hoverLeave(int id);
    // The user put a picture file in the cell that the editor takes; a refused one is told of
    // and never passed on. While the step asked for is taken, the cell shows the picture it has
    // already read instead of reading the file again.
    void addedImage(int id, const QString &path);
    void moveIndex(int oldIndex, int newIndex);

private:
    void takeImageFile(const QString &path);

    const int m_id;
    QString m_cellName;
    QString m_imagePath;
    // The file the user is putting in and its picture, while the step for it is taken.
    QString m_takenPath;
    QImage m_takenPicture;
    // Owned through the item tree: the picture lives under the cell's clip shape.
    PixmapShape *m_pixmapShape;
    GraphicsPath *m_outlineItem;
};
