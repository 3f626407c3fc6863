// Placeholder until the objects list lands: its rows, front-most first, with the z order they
// give their objects, as far as the document and the canvas use them.
#pragma once

#include <QList>
#include <QWidget>

class GraphicsItem;
class LayerItemWidget;

class LayerWidget : public QWidget
{
    Q_OBJECT

public:
    static LayerWidget *instance();

    void addItem(GraphicsItem *item);
    void removeItem(GraphicsItem *item);
    void clear();
    int count() const;
    int indexOf(GraphicsItem *item) const;
    void moveForward(GraphicsItem *item);
    void moveBackward(GraphicsItem *item);

signals:
    void itemRemoved(LayerItemWidget *item);
    void rowCountChanged();

private:
    // Every row's object gets "ZIndex" = row count - row index + 2.
    void updateZIndexes();

    QList<LayerItemWidget *> m_rows;
};
