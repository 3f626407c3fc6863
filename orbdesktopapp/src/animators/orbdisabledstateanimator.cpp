/*
 * Holds a disabled target and an animated disabledProgress property that OrbPropertyAnimator moves
 * between the theme's start and end values. setDisabledState picks the target and animates only
 * when both the call and setAnimationEnabled allow it. In any nonzero mode, an event filter calls
 * it on each EnabledChange of the attached widget. Each accepted progress change emits
 * disabledProgressChanged and repaints the widget. opacity() turns the progress into 1 - progress
 * × a factor taken from the theme unless set explicitly.
 */
#include "animators/orbdisabledstateanimator.h"

#include <QEvent>
#include <cmath>

#include "animators/orbpropertyanimator.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"

namespace {
// The Q_PROPERTY name the property animator drives; it must match the declaration in the header,
// or setupAnimation finds no property.
constexpr char disabledProgressProperty[] = "disabledProgress";
} // namespace

OrbDisabledStateAnimator::OrbDisabledStateAnimator(int mode, QObject *parent)
    : QObject(parent)
    , OrbStyleable(-1)
    , m_mode(mode)
    , m_propertyAnimator(new OrbPropertyAnimator(this))
{
    // Called by qualified name because, in a constructor, only this class's version can run. When
    // a style exists, it registers the progress animation with the theme's parameters before any
    // setDisabledState call.
    OrbDisabledStateAnimator::applyStyle();
}

OrbDisabledStateAnimator::~OrbDisabledStateAnimator() = default;

void OrbDisabledStateAnimator::setWidget(QWidget *widget)
{
    // m_widget is a QPointer, so a widget deleted in the meantime reads as null here and nothing
    // is removed.
    if (m_widget)
        m_widget->removeEventFilter(this);
    m_widget = widget;
    if (!widget)
        return;
    if (m_mode != 0)
        widget->installEventFilter(this);
    // Syncs to the widget's current state and animates only when the widget is visible. An enabled
    // widget leaves m_disabled false, so this call does nothing.
    setDisabledState(!widget->isEnabled(), widget->isVisible());
}

QWidget *OrbDisabledStateAnimator::widget() const
{
    return m_widget;
}

bool OrbDisabledStateAnimator::isAnimationEnabled() const
{
    return m_animationEnabled;
}

void OrbDisabledStateAnimator::setAnimationEnabled(bool enabled)
{
    m_animationEnabled = enabled;
}

void OrbDisabledStateAnimator::setDisabledState(bool disabled, bool animated)
{
    // A repeated call returns here, so a move already running toward the same target is neither
    // restarted nor jumped.
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    m_propertyAnimator->setValue(disabledProgressProperty,
                                 disabled ? OrbPropertyAnimator::End : OrbPropertyAnimator::Start,
                                 animated && m_animationEnabled);
}

bool OrbDisabledStateAnimator::isDisabled() const
{
    return m_disabled;
}

double OrbDisabledStateAnimator::disabledProgress() const
{
    return m_disabledProgress;
}

void OrbDisabledStateAnimator::setDisabledProgress(double progress)
{
    // Unchanged or NaN values emit nothing and cause no repaint.
    if (!storeProgress(m_disabledProgress, progress))
        return;
    emit disabledProgressChanged(progress);
    updateWidget();
}

bool OrbDisabledStateAnimator::isDisabledProgressNonZero() const
{
    return std::abs(m_disabledProgress) > 1e-12;
}

double OrbDisabledStateAnimator::opacity() const
{
    // Example: progress 0.5 with a factor of 0.6 gives 1 - 0.3 = 0.7; fully disabled gives 1 - 0.6
    // = 0.4.
    return 1.0 - m_disabledProgress * m_disabledOpacity;
}

void OrbDisabledStateAnimator::setDisabledOpacity(double opacity)
{
    m_disabledOpacitySet = true;
    m_disabledOpacity = opacity;
}

void OrbDisabledStateAnimator::applyStyle()
{
    const OrbStyle *style = currentStyle();
    if (!style)
        return;
    // Once setDisabledOpacity has been called, theme changes keep the explicit factor and only
    // replace the animation parameters.
    if (!m_disabledOpacitySet)
        m_disabledOpacity = style->opacity(OrbStyle::OP_Disabled);
    m_propertyAnimator->setupAnimation(this, disabledProgressProperty,
                                       style->animationParams(OrbStyle::AN_Disabled));
}

bool OrbDisabledStateAnimator::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only watches; returning the base result lets the event reach the widget
    // unchanged.
    if (watched == m_widget && m_mode != 0 && event->type() == QEvent::EnabledChange)
        setDisabledState(!m_widget->isEnabled(), m_widget->isVisible());
    return QObject::eventFilter(watched, event);
}

bool OrbDisabledStateAnimator::storeProgress(double &field, double value)
{
    if (std::isnan(value) || qFuzzyCompare(field, value))
        return false;
    field = value;
    return true;
}

void OrbDisabledStateAnimator::updateWidget()
{
    if (m_widget)
        m_widget->update();
}
