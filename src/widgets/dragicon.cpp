/*
 * Keeps a picture widget under the pointer at the current scale. Each accepted scale change reruns
 * place. place converts the picture to logical pixels, scales it, and moves the hot spot between
 * the top middle and the target according to where the scale lies between the smallest and the
 * largest. The drop progress is only stored and triggers a repaint.
 */
#include "widgets/dragicon.h"

#include <cmath>

#include <QCursor>

DragIcon::DragIcon(const QPixmap &picture, const QPoint &targetHotSpot, double smallestScale,
                   double largestScale, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
    , m_scale(largestScale)
    , m_targetHotSpot(targetHotSpot)
    , m_largestScale(largestScale)
    , m_smallestScale(smallestScale)
{
    place();
}

DragIcon::~DragIcon() = default;

double DragIcon::dropAllowedProgress() const
{
    return m_dropAllowedProgress;
}

void DragIcon::setDropAllowedProgress(double progress)
{
    if (qFuzzyCompare(progress, m_dropAllowedProgress))
        return;
    m_dropAllowedProgress = progress;
    update();
}

double DragIcon::scale() const
{
    return m_scale;
}

void DragIcon::setScale(double scale)
{
    // Not a number would size the widget by undefined conversions.
    if (!std::isfinite(scale) || qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    place();
}

void DragIcon::place()
{
    if (m_picture.isNull()) {
        hide();
        return;
    }
    const double ratio = m_picture.devicePixelRatioF();
    // Logical size comes from the device pixel ratio: a 200x100 pixmap at ratio 2 counts as
    // 100x50.
    const QSize logical(qRound(m_picture.width() / ratio), qRound(m_picture.height() / ratio));
    const auto scaled = [this](int side) {
        // The result is clamped to 0..QWIDGETSIZE_MAX, so a negative scale gives zero size.
        return qRound(qBound(0.0, side * m_scale, double(QWIDGETSIZE_MAX)));
    };
    const QSize shown(scaled(logical.width()), scaled(logical.height()));

    // Integer division: a 101-pixel-wide picture starts its hot spot at x 50, 16 pixels below the
    // top.
    const QPointF start(shown.width() / 2, 16);
    const double range = m_largestScale - m_smallestScale;
    // With no range between the two scales the icon is always at its largest.
    const double t = qFuzzyIsNull(range) ? 1.0 : (m_scale - m_smallestScale) / range;
    QPointF hotSpot;
    // At exactly either end the endpoint is used directly instead of being interpolated.
    if (qFuzzyIsNull(t))
        hotSpot = start;
    else if (qFuzzyCompare(t, 1.0))
        hotSpot = m_targetHotSpot;
    else
        hotSpot = start + (QPointF(m_targetHotSpot) - start) * t;

    // Moves the widget so the hot spot, rounded to whole pixels, sits on the cursor.
    move(QCursor::pos() - hotSpot.toPoint());
    setFixedSize(shown);
}
