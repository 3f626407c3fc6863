// The picture being edited: the bottom item of the editor scene and the drop target for picture
// files dragged onto the canvas.
#pragma once

#include <QImage>
#include <QStringList>

#include "graphics/graphicsitem.h"

class GraphicsRootItem : public GraphicsItem
{
public:
    GraphicsRootItem(GraphicsObject *object, QObject *parent);

    QImage image() const;
    // Painted in place of the picture until cleared with a null image; the picture stays as it is.
    void setStandIn(const QImage &image);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void onValueChanged(QLatin1String property, const QVariant &newValue,
                        const QVariant &oldValue) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;

private:
    QStringList m_droppedFiles;
    QImage m_image;
    QImage m_standIn;
    // The picture at the size the painter shows it, made once per zoom.
    QImage m_scaledImage;
};
