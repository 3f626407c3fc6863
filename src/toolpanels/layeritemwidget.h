// Placeholder until the objects list lands: one row of the list, standing for one canvas item.
#pragma once

#include <QPointer>
#include <QWidget>

#include "graphics/graphicsitem.h"

class LayerItemWidget : public QWidget
{
    Q_OBJECT

public:
    LayerItemWidget(GraphicsItem *item, QWidget *parent);

    GraphicsItem *item() const;

signals:
    void deleted();

private:
    // Guarded: the list outlives the documents whose items it shows.
    QPointer<GraphicsItem> m_item;
};
