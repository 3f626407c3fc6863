#include "animators/orbabstractanimator.h"

#include <QEventLoop>
#include <QVariantAnimation>
#include <QWidget>

OrbAbstractAnimator::OrbAbstractAnimator(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyValue(value); });
    connect(m_animation, &QVariantAnimation::finished, this, &OrbAbstractAnimator::finished);
}

OrbAbstractAnimator::~OrbAbstractAnimator() = default;

bool OrbAbstractAnimator::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void OrbAbstractAnimator::stop()
{
    m_animation->stop();
}

void OrbAbstractAnimator::setDuration(int durationMs)
{
    m_duration = qMax(0, durationMs);
}

void OrbAbstractAnimator::animate(const QVariant &from, const QVariant &to, bool animated,
                                  bool wait)
{
    if (from == to) {
        // A move cut short here still ends at its target, with what reaching it does (an
        // opacity animator hides at 0). The value read back may already equal the target while
        // the move is short of it: a window keeps its opacity in steps of 1/255.
        if (isRunning()) {
            stop();
            applyValue(to);
        }
        return;
    }
    int duration = m_duration;
    if (isRunning()) {
        duration = m_animation->duration() - m_animation->currentTime();
        stop();
    }
    if (!m_widget || !m_widget->isVisible() || !animated || duration <= 0) {
        applyValue(to);
        return;
    }
    // Back at the start before the end value changes: the animation applies its value at the
    // current time on every change of its values, and a stopped one stands at its last end, so
    // the new target would be applied at once (a fade-out would hide the window unfaded).
    m_animation->setStartValue(from);
    m_animation->setCurrentTime(0);
    m_animation->setDuration(duration);
    m_animation->setEndValue(to);
    m_animation->start(QAbstractAnimation::KeepWhenStopped);
    if (!wait)
        return;

    // The widget, and this animator with it, may be deleted by an event handled while waiting:
    // the loop then ends and nothing of this object is touched afterwards.
    QEventLoop loop;
    connect(m_animation, &QAbstractAnimation::stateChanged, &loop,
            [&loop](QAbstractAnimation::State state) {
                if (state == QAbstractAnimation::Stopped)
                    loop.quit();
            });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (isRunning())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}
