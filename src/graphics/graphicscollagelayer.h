// The collage canvas: one cell per cell of the current template, the template's overlay and
// background pictures, the highlight of the cell under the pointer, and the frame drawn along
// every cell and over the ground between them.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QVector>

#include "graphics/collagecellgeometry.h"
#include "graphics/collagetemplates.h"
#include "graphics/graphicslayer.h"

class CollageItem;
class GraphicsPath;
class QGraphicsPixmapItem;

class GraphicsCollageLayer : public GraphicsLayer
{
    Q_OBJECT

public:
    explicit GraphicsCollageLayer(QGraphicsItem *parent = nullptr);

    // Sizes the canvas and lays the cells out by the template.
    void setSetting(const Collage::Setting &setting);
    // The current template's identity, its preview path.
    QString settingName() const;

    // The operations below ignore an index that has no cell.
    void addImage(int index, const QString &path);
    void removeImage(int index);
    void swapImages(int a, int b);
    // Cell 0 shows the document's picture.
    void setRootCell(const QPixmap &pixmap);
    void updateRootPixmap(const QPixmap &pixmap);
    // Asks, through deletedImage, for the picture under the pointer to be removed.
    void deleteHoveredImage();

    // The frame colour.
    void setColor(const QColor &color) override;
    QColor frameColor() const;
    void setFrameSize(int size);
    int frameSize() const;
    // What a render of the collage covers: the canvas with the outer half of the frame drawn
    // along its edge.
    QRectF renderedRect() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void settingChanged(Collage::Setting setting);
    void addedImage(int index, const QString &path);
    void deletedImage(int index, const QString &path);
    void movedIndex(int from, int to);
    // The frame grew, shrank or went.
    void renderedRectChanged();

private:
    void applyCollageSetting(const Collage::Setting &setting);
    void updateFramePen();
    void placePicture(QGraphicsPixmapItem *item, const QString &path, const QRectF &rect, qreal z);
    CollageItem *cellAt(int index) const;
    CollageItem *takeCell(int index);
    void showHighlight(int index);
    void hideHighlight(int index);

    QPixmap m_rootPixmap;
    int m_hoveredCell = -1;
    GraphicsPath *m_highlight;
    QGraphicsPixmapItem *m_overlayItem;
    QGraphicsPixmapItem *m_backgroundItem;
    Collage::Setting m_setting;
    QColor m_frameColor = Qt::black;
    int m_frameSize = 2;
    CollageCellGeometry m_geometry;
    QVector<QPointer<CollageItem>> m_cells;
};
