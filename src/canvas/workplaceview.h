// The editor's canvas: the one view of the document's scene, with panning, tool cursors, animated
// scrolling and rendering of the scene into pixmaps.
#pragma once

#include <QCursor>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTimer>

#include "styles/orbstyleable.h"

class QVariantAnimation;
class RenderEngine;

class WorkplaceView : public QGraphicsView, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    enum DragMode { NoDrag = 0, ScrollHandDrag = 1, AutoScrollDrag = 2 };
    Q_ENUM(DragMode)

    // Tool cursor types: none, the Draw tool's cross, the Pen and Blur tools' circles.
    enum ToolCursorType { NoToolCursor = 0, CrossCursor = 1, PenCursor = 2, BlurCursor = 3 };

    static WorkplaceView *instance();

    explicit WorkplaceView(QWidget *parent = nullptr);
    ~WorkplaceView() override;

    void applyStyle() override;

    void setRenderEngine(RenderEngine *engine);
    RenderEngine *renderEngine() const;
    void retranslate();

    void setDragMode(WorkplaceView::DragMode mode);
    void setToolCursorSize(int size);
    void setToolCursorType(int type);
    void onZoomChanged(double scale);

    void scrollToRect(const QRectF &rect);
    QRectF visibleSceneRect() const;
    QSize initialItemSize(const QSize &imageSize) const;

    // The scene inside the rect as the saved picture shows it: without controls, selection,
    // checkerboard and editing aids.
    QPixmap renderToPixmap(const QRectF &rect);
    // The same without the picture itself: only what lies on it.
    QPixmap renderItemsToPixmap(const QRectF &rect);
    QPixmap renderImage();

signals:
    void resized();
    void entered();
    void leaved();
    void zoomChanged(double scale);
    void visibleSceneChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct ToolCursorShape
    {
        int size = 1;
        QColor color = Qt::black;
        int type = NoToolCursor;
    };

    void autoScrollStep();
    QPixmap toolCursorPixmap(const QTransform &transform) const;
    bool hasToolCursor() const;
    void applyToolCursor();
    QPixmap renderScene(const QRectF &rect, bool withRoot);

    bool m_middleDrag = false;
    QMouseEvent m_syntheticEvent;
    ToolCursorShape m_toolCursorShape;
    QCursor m_toolCursor;
    QCursor m_savedCursor;
    QVariantAnimation *m_scrollAnimation;
    QTimer m_autoScrollTimer;
};
