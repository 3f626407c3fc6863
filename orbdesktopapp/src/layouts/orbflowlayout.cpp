/*
 * Implements the flow layout. Items sit in a private list, and doLayout walks them once per call,
 * either placing them or only measuring the height they need; both setGeometry and heightForWidth
 * go through it. The minimum size and the last height-for-width answer are cached in Private.
 * Every change of items or spacing goes through invalidate, which clears both caches before Qt
 * asks again. While a spacing is negative, the parent's style or layout supplies it.
 */
#include "layouts/orbflowlayout.h"

#include <QStyle>
#include <QWidget>

class OrbFlowLayout::Private
{
public:
    // The last height-for-width question and its answer.
    int cachedWidth = -1;
    int cachedHeight = -1;
    // An invalid size means not computed yet; minimumSize fills it on demand and invalidate
    // empties it again.
    QSize cachedMinimumSize;
    QList<QLayoutItem *> items;
    // Negative means the spacing is taken from the parent through smartSpacing.
    int horizontalSpacing = -1;
    int verticalSpacing = -1;
};

OrbFlowLayout::OrbFlowLayout(QWidget *parent, const QMargins &margins, int horizontalSpacing,
                             int verticalSpacing)
    : QLayout(parent)
    , d(std::make_unique<Private>())
{
    d->horizontalSpacing = horizontalSpacing;
    d->verticalSpacing = verticalSpacing;
    setContentsMargins(margins);
}

OrbFlowLayout::~OrbFlowLayout()
{
    // The layout owns its items: each is taken out of the list and deleted, and the loop ends when
    // takeAt answers null on the empty list.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void OrbFlowLayout::setHorizontalSpacing(int spacing)
{
    // Setting the same value again keeps the caches and spares a relayout.
    if (spacing == d->horizontalSpacing)
        return;
    d->horizontalSpacing = spacing;
    invalidate();
}

int OrbFlowLayout::horizontalSpacing() const
{
    // Example: an own value of 6 gives 6. An own value of -1 asks the parent widget's style, and
    // without any parent the result is -1.
    return d->horizontalSpacing >= 0 ? d->horizontalSpacing
                                     : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

void OrbFlowLayout::setVerticalSpacing(int spacing)
{
    if (spacing == d->verticalSpacing)
        return;
    d->verticalSpacing = spacing;
    invalidate();
}

int OrbFlowLayout::verticalSpacing() const
{
    return d->verticalSpacing >= 0 ? d->verticalSpacing
                                   : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

void OrbFlowLayout::addItem(QLayoutItem *item)
{
    d->items.append(item);
    invalidate();
}

QLayoutItem *OrbFlowLayout::itemAt(int index) const
{
    // QList::value answers null for an index out of range, which is how Qt's walks over itemAt
    // end.
    return d->items.value(index);
}

QLayoutItem *OrbFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= d->items.size())
        return nullptr;
    QLayoutItem *item = d->items.takeAt(index);
    invalidate();
    return item;
}

int OrbFlowLayout::count() const
{
    return d->items.size();
}

QSize OrbFlowLayout::sizeHint() const
{
    // The hint is the minimum, the widest and the tallest item plus margins; the real height for a
    // given width comes from heightForWidth.
    return minimumSize();
}

QSize OrbFlowLayout::minimumSize() const
{
    if (!d->cachedMinimumSize.isValid()) {
        QSize size(0, 0);
        // Width and height maxima are taken separately: items of 80x20 and 40x30 with margins of 5
        // give 90x40.
        for (const QLayoutItem *item : qAsConst(d->items))
            size = size.expandedTo(item->minimumSize());
        const QMargins m = contentsMargins();
        d->cachedMinimumSize = size + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    return d->cachedMinimumSize;
}

Qt::Orientations OrbFlowLayout::expandingDirections() const
{
    // No direction, so the layout never asks to grow beyond its hint.
    return {};
}

void OrbFlowLayout::setGeometry(const QRect &rect)
{
    // An unchanged rectangle leaves the items where they are without walking them again.
    if (rect == geometry())
        return;
    QLayout::setGeometry(rect);
    doLayout(rect, d->items, false);
}

bool OrbFlowLayout::hasHeightForWidth() const
{
    return true;
}

int OrbFlowLayout::heightForWidth(int width) const
{
    // Only one width is remembered: asking for 200, then 300, then 200 again runs doLayout three
    // times.
    if (width != d->cachedWidth) {
        d->cachedWidth = width;
        d->cachedHeight = doLayout(QRect(0, 0, width, 0), d->items, true);
    }
    return d->cachedHeight;
}

int OrbFlowLayout::minimumHeightForWidth(int width) const
{
    return heightForWidth(width);
}

void OrbFlowLayout::invalidate()
{
    d->cachedWidth = -1;
    d->cachedHeight = -1;
    d->cachedMinimumSize = QSize();
    QLayout::invalidate();
}

int OrbFlowLayout::doLayout(const QRect &rect, const QList<QLayoutItem *> &items,
                            bool testOnly) const
{
    const QMargins m = contentsMargins();
    const int hs = horizontalSpacing();
    const int vs = verticalSpacing();
    // The first x past the usable area; an item may end exactly on it and still stay in the row.
    const int right = rect.left() + rect.width() - m.right();
    int x = rect.x() + m.left();
    int y = rect.y() + m.top();
    int rowHeight = 0;
    // Example: width 200, no margins, spacings 10 and 5, three items of 80x20. The first goes to x
    // 0 and the second to x 90. The third would end at 260, so it starts a row at y 25, and the
    // result is 25 + 20 = 45.
    for (QLayoutItem *item : items) {
        // Hidden widgets answer an empty hint but still take a spacing.
        const QSize size = item->sizeHint();
        // The first item of a row stays there, however wide it is.
        if (x + size.width() > right && rowHeight > 0) {
            x = rect.x() + m.left();
            y += rowHeight + vs;
            rowHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), size));
        rowHeight = qMax(rowHeight, size.height());
        x += size.width() + hs;
    }
    // Measured from the rectangle's top and including the bottom margin, so the zero height of the
    // test rectangle plays no part.
    return y + rowHeight + m.bottom() - rect.y();
}

int OrbFlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    // A parent widget answers through its style's pixel metric and a parent layout with its own
    // spacing; anything else, or no parent, gives -1.
    QObject *owner = parent();
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    if (auto *layout = qobject_cast<QLayout *>(owner))
        return layout->spacing();
    return -1;
}
