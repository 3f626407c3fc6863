/*
 * Fades a translucent veil over its window. One animator's progress, from 0 to 1, drives both
 * whether the widget is shown and how opaque its fill is painted. A geometry watcher keeps the
 * veil the same size as the window. The overridden setVisible only starts the animation; the
 * progress handler does the real showing and hiding.
 */
#include "windows/orbwindowblockedoverlay.h"

#include <QEasingCurve>
#include <QPainter>

#include "animators/orbprogressanimator.h"
#include "eventfilters/orbgeometrywatcher.h"
#include "styles/orbstylemanager.h"
#include "windows/orbwindow.h"

OrbWindowBlockedOverlay::OrbWindowBlockedOverlay(OrbWindow *window)
    : QWidget(window)
    , OrbStyleable(-1)
    , m_animator(new OrbProgressAnimator(this,
                                         OrbAnimationParams(QEasingCurve::OutCubic, 150,
                                                            QEasingCurve::InCubic, 350, 0.0, 1.0)))
{
    // Starting at progress 0 makes the first show fade in from nothing.
    m_animator->resetToStart();
    connect(m_animator, &OrbProgressAnimator::progressChanged, this, [this](double progress) {
        // Near-zero progress counts as zero, so the widget is hidden only once the fade-out
        // finishes. This calls QWidget::setVisible directly because the override would only
        // restart the animation.
        if (qAbs(progress) <= 1e-12) {
            QWidget::setVisible(false);
        } else {
            QWidget::setVisible(true);
            update();
        }
    });
    // Only the reported size is used; the overlay's position is never changed here.
    auto *watcher = new OrbGeometryWatcher(window, OrbGeometryWatcher::ParentMode);
    connect(watcher, &OrbGeometryWatcher::geometryChanged, this,
            [this](const QRect &rect) { resize(rect.size()); });
    if (window)
        resize(window->size());
    QWidget::setVisible(false);
    applyStyle();
    setObjectName(QStringLiteral("OrbWindowBlockedOverlay"));
}

OrbWindowBlockedOverlay::~OrbWindowBlockedOverlay() = default;

void OrbWindowBlockedOverlay::setVisible(bool visible)
{
    if (visible) {
        // Raising it puts the veil above sibling widgets created after it.
        raise();
        m_animator->animateToEnd();
    } else {
        m_animator->animateToStart();
    }
}

void OrbWindowBlockedOverlay::applyStyle()
{
    if (OrbStyle *style = currentStyle()) {
        m_animator->setAnimationParams(style->animationParams(OrbStyle::AN_BlockedOverlay));
        m_veilColor = style->color(OrbStyle::CL_Window_BlockedOverlay);
    }
    update();
}

double OrbWindowBlockedOverlay::progress() const
{
    return m_animator->progress();
}

QColor OrbWindowBlockedOverlay::veilColor() const
{
    return m_veilColor;
}

void OrbWindowBlockedOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Opacity follows the animation progress, so the fill fades rather than blinking on and off.
    painter.setOpacity(m_animator->progress());
    painter.fillRect(rect(), m_veilColor);
}
