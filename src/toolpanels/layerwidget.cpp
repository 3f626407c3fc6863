#include "toolpanels/layerwidget.h"

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"
#include "toolpanels/layeritemwidget.h"

LayerWidget *LayerWidget::instance()
{
    static auto *widget = new LayerWidget;
    return widget;
}

void LayerWidget::addItem(GraphicsItem *item)
{
    const int z = item && item->object() ? item->object()->value(PropertyKey::ZIndex).toInt() : 0;
    auto *row = new LayerItemWidget(item, this);
    // The inverse of the numbering, so an item that comes back returns to its place; a place
    // outside the list appends, as a box layout does.
    int index = z == 0 ? 0 : m_rows.count() + 1 - z + 2;
    if (index < 0 || index > m_rows.count())
        index = m_rows.count();
    m_rows.insert(index, row);
    connect(row, &LayerItemWidget::deleted, this, [this, row] { emit itemRemoved(row); });
    // A row never outlives its item, however the item goes.
    if (item) {
        connect(item, &QObject::destroyed, row, [this, row] {
            m_rows.removeOne(row);
            delete row;
            updateZIndexes();
            emit rowCountChanged();
        });
    }
    emit rowCountChanged();
    updateZIndexes();
}

void LayerWidget::removeItem(GraphicsItem *item)
{
    const int index = indexOf(item);
    if (!item || index < 0)
        return;
    delete m_rows.takeAt(index);
    updateZIndexes();
    emit rowCountChanged();
}

void LayerWidget::clear()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    emit rowCountChanged();
}

int LayerWidget::count() const
{
    return m_rows.count();
}

int LayerWidget::indexOf(GraphicsItem *item) const
{
    if (!item)
        return -1;
    for (int i = 0; i < m_rows.count(); ++i) {
        if (m_rows.at(i)->item() == item)
            return i;
    }
    return -1;
}

void LayerWidget::moveForward(GraphicsItem *item)
{
    const int index = indexOf(item);
    if (index > 0)
        m_rows.move(index, index - 1);
    updateZIndexes();
}

void LayerWidget::moveBackward(GraphicsItem *item)
{
    const int index = indexOf(item);
    if (index >= 0 && index < m_rows.count() - 1)
        m_rows.move(index, index + 1);
    updateZIndexes();
}

void LayerWidget::updateZIndexes()
{
    const int n = m_rows.count();
    for (int i = 0; i < n; ++i) {
        GraphicsItem *item = m_rows.at(i)->item();
        if (item && item->object())
            item->object()->setValue(PropertyKey::ZIndex, n - i + 2);
    }
}
