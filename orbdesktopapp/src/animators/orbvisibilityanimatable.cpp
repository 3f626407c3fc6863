/*
 * Fades a widget in and out by driving a progress animator whose value is the widget's opacity.
 * VisibilityAnimator reads the starting opacity from the window or its opacity effect, writes
 * every progress step back, shows the widget as soon as the value leaves zero and hides it when it
 * returns there. OrbVisibilityAnimatable creates the animator lazily, on the first animated
 * request or slide setup. It turns the effect's source caching on and off around each move and
 * calls visibilityAnimationFinished after a fade-in. Until an animator exists, an unanimated
 * request just toggles visibility.
 */
#include "animators/orbvisibilityanimatable.h"

#include <QDebug>
#include <QEasingCurve>
#include <QEvent>
#include <cmath>

#include "animators/orbprogressanimator.h"
#include "painting/orbgraphicsopacityeffect.h"

namespace {

// Opacities within this distance of 0 or 1 count as exactly hidden or exactly shown.
constexpr double opacityEpsilon = 1e-12;
// Above opacityEpsilon, so writing it counts as visible and onProgressChanged shows the widget
// instead of hiding it.
constexpr double firstVisibleOpacity = 0.001;

bool isVisibleToParent(const QWidget *widget)
{
    return widget->isVisibleTo(widget->parentWidget());
}

OrbGraphicsOpacityEffect *opacityEffectOf(const QWidget *widget)
{
    return qobject_cast<OrbGraphicsOpacityEffect *>(widget->graphicsEffect());
}

} // namespace

// The progress is the widget's opacity: 0 hidden, 1 shown.
class OrbVisibilityAnimatable::VisibilityAnimator : public OrbProgressAnimator
{
public:
    explicit VisibilityAnimator(QWidget *target)
        : OrbProgressAnimator(target, OrbAnimationParams(QEasingCurve::OutCubic, 250,
                                                         QEasingCurve::InCubic, 250, 0.0, 1.0))
        , m_target(target)
    {
        target->installEventFilter(this);
        // A target already fully opaque starts at the End position, so the first hide fades down
        // from 1 instead of jumping from the start value. readOpacityFromTarget may also create
        // the opacity effect as it reads.
        if (std::abs(readOpacityFromTarget() - 1.0) <= opacityEpsilon)
            resetToEnd();
        connect(this, &OrbProgressAnimator::progressChanged, this,
                [this](double value) { onProgressChanged(value); });
        // A move cut short where it began (a fade-in turned back on its first step) neither
        // writes its value nor reports it: the widget would stay shown at its first visible
        // opacity. Whatever the way, the end of a move settles opacity and visibility.
        connect(this, &OrbProgressAnimator::finished, this, [this](OrbPropertyAnimator::Pos pos) {
            const double settled = pos == OrbPropertyAnimator::End ? 1.0 : 0.0;
            setProgress(settled);
            onProgressChanged(settled);
        });
    }

    void setSlideParams(Qt::Edge edge, int distance)
    {
        if (!m_target)
            return;
        if (m_target->isWindow()) {
            qCritical() << "Can't set slide params for window" << m_target;
            return;
        }
        OrbGraphicsOpacityEffect *effect = opacityEffectOf(m_target);
        if (!effect) {
            // Another kind of effect stays where it is.
            if (m_target->graphicsEffect())
                return;
            // Slide parameters live on the opacity effect. A missing one is created at opacity 1
            // for a widget visible to its parent and 0 otherwise, so adding it does not change
            // what is seen.
            effect = new OrbGraphicsOpacityEffect(m_target);
            effect->setOpacity(isVisibleToParent(m_target) ? 1.0 : 0.0);
        }
        effect->setSlideParams(edge, distance);
    }

    double readOpacityFromTarget()
    {
        if (!m_target) {
            qCritical() << "Change opacity for" << m_target << "is not implemented";
            return 1.0;
        }
        double opacity = 1.0;
        if (m_target->isWindow()) {
            opacity = m_target->windowOpacity();
        } else if (OrbGraphicsOpacityEffect *effect = opacityEffectOf(m_target)) {
            opacity = effect->opacity();
        } else if (m_target->graphicsEffect()) {
            qCritical() << "Change opacity for" << m_target << "is not implemented";
            return 1.0;
        } else {
            // A plain widget without an effect gets one, set to 1 or 0 by its current visibility,
            // so later writes have somewhere to go.
            opacity = isVisibleToParent(m_target) ? 1.0 : 0.0;
            (new OrbGraphicsOpacityEffect(m_target))->setOpacity(opacity);
        }
        // The negated range test also catches NaN, which fails both comparisons; such a value is
        // reported and treated as fully shown.
        if (!(opacity >= 0.0 && opacity <= 1.0)) {
            qCritical() << "Opacity is out of range" << opacity << "for" << m_target;
            return 1.0;
        }
        return opacity;
    }

