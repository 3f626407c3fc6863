/*
 * Wraps one OrbPropertyAnimator entry for this object's own progress property. The Start and End
 * calls go straight to the animator, which writes each value back through setProgress, and
 * setProgress emits progressChanged. The started and finished signals come from the underlying
 * QPropertyAnimation and carry the position the animator last set. The parameters decide the
 * range, usually 0 to 1.
 */
#include "animators/orbprogressanimator.h"

#include <QPropertyAnimation>
#include <cmath>

namespace {
constexpr char progressProperty[] = "progress";
} // namespace

OrbProgressAnimator::OrbProgressAnimator(QObject *parent, const OrbAnimationParams &params)
    : QObject(parent)
    , m_animator(new OrbPropertyAnimator(this))
{
    // Registered under its qualified name so that signals carrying Pos can be queued and stored in
    // a QVariant.
    qRegisterMetaType<OrbPropertyAnimator::Pos>("OrbPropertyAnimator::Pos");
    m_animator->setupAnimation(this, progressProperty, params);
    QPropertyAnimation *animation = m_animator->animation(progressProperty);
    // direction() reports the position last asked for, so a finished move toward End reports End.
    connect(animation, &QAbstractAnimation::finished, this, [this] { emit finished(direction()); });
    connect(animation, &QAbstractAnimation::stateChanged, this,
            [this](QAbstractAnimation::State newState, QAbstractAnimation::State oldState) {
                // Only a change from Stopped to Running counts as a start; a change from Paused to
                // Running is a resume, such as after the animator pauses a move to reverse it.
                if (newState == QAbstractAnimation::Running &&
                    oldState == QAbstractAnimation::Stopped)
                    emit started(direction());
            });
}

OrbProgressAnimator::~OrbProgressAnimator() = default;

void OrbProgressAnimator::animateValue(OrbPropertyAnimator::Pos pos)
{
    m_animator->animateValue(progressProperty, pos);
}

void OrbProgressAnimator::animateToEnd()
{
    animateValue(OrbPropertyAnimator::End);
}

void OrbProgressAnimator::animateToStart()
{
    animateValue(OrbPropertyAnimator::Start);
}

void OrbProgressAnimator::setValue(OrbPropertyAnimator::Pos pos, bool animated)
{
    m_animator->setValue(progressProperty, pos, animated);
}

void OrbProgressAnimator::resetToStart()
{
    setValue(OrbPropertyAnimator::Start, false);
}

void OrbProgressAnimator::resetToEnd()
{
    setValue(OrbPropertyAnimator::End, false);
}

OrbPropertyAnimator::Pos OrbProgressAnimator::direction() const
{
    return m_animator->direction(progressProperty);
}

bool OrbProgressAnimator::isActive() const
{
    return m_animator->isActive(progressProperty);
}

void OrbProgressAnimator::setAnimationParams(const OrbAnimationParams &params)
{
    m_animator->setupAnimation(this, progressProperty, params);
}

double OrbProgressAnimator::progress() const
{
    return m_progress;
}

void OrbProgressAnimator::setProgress(double progress)
{
    // A NaN would stick: it compares unequal to everything that follows.
    if (std::isnan(progress) || qFuzzyCompare(progress, m_progress))
        return;
    m_progress = progress;
    emit progressChanged(progress);
}
