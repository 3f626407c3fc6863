/*
 * Overlay that draws a bar following the checked button of an exclusive button group. It covers
 * its parent, watches resize events of the parent and of the group's buttons, and registers itself
 * with the group. Each move animates the bar's left and right ends separately as integer x values,
 * and paintEvent draws a rounded bar between their current values at the opacity of the
 * disabled-state animator.
 */
#include "widgets/orbtabindicator.h"

#include <QEvent>
#include <QVariantAnimation>
#include <cmath>

#include "animators/orbdisabledstateanimator.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/orbbutton.h"

namespace {

const int leadingDuration = 150;
const int trailingDuration = 400;

// Start and end are both 0 so the first currentValue is defined, and every value step repaints the
// indicator.
QVariantAnimation *createEdgeAnimation(QWidget *indicator)
{
    auto *animation = new QVariantAnimation(indicator);
    animation->setStartValue(0);
    animation->setEndValue(0);
    QObject::connect(animation, &QVariantAnimation::valueChanged, indicator,
                     [indicator] { indicator->update(); });
    return animation;
}

} // namespace

OrbTabIndicator::OrbTabIndicator(QWidget *parent, OrbExclusiveButtonGroup *group, int mode)
    : QWidget(parent)
    , m_mode(mode)
    , m_group(group)
    , m_leftEdge(createEdgeAnimation(this))
    , m_rightEdge(createEdgeAnimation(this))
    , m_disabledAnimator(new OrbDisabledStateAnimator(1, this))
{
    // Clicks pass through to the buttons underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_disabledAnimator->setWidget(this);
    if (parent)
        parent->installEventFilter(this);
    if (m_group) {
        for (const QPointer<OrbButton> &button : m_group->buttons()) {
            if (button)
                button->installEventFilter(this);
        }
        m_group->setIndicator(this);
    }
    // The overlay is sized to the parent before the first placement, so the bar starts in place
    // without animation.
    if (parent)
        setGeometry(QRect(QPoint(0, 0), parent->size()));
    updatePosition(false);
}

OrbTabIndicator::~OrbTabIndicator() = default;

void OrbTabIndicator::setRadius(int radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
}

int OrbTabIndicator::radius() const
{
    return m_radius;
}

void OrbTabIndicator::setThickness(int thickness)
{
    if (thickness == m_thickness)
        return;
    m_thickness = thickness;
    update();
}

int OrbTabIndicator::thickness() const
{
    return m_thickness;
}

void OrbTabIndicator::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QColor OrbTabIndicator::color() const
{
    return m_color;
}

void OrbTabIndicator::updatePosition(bool animated)
{
    OrbButton *button = m_group ? m_group->currentButton() : nullptr;
    if (!button)
        return;
    const QRect geometry = button->geometry();
    const int center = geometry.left() + geometry.width() / 2;
    // The first call compares against 0, so it counts as moving right unless the centre is 0 or
    // less. The end facing the movement leads: going from a button at 0-100 to one at 200-300, the
    // right end reaches 300 in 150 ms while the left end takes 400 ms to reach 200, so the bar
    // stretches and then shrinks.
    const bool movingRight = m_lastCenter < center;
    m_lastCenter = center;
    animateEdge(m_leftEdge, geometry.left(), !movingRight, animated);
    animateEdge(m_rightEdge, geometry.left() + geometry.width(), movingRight, animated);
}

int OrbTabIndicator::barLeft() const
{
    return m_leftEdge->currentValue().toInt();
}

int OrbTabIndicator::barRight() const
{
    return m_rightEdge->currentValue().toInt();
}

void OrbTabIndicator::animateEdge(QVariantAnimation *animation, int target, bool leading,
                                  bool animated)
{
    if (!animated) {
        animation->stop();
        // At time 0 the current value is the start value, so the edge jumps straight to the
        // target.
        animation->setCurrentTime(0);
        animation->setStartValue(target);
        update();
        return;
    }
    // Starting from the current value lets a new move begin in the middle of an animation without
    // a jump.
    const QVariant from = animation->currentValue();
    animation->stop();
    animation->setCurrentTime(0);
    animation->setStartValue(from);
    animation->setEndValue(target);
    animation->setDuration(leading ? leadingDuration : trailingDuration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->start();
}

bool OrbTabIndicator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == parent()) {
            setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
            updatePosition(false);
        } else if (m_group && m_group->buttons().contains(qobject_cast<OrbButton *>(watched))) {
            updatePosition(false);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OrbTabIndicator::paintEvent(QPaintEvent *)
{
    OrbButton *button = m_group ? m_group->currentButton() : nullptr;
    if (!button)
        return;
    const int a = barLeft();
    const int b = barRight();
    const QRect contents = contentsRect();
    QRectF bar;
    if (m_mode == Underline) {
        // The bar is twice the thickness tall and starts one thickness above the bottom. The clip
        // set below cuts off its lower half, so only the top corners show rounded.
        bar = QRectF(qMin(a, b), contents.top() + contents.height() - m_thickness, qAbs(b - a),
                     2 * m_thickness);
    } else {
        const QRect buttonRect = button->geometry();
        bar = QRectF(qMin(a, b), buttonRect.top(), qAbs(b - a), buttonRect.height());
    }
    OrbPaintContext context(this);
    QPainter *painter = context.painter();
    const double scale = context.scale();
    // The rect is snapped only at a fractional device scale.
    if (std::abs(scale - std::round(scale)) > 1e-12)
        bar = context.snapRect(bar);
    painter->setClipRect(contents, Qt::ReplaceClip);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->setOpacity(m_disabledAnimator->opacity());
    OrbPainting::drawRoundedRect(painter, bar, m_radius, OrbPainting::Overlapping);
}