    void writeOpacityToTarget(double value)
    {
        // Callers check m_target first. Windows take window opacity and widgets take the effect,
        // which is created on demand unless another effect occupies the slot; in that case nothing
        // is written.
        if (m_target->isWindow()) {
            m_target->setWindowOpacity(value);
            return;
        }
        OrbGraphicsOpacityEffect *effect = opacityEffectOf(m_target);
        if (!effect) {
            if (m_target->graphicsEffect()) {
                qCritical() << "Cant apply opacity for:" << m_target;
                return;
            }
            effect = new OrbGraphicsOpacityEffect(m_target);
        }
        effect->setOpacity(value);
    }

    QWidget *target() const { return m_target; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Hidden by other means: the next animated show fades in from nothing.
        if (watched == m_target && event->type() == QEvent::HideToParent)
            resetToStart();
        return OrbProgressAnimator::eventFilter(watched, event);
    }

private:
    void onProgressChanged(double value)
    {
        if (!m_target)
            return;
        // A value outside 0..1 is written at the nearer bound, e.g. 1.02 as 1.
        value = qBound(0.0, value, 1.0);
        writeOpacityToTarget(value);
        if (std::abs(value) <= opacityEpsilon) {
            // A fade-out turned back into a fade-in on its way down keeps the widget shown.
            if (!(isActive() && direction() == OrbPropertyAnimator::End))
                m_target->hide();
        } else if (!isVisibleToParent(m_target)) {
            // Any value above opacityEpsilon, such as firstVisibleOpacity, makes a hidden widget
            // visible before it is seen fading.
            m_target->show();
        }
    }

    // Guarded pointer: once the widget is destroyed, the null checks above make these methods
    // return early.
    QPointer<QWidget> m_target;
};

OrbVisibilityAnimatable::OrbVisibilityAnimatable(QWidget *widget)
    : m_widget(widget)
{}

OrbVisibilityAnimatable::~OrbVisibilityAnimatable()
{
    if (m_animator) {
        // Its last signals must not reach this half-destroyed object.
        m_animator->blockSignals(true);
        delete m_animator;
    }
}

void OrbVisibilityAnimatable::ensureAnimator()
{
    // Nothing is built for a null widget, so later calls fall back to the branches that test
    // m_widget.
    if (m_animator || !m_widget)
        return;
    auto *animator = new VisibilityAnimator(m_widget);
    m_animator = animator;
    // Both connections use the animator as context, so they go away with it; source caching is on
    // only between a move's start and its finish.
    QObject::connect(animator, &OrbProgressAnimator::started, animator, [animator] {
        if (QWidget *target = animator->target())
            if (auto *effect = opacityEffectOf(target))
                effect->startSourceCaching();
    });
    QObject::connect(animator, &OrbProgressAnimator::finished, animator,
                     [this, animator](OrbPropertyAnimator::Pos pos) {
                         if (QWidget *target = animator->target())
                             if (auto *effect = opacityEffectOf(target))
                                 effect->stopSourceCaching();
                         // Only a move ending at End, that is a completed fade-in, reaches the
                         // virtual hook.
                         if (pos == OrbPropertyAnimator::End)
                             visibilityAnimationFinished();
                     });
}

void OrbVisibilityAnimatable::setVisibleAnimated(bool visible, bool animated)
{
    if (animated)
        ensureAnimator();
    if (m_animator) {
        const OrbPropertyAnimator::Pos pos =
                visible ? OrbPropertyAnimator::End : OrbPropertyAnimator::Start;
        // With an animator present, an instant change still goes through it, so its position, the
        // opacity and the visibility stay in step.
        if (!animated) {
            m_animator->setValue(pos, false);
            return;
        }
        // Shown at once, fading in from nearly nothing; the fade starts from the beginning
        // whatever the animator last reached.
        if (visible && m_widget && !isVisibleToParent(m_widget)) {
            m_animator->resetToStart();
            m_animator->setProgress(firstVisibleOpacity);
        }
        // Start means hidden and End means shown; a move reversed mid-way continues from the
        // opacity it had reached.
        m_animator->animateValue(pos);
    } else if (m_widget) {
        // Without an animator, because no animation was ever asked for, visibility changes
        // directly.
        m_widget->setVisible(visible);
    } else {
        qWarning() << "Can't change visibility, no base widget was setted";
    }
}

// Does nothing by default; subclasses override it to react once a fade-in has completed.
void OrbVisibilityAnimatable::visibilityAnimationFinished() {}

void OrbVisibilityAnimatable::showAnimated()
{
    setVisibleAnimated(true, true);
}

void OrbVisibilityAnimatable::hideAnimated()
{
    setVisibleAnimated(false, true);
}

void OrbVisibilityAnimatable::setSlideParams(Qt::Edge edge, int distance)
{
    // Creates the animator if needed, so the parameters reach an opacity effect before the first
    // fade.
    ensureAnimator();
    if (m_animator)
        m_animator->setSlideParams(edge, distance);
}
