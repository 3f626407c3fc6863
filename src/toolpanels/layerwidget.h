// Placeholder until the objects list lands: its rows as far as the document counts and clears
// them.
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
    void clear();
    int count() const;

signals:
    void itemRemoved(LayerItemWidget *item);
    void rowCountChanged();

private:
    QList<GraphicsItem *> m_rows;
};
