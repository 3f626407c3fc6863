/*
 * Animates three widget-state progresses, hovered, pressed and checked, each a Qt property of this
 * object that OrbPropertyAnimator moves between its start and end values. The boolean setters
 * record a target and ask the animator for Start or End, animated only when both the caller and
 * isAnimationEnabled allow it. Each progress setter stores the value, emits its signal and
 * repaints the widget. Parameters come from the current style at construction and on every
 * applyStyle, except hovered or checked ones set explicitly. In mode 2 the event filter maps focus
 * to checked and enter or leave to hovered.
 */
#include "animators/orbwidgetstateanimator.h"

#include <QEvent>

#include "animators/orbpropertyanimator.h"
#include "styles/orbstylemanager.h"

namespace {
// Names of this object's Q_PROPERTYs, which the property animator writes by name, so they must
// match the declarations exactly.
constexpr char hoveredProgressProperty[] = "hoveredProgress";
constexpr char pressedProgressProperty[] = "pressedProgress";
constexpr char checkedProgressProperty[] = "checkedProgress";
} // namespace

OrbWidgetStateAnimator::OrbWidgetStateAnimator(int mode, QObject *parent)
    : OrbDisabledStateAnimator(mode, parent)
{
    // Registers the three properties with the style's parameters, which also writes their start
    // values; without a current style nothing is registered until applyStyle.
    applyStateParams();
}

OrbWidgetStateAnimator::~OrbWidgetStateAnimator() = default;

void OrbWidgetStateAnimator::setTarget(bool &target, const char *property, bool value,
                                       bool animated)
{
    // Comparing with the stored target, not the progress, keeps a repeated enter or press from
    // restarting a move already heading to the same end.
    if (value == target)
        return;
    target = value;
    // E.g. setHovered(true, true) with animations disabled sets hoveredProgress to its end value
    // at once.
    propertyAnimator()->setValue(property,
                                 value ? OrbPropertyAnimator::End : OrbPropertyAnimator::Start,
                                 animated && isAnimationEnabled());
}

void OrbWidgetStateAnimator::setHovered(bool value, bool animated)
{
    setTarget(m_hovered, hoveredProgressProperty, value, animated);
}

void OrbWidgetStateAnimator::setPressed(bool value, bool animated)
{
    setTarget(m_pressed, pressedProgressProperty, value, animated);
}

void OrbWidgetStateAnimator::setChecked(bool value, bool animated)
{
    setTarget(m_checked, checkedProgressProperty, value, animated);
}

void OrbWidgetStateAnimator::setHoveredAnimated(bool value)
{
    setHovered(value, isAnimationEnabled());
}

void OrbWidgetStateAnimator::setCheckedAnimated(bool value)
{
    setChecked(value, isAnimationEnabled());
}

bool OrbWidgetStateAnimator::isPressed() const
{
    return m_pressed;
}

bool OrbWidgetStateAnimator::isChecked() const
{
    return m_checked;
}

double OrbWidgetStateAnimator::hoveredProgress() const
{
    return m_hoveredProgress;
}

void OrbWidgetStateAnimator::setHoveredProgress(double progress)
{
    // When storeProgress reports no change, neither the signal nor the repaint follows.
    if (!storeProgress(m_hoveredProgress, progress))
        return;
    emit hoveredProgressChanged(progress);
    updateWidget();
}

double OrbWidgetStateAnimator::pressedProgress() const
{
    return m_pressedProgress;
}

void OrbWidgetStateAnimator::setPressedProgress(double progress)
{
    if (!storeProgress(m_pressedProgress, progress))
        return;
    emit pressedProgressChanged(progress);
    updateWidget();
}

double OrbWidgetStateAnimator::checkedProgress() const
{
    return m_checkedProgress;
}

void OrbWidgetStateAnimator::setCheckedProgress(double progress)
{
    if (!storeProgress(m_checkedProgress, progress))
        return;
    emit checkedProgressChanged(progress);
    updateWidget();
}

void OrbWidgetStateAnimator::setExplicitParams(bool &explicitFlag, const char *property,
                                               const OrbAnimationParams &params)
{
    // Set first, so a later applyStyle skips this property and keeps the explicit parameters.
    explicitFlag = true;
    // Setting up a registered property again only replaces parameters that differ.
    propertyAnimator()->setupAnimation(this, property, params);
}

void OrbWidgetStateAnimator::setHoveredAnimationParams(const OrbAnimationParams &params)
{
    setExplicitParams(m_hoveredParamsSet, hoveredProgressProperty, params);
}

void OrbWidgetStateAnimator::setCheckedAnimationParams(const OrbAnimationParams &params)
{
    setExplicitParams(m_checkedParamsSet, checkedProgressProperty, params);
}

void OrbWidgetStateAnimator::applyStyle()
{
    OrbDisabledStateAnimator::applyStyle();
    // After the base class's own style handling, the three state properties take the new theme's
    // parameters.
    applyStateParams();
}

void OrbWidgetStateAnimator::applyStateParams()
{
    const OrbStyle *style = currentStyle();
    if (!style)
        return;
    OrbPropertyAnimator *animator = propertyAnimator();
    if (!m_hoveredParamsSet)
        animator->setupAnimation(this, hoveredProgressProperty,
                                 style->animationParams(OrbStyle::AN_Hovered));
    // Pressed parameters have no explicit setter, so they always follow the style.
    animator->setupAnimation(this, pressedProgressProperty,
                             style->animationParams(OrbStyle::AN_Pressed));
    if (!m_checkedParamsSet)
        animator->setupAnimation(this, checkedProgressProperty,
                                 style->animationParams(OrbStyle::AN_Checked));
}

bool OrbWidgetStateAnimator::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *watchedWidget = widget();
    // Only the watched widget's own events count, and only in mode 2; other modes leave hover and
    // focus to callers.
    if (watched == watchedWidget && mode() == 2) {
        switch (event->type()) {
        case QEvent::FocusIn:
            setCheckedAnimated(true);
            break;
        case QEvent::FocusOut:
            setCheckedAnimated(false);
            break;
        case QEvent::Enter:
            // A disabled widget shows no hover.
            setHoveredAnimated(watchedWidget->isEnabled());
            break;
        case QEvent::Leave:
            setHoveredAnimated(false);
            break;
        default:
            break;
        }
    }
    // Every event is passed on to the base class, whose answer decides whether it is consumed.
    return OrbDisabledStateAnimator::eventFilter(watched, event);
}
