#include "toolpanels/layerwidget.h"

LayerWidget *LayerWidget::instance()
{
    static auto *widget = new LayerWidget;
    return widget;
}

void LayerWidget::addItem(GraphicsItem *item)
{
    m_rows.append(item);
    emit rowCountChanged();
}

void LayerWidget::clear()
{
    m_rows.clear();
    emit rowCountChanged();
}

int LayerWidget::count() const
{
    return m_rows.count();
}
