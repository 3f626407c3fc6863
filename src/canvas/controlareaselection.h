// The select-area tool's selection: a rectangle, an ellipse or a free-hand or polygonal outline
// over the picture, held as a path in scene coordinates (the picture's own pixels, since the
// root item lies at the origin). Rectangles and ellipses get a resize frame to resize and move
// them. The selected pixels can be copied to the clipboard or removed.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointer>

#include "canvas/abstractcontrol.h"
#include "canvas/resizehandler.h"

class AreaSelectionControlWidget;

class ControlAreaSelection : public AbstractControl, public ResizeHandler
{
    Q_OBJECT

public:
    ControlAreaSelection(int id, QObject *parent);
    ~ControlAreaSelection() override;

    // The gesture of the select-area tool: press, pointer moves, release.
    bool beginSelection(const QPointF &pos);
    bool extendSelection(const QPointF &pos, int modifiers);
    bool finishSelection();
    void clearSelection();
    // Everything of the picture except the former selection.
    void invertSelection();
    // An Enums::SelectionType value; a new type clears the selection.
    void setSelectionType(int type);
    int selectionType() const;
    // What remove leaves behind; transparent at first.
    void setFillColor(const QColor &colour);
    QColor fillColor() const;
    bool isToolbarVisible() const;
    // A selection gesture is in progress.
    bool isDrawing() const;
    QPainterPath selectionPath() const;
    void placeToolbar();
    // The bar on the canvas view; null once the view is gone.
    AreaSelectionControlWidget *toolbar() const;

    void retranslate() override;

    void setItem(GraphicsItem *item) override;
    QPainterPath sceneShape() const override;

    void resizeStarted(const QRectF &rect) override;
    void resizing(const QRectF &rect) override;
    void resizeFinished(const QRectF &rect) override;
    void framePressed() override;
    QPointF frameMoving(const QPointF &pos) override;
    void frameReleased() override;
    void frameDoubleClicked(QGraphicsSceneMouseEvent *event) override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    // The selected pixels and a 1.5-pixel band along their edge go to the clipboard.
    void copySelection();
    // The selected pixels are replaced by the fill colour, as one undoable step.
    void removeSelection();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // Into the picture, edges included.
    QPointF clampToArea(const QPointF &pos) const;
    void setToolbarVisible(bool visible);
    // Empties the selection and hides the frame and the bar; the control stays as it is.
    void dropSelection();

    bool m_drawing = false;
    QPointF m_pressPoint;
    QColor m_fillColor = Qt::transparent;
    QPainterPath m_selectionPath;
    QPainterPath m_committedPath;
    bool m_toolbarVisible = false;
    QPointer<AreaSelectionControlWidget> m_toolbar;
    int m_selectionType = 0;
};
