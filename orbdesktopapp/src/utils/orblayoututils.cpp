/*
 * Helpers that walk widget and layout trees. They empty a layout depth-first, climb from window to
 * parent window, and push geometry recalculation down through every nested layout before the outer
 * one.
 */
#include "utils/orblayoututils.h"

#include <QLayout>
#include <QWidget>

namespace OrbUtils {

void clearLayout(QLayout *layout)
{
    if (!layout)
        return;
    // takeAt(0) keeps removing from the front until it returns null. Each nested layout is emptied
    // before its item is deleted.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        clearLayout(item->layout());
        // A nested layout is its own item.
        delete item;
    }
}

QWidget *rootWindow(QWidget *widget)
{
    if (!widget)
        return nullptr;
    QWidget *window = widget->window();
    // window() stops at the nearest window, so the loop steps on through each window's parent
    // widget.
    while (QWidget *parent = window->parentWidget())
        window = parent->window();
    return window;
}

void updateGeometryRecursive(QWidget *widget)
{
    if (!widget)
        return;
    const QObjectList children = widget->children();
    // Children are handled first, so inner layouts settle before their parent's.
    for (QObject *child : children) {
        if (child->isWidgetType() && !child->isWindowType())
            updateGeometryRecursive(static_cast<QWidget *>(child));
    }
    if (QLayout *layout = widget->layout())
        invalidateLayoutRecursive(layout);
    else
        widget->updateGeometry();
}

void invalidateLayoutRecursive(QLayout *layout)
{
    if (!layout)
        return;
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem *item = layout->itemAt(index);
        if (QLayout *nested = item ? item->layout() : nullptr)
            invalidateLayoutRecursive(nested);
        else if (item)
            item->invalidate();
    }
    layout->invalidate();
    // activate() recomputes the layout now instead of on a later event.
    layout->activate();
}

} // namespace OrbUtils
