#include "toolpanels/layeritemwidget.h"

LayerItemWidget::LayerItemWidget(GraphicsItem *item, QWidget *parent)
    : QWidget(parent)
    , m_item(item)
{}

GraphicsItem *LayerItemWidget::item() const
{
    return m_item.data();
}
