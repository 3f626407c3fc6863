// Placeholder until the canvas view lands: the singleton view, taking the scene and rendering it
// into pixmaps for saving.
#pragma once

#include <QGraphicsView>

class RenderEngine;

class WorkplaceView : public QGraphicsView
{
    Q_OBJECT

public:
    static WorkplaceView *instance();

    explicit WorkplaceView(QWidget *parent = nullptr);

    void setRenderEngine(RenderEngine *engine);
    RenderEngine *renderEngine() const;

    // The scene rect given, with controls, selection, checkerboard and editing aids hidden.
    QPixmap renderToPixmap(const QRectF &rect);
    // The same without the picture itself: only what lies on it.
    QPixmap renderItemsToPixmap(const QRectF &rect);
    QPixmap renderImage();

private:
    QPixmap render(const QRectF &rect, bool withRoot);
};
