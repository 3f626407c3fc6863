/*
 * Base of the small button bars that float over the canvas. The widget lives on the view's
 * viewport and keeps itself centred above a scene rectangle, moving again whenever a workplace
 * view reports a zoom or visible-area change. Subclasses build their bar with createRow, addButton
 * and roundEnds. Each button is filtered here, so the cursor shows a closed hand while pressed and
 * an open hand on release. clampedToView keeps a position inside the canvas with an 8 px margin.
 */
#include "canvas/abstractcontrolwidget.h"

#include <QEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <algorithm>

#include "canvas/workplaceview.h"
#include "styles/orbstyle.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"

namespace {

constexpr int controlWidgetGap = 19;
constexpr int controlWidgetViewMargin = 8;
constexpr int closedHandCursor = 1;
constexpr int openHandCursor = 2;
constexpr int controlWidgetEndRadius = 16;

} // namespace

AbstractControlWidget::AbstractControlWidget(QAbstractScrollArea *view)
    : QWidget(view->viewport())
    , m_view(qobject_cast<QGraphicsView *>(view))
{
    // Only a WorkplaceView reports zoom and visible-scene changes. On other views the bar moves
    // only when setRect is called.
    if (auto *canvas = qobject_cast<WorkplaceView *>(view)) {
        connect(canvas, &WorkplaceView::zoomChanged, this, [this] { updatePosition(); });
        connect(canvas, &WorkplaceView::visibleSceneChanged, this, [this] { updatePosition(); });
    }
}

void AbstractControlWidget::setRect(const QRectF &rect)
{
    m_rect = rect;
    updatePosition();
}

QRectF AbstractControlWidget::rect() const
{
    return m_rect;
}

QGraphicsView *AbstractControlWidget::view() const
{
    return m_view;
}

QPoint AbstractControlWidget::viewportPosition(const QPointF &scenePoint) const
{
    return m_view ? m_view->mapFromScene(scenePoint) : scenePoint.toPoint();
}

QPoint AbstractControlWidget::positionAboveRect() const
{
    // The bar's half width and its height plus the 19 px gap are viewport pixels, and the inverted
    // view transform turns them into scene units. Example at 2x zoom with a 100x30 bar: p is (25,
    // 24.5). The corner then goes 25 scene units left of the rectangle's centre and 24.5 above its
    // top, so the bar's bottom sits 19 px above the rectangle on screen.
    const QPointF p =
            m_view->transform().inverted().map(QPointF(width() / 2.0, height() + controlWidgetGap));
    // Needs a view; updatePosition checks for one before calling.
    return viewportPosition(QPointF(m_rect.x() + m_rect.width() / 2 - p.x(), m_rect.y() - p.y()));
}

void AbstractControlWidget::updatePosition()
{
    if (m_view)
        move(positionAboveRect());
}

QPoint AbstractControlWidget::clampedToView(const QPoint &pos) const
{
    // The application's workplace view sets the bounds when there is one; the bar's own view is
    // the fallback.
    const QWidget *canvas = WorkplaceView::instance();
    if (!canvas)
        canvas = m_view;
    if (!canvas)
        return pos;
    // Example with a 300 px wide view and a 100 px bar: x = 3 becomes 8, and x = 250 becomes
    // min(250, 300 - 100 - 8) = 192.
    int x = std::max(pos.x(), controlWidgetViewMargin);
    int y = std::max(pos.y(), controlWidgetViewMargin);
    // Not std::clamp: a view narrower than the bar puts it at the far margin, even off the left.
    x = std::min(x, canvas->width() - width() - controlWidgetViewMargin);
    y = std::min(y, canvas->height() - height() - controlWidgetViewMargin);
    return QPoint(x, y);
}

QHBoxLayout *AbstractControlWidget::createRow()
{
    // With a translucent background only the buttons and delimiters paint, so the rounded ends
    // show the canvas behind them.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Style::cursor(openHandCursor));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Subclasses fill this inner row, which sits nested in the outer layout.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    outer->addLayout(row);
    return row;
}

OrbButton *AbstractControlWidget::addButton(QHBoxLayout *row, const QString &iconName,
                                            const QColor &pressed)
{
    // The row's count includes earlier delimiters, but it is zero only before the first button, so
    // n buttons get n - 1 delimiters.
    if (row->count() > 0)
        addDelimiter(row);
    auto *button = new OrbButton(Style::WT_Button_CanvasBar, iconName, this);
    const OrbStateColors current = button->backgroundColors();
    // Normal and hovered colours keep the style's values, pressed takes the caller's colour, and
    // the fourth state gets an invalid QColor.
    button->setBackgroundColors(OrbStateColors(
            current[OrbStateColors::Normal], current[OrbStateColors::Hovered], pressed, QColor()));
    // The bar filters its own buttons, so eventFilter below can switch the hand cursor over them.
    button->installEventFilter(this);
    row->addWidget(button);
    return button;
}

void AbstractControlWidget::addDelimiter(QHBoxLayout *row)
{
    auto *delimiter = new OrbDelimiter(Style::WT_Delimiter_CanvasControl, Qt::Vertical, this);
    delimiter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(delimiter);
}

void AbstractControlWidget::roundEnds(OrbButton *first, OrbButton *last)
{
    // The first and last buttons get opposite corner pairs at 16 px, so both ends of the row are
    // rounded and the inner joins stay square.
    first->setCornerRadii(OrbMargins(controlWidgetEndRadius, 0, 0, controlWidgetEndRadius));
    last->setCornerRadii(OrbMargins(0, controlWidgetEndRadius, controlWidgetEndRadius, 0));
}

bool AbstractControlWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *widget = qobject_cast<QWidget *>(watched)) {
        if (event->type() == QEvent::MouseButtonPress)
            widget->setCursor(Style::cursor(closedHandCursor));
        else if (event->type() == QEvent::MouseButtonRelease)
            widget->setCursor(Style::cursor(openHandCursor));
    }
    // The event is never consumed here, so the buttons still get their presses and releases.
    return QWidget::eventFilter(watched, event);
}
