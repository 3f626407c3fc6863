/*
 * Stacked widget whose size hints take the width and the height, each on its own, either from
 * QStackedWidget's hint over all pages or from the current page's hint, as the two flags in
 * Private choose.
 */
#include "widgets/orbstackedwidget.h"

class OrbStackedWidget::Private
{
public:
    explicit Private(OrbStackedWidget *owner)
        : owner(owner)
    {}

    OrbStackedWidget *owner;
    bool useAllPagesWidth = true;
    bool useAllPagesHeight = true;
};

OrbStackedWidget::OrbStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
    , d(std::make_unique<Private>(this))
{}

OrbStackedWidget::~OrbStackedWidget() = default;

void OrbStackedWidget::setUseAllPagesSize(Qt::Orientation orientation, bool useAllPages)
{
    bool &flag = orientation == Qt::Horizontal ? d->useAllPagesWidth : d->useAllPagesHeight;
    if (flag == useAllPages)
        return;
    flag = useAllPages;
    // Makes layouts ask for the size hints again after a source changes.
    updateGeometry();
}

bool OrbStackedWidget::useAllPagesSize(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? d->useAllPagesWidth : d->useAllPagesHeight;
}

QSize OrbStackedWidget::sizeHint() const
{
    const QWidget *page = currentWidget();
    return combine(QStackedWidget::sizeHint(), page ? page->sizeHint() : QSize());
}

QSize OrbStackedWidget::minimumSizeHint() const
{
    const QWidget *page = currentWidget();
    return combine(QStackedWidget::minimumSizeHint(), page ? page->minimumSizeHint() : QSize());
}

QSize OrbStackedWidget::combine(const QSize &allPages, const QSize &currentPage) const
{
    if (d->useAllPagesWidth && d->useAllPagesHeight)
        return allPages;
    // If a side comes from the page but there is no current page, the hint is invalid. For
    // example, with all pages at 300x200, a current page of 100x50 and the width taken from all
    // pages, the result is 300x50.
    if (!currentWidget())
        return QSize();
    return QSize(d->useAllPagesWidth ? allPages.width() : currentPage.width(),
                 d->useAllPagesHeight ? allPages.height() : currentPage.height());
}
