// The application's document shown in the canvas view, for tests that drive the on-canvas
// controls with the mouse and check the undo steps they leave.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>

#include "canvas/workplaceview.h"
#include "core/enums.h"

class Document;
class GraphicsItem;
class RenderEngine;
class UndoHistory;
class QUndoStack;

class ControlFixture
{
public:
    // A picture of that size in a shown view of that size, at zoom 1, under the Select tool.
    explicit ControlFixture(const QSize &pictureSize = QSize(800, 600),
                            const QSize &viewSize = QSize(1000, 800));
    ~ControlFixture();

    ControlFixture(const ControlFixture &) = delete;
    ControlFixture &operator=(const ControlFixture &) = delete;

    Document *document() const;
    RenderEngine *scene() const;
    WorkplaceView *view() const;
    UndoHistory *history() const;
    QUndoStack *stack() const;

    // A picture item added through its undo step, given this rect and rotation, and made current.
    GraphicsItem *addPicture(const QSize &pictureSize, const QRectF &rect, double rotation = 0);
    // A rectangle added through its undo step and made current.
    GraphicsItem *addRectangle(const QRectF &rect, double rotation = 0);
    void select(GraphicsItem *item);
    // The view's scale, with the scene kept centred on the picture.
    void setZoom(double zoom);

    // Mouse events on the viewport at scene positions.
    void press(const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void move(const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void release(const QPointF &scenePos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Press, a move halfway, a move to the end and release.
    void drag(const QPointF &from, const QPointF &to,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) const;

private:
    // The one canvas view of the process, which the items also ask for.
    WorkplaceView *m_view;
};
