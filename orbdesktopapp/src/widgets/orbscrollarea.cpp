/*
 * Extends QScrollArea with scrolling a widget or rectangle into view, an auto-size mode and a
 * record of the visible part of the content. The constructor sets up the frameless, transparent
 * look and attaches the helper objects; the Private data is a QObject child of the area and is
 * deleted in the destructor. ensureRectVisible turns content coordinates into viewport coordinates
 * and sets the bar values either directly or through the viewport's QScroller. Resize, show, hide
 * and scroll events each refresh visibleWidgetRect, which emits only when the rectangle actually
 * changes.
 */
#include "widgets/orbscrollarea.h"

#include <QDebug>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScroller>

#include "animators/orbwheelanimator.h"
#include "eventfilters/orbscrollareawatcher.h"
#include "painting/orbcolors.h"
#include "styles/orbqmenustyler.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "widgets/orbabstractscrollareashadows.h"

namespace {

// Minimum-size hints of an auto-sized area keep at most this height, so it can still shrink.
const int autoSizeMinimumHeight = 32;

} // namespace

class OrbScrollArea::Private : public QObject
{
public:
    explicit Private(OrbScrollArea *owner)
        : QObject(owner)
        , owner(owner)
    {}

    OrbScrollArea *owner;
    bool autoSizeEnabled = false;
    OrbAbstractScrollAreaShadows *shadows = nullptr;
    OrbWheelAnimator *wheelAnimator = nullptr;
    QMargins scrollToMargins;
    QRect visibleWidgetRect = QRect(0, 0, 0, 0);
};

OrbScrollArea::OrbScrollArea(int styleType, QWidget *parent, bool noStyle)
    : QScrollArea(parent)
    , OrbStyleable(styleType)
    , d(new Private(this))
{
    setFrameStyle(0);
    setFocusPolicy(Qt::NoFocus);
    // The content widget takes the viewport's size, within its own size limits.
    setWidgetResizable(true);
    new OrbScrollAreaWatcher(this);
    d->shadows = new OrbAbstractScrollAreaShadows(this, this);
    d->wheelAnimator = new OrbWheelAnimator(this);
    new OrbQMenuStyler(horizontalScrollBar(), OrbStyle::WT_Menu_Default);
    new OrbQMenuStyler(verticalScrollBar(), OrbStyle::WT_Menu_Default);
    setBackgroundColor(this, Qt::transparent);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    if (!noStyle && isStyled())
        OrbScrollArea::applyStyle();
    setObjectName(QStringLiteral("OrbScrollArea"));
}

OrbScrollArea::~OrbScrollArea()
{
    delete d;
}

void OrbScrollArea::scrollTo(QWidget *target, bool animated)
{
    if (!target)
        return;
    QWidget *content = widget();
    if (!content)
        return;
    // Only descendants of the content can be mapped into content coordinates; any other widget is
    // reported and ignored.
    if (!content->isAncestorOf(target)) {
        qWarning() << "Trying to scroll to" << target << "which is not ancestor of scroll area"
                   << this;
        return;
    }
    // The target's own rectangle is mapped to content coordinates.
    ensureRectVisible(QRect(target->mapTo(content, QPoint(0, 0)), target->size()), animated);
}

void OrbScrollArea::ensureRectVisible(const QRect &rect, bool animated)
{
    int h = horizontalScrollBar()->value();
    int v = verticalScrollBar()->value();
    // The scroll values move the rectangle into viewport coordinates, and the margins grow it.
    // With v = 0, a viewport 100 high and a target at y 150 that is 20 high, t spans rows 150 to
    // 169. v then grows by min(150, 169 + 1 - 100) = 70, so the target ends flush with the bottom
    // edge.
    const QRect t = rect.translated(-h, -v) + d->scrollToMargins;
    const QRect view(QPoint(0, 0), viewport()->size());
    if (view.contains(t))
        return;
    // A target larger than the viewport aligns by its top or left edge.
    if (t.top() < view.top())
        v += t.top();
    else if (t.bottom() > view.bottom())
        v += qMin(t.top(), t.bottom() + 1 - view.height());
    if (t.left() < view.left())
        h += t.left();
    else if (t.right() > view.right())
        h += qMin(t.left(), t.right() + 1 - view.width());
    if (animated) {
        QScroller::scroller(viewport())->scrollTo(QPointF(h, v));
    } else {
        // QScrollBar::setValue clamps values that fall outside a bar's range.
        horizontalScrollBar()->setValue(h);
        verticalScrollBar()->setValue(v);
    }
}

