// The one objects list: a row per canvas item, front-most first, numbered 1..n, that writes each
// object's stacking order into its "ZIndex" and lets the user reorder rows by dragging them.
#pragma once

#include <QRect>

#include "document/stackingorder.h"
#include "widgets/orbframe.h"

class Document;
class GraphicsItem;
class LayerItemWidget;
class QVBoxLayout;

class LayerWidget : public OrbFrame, public StackingOrder
{
    Q_OBJECT

public:
    // Created without parent on first use; a LayerView shows it in its scroll area.
    static LayerWidget *instance();

    // Shows the document's items and keeps their stacking order; the list's delete buttons and
    // dragged rows become the document's steps.
    void attachDocument(Document *document);

    // A null item does nothing.
    void addItem(GraphicsItem *item);
    void removeItem(GraphicsItem *item);
    void clear();
    int count() const override;
    // A row that moves reports it with rowMoved.
    void moveForward(GraphicsItem *item) override;
    void moveBackward(GraphicsItem *item) override;
    // Puts the item's row at the index and renumbers, without reporting it: the undo steps.
    void placeItem(GraphicsItem *item, int index) override;
    int indexOf(GraphicsItem *item) const;
    // The object of row i of n gets "ZIndex" n - i + 2; not an undo step.
    void updateZIndexes();

    LayerItemWidget *rowAt(int index) const;

signals:
    void itemToggled(LayerItemWidget *item, bool checked);
    void itemSelected(LayerItemWidget *item);
    void itemRemoved(LayerItemWidget *item);
    void updateZIndex();
    void rowCountChanged(int count);
    // The user changed the stacking: the item's row went from one index to another.
    void rowMoved(GraphicsItem *item, int from, int to);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    LayerWidget();

    void startRowDrag(LayerItemWidget *row);
    // The row under the point in list coordinates, -1 over a gap or outside.
    int rowIndexAt(const QPoint &pos) const;
    void moveRow(int from, int to);
    // Moves the row and reports the move when the row changed place.
    void moveRowByUser(int from, int to);
    // Out of the list and hidden at once; destroyed once the signal being delivered, perhaps
    // its own delete button's click, has returned.
    void takeRow(LayerItemWidget *row);

    QVBoxLayout *m_numbersColumn;
    QVBoxLayout *m_rowsColumn;
    QRect m_dropTargetRect;
    int m_rowCounter = 0;
    int m_dragSourceIndex = -1;
    int m_dropTargetIndex = -1;
};