void OrbScrollArea::setScrollToMargins(const QMargins &margins)
{
    d->scrollToMargins = margins;
}

QMargins OrbScrollArea::scrollToMargins() const
{
    return d->scrollToMargins;
}

void OrbScrollArea::setAutoSizeEnabled(bool enabled)
{
    if (enabled == d->autoSizeEnabled)
        return;
    d->autoSizeEnabled = enabled;
    // Only the content widget present at this moment is watched; one set later gets no filter.
    if (QWidget *content = widget()) {
        if (enabled)
            content->installEventFilter(this);
        else
            content->removeEventFilter(this);
    }
    // The layout has to re-read the hints, because they now come from the content.
    updateGeometry();
    emit autoSizeEnabledChanged(enabled);
}

bool OrbScrollArea::isAutoSizeEnabled() const
{
    return d->autoSizeEnabled;
}

QRect OrbScrollArea::visibleWidgetRect() const
{
    return d->visibleWidgetRect;
}

OrbAbstractScrollAreaShadows *OrbScrollArea::shadows() const
{
    return d->shadows;
}

OrbWheelAnimator *OrbScrollArea::wheelAnimator() const
{
    return d->wheelAnimator;
}

bool OrbScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // A resized content widget changes the hint the area returns, so the layout has to ask again.
    if (d->autoSizeEnabled && watched == widget() && event->type() == QEvent::Resize)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

QSize OrbScrollArea::sizeHint() const
{
    // Without a content widget the area keeps QScrollArea's hints.
    if (d->autoSizeEnabled && widget())
        return widget()->sizeHint();
    return QScrollArea::sizeHint();
}

QSize OrbScrollArea::minimumSizeHint() const
{
    if (d->autoSizeEnabled && widget()) {
        const QSize hint = widget()->sizeHint();
        // The height is capped so that tall content does not force a tall area: a 300 × 500 hint
        // gives a minimum of 300 × 32, while a 300 × 20 hint keeps 300 × 20.
        return QSize(hint.width(), qMin(hint.height(), autoSizeMinimumHeight));
    }
    return QAbstractScrollArea::minimumSizeHint();
}

void OrbScrollArea::applyStyle()
{
    // An unstyled area never takes a theme style.
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applyScrollAreaStyle(this, styleType());
}

void OrbScrollArea::moveEvent(QMoveEvent *event)
{
    QScrollArea::moveEvent(event);
    // The signals come after the base handling, so receivers already see the new geometry.
    emit moved(event->pos());
    emit geometryChanged(geometry());
}

void OrbScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    emit resized(event->size());
    emit geometryChanged(geometry());
    updateVisibleWidgetRect();
}

void OrbScrollArea::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    emit visibilityChanged(true);
    emit showed();
    updateVisibleWidgetRect();
}

void OrbScrollArea::hideEvent(QHideEvent *event)
{
    QScrollArea::hideEvent(event);
    emit visibilityChanged(false);
    emit hided();
    updateVisibleWidgetRect();
}

void OrbScrollArea::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    updateVisibleWidgetRect();
}

void OrbScrollArea::updateVisibleWidgetRect()
{
    // The rectangle starts at the scroll values and has the viewport's size: bars at 40 and 120
    // with a 300 × 200 viewport give (40, 120, 300, 200). A hidden area reports a null rectangle.
    const QRect rect =
            isVisible()
                    ? QRect(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()),
                            viewport()->size())
                    : QRect();
    if (rect == d->visibleWidgetRect)
        return;
    d->visibleWidgetRect = rect;
    emit visibleWidgetRectChanged(rect);
}
