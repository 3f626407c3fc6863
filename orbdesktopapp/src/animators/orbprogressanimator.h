// One animated double property "progress" (normally 0 to 1) that reports when a move starts and
// when it finishes.
#pragma once

#include <QObject>

#include "animators/orbpropertyanimator.h"

class OrbProgressAnimator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double progress READ progress WRITE setProgress)

public:
    OrbProgressAnimator(QObject *parent, const OrbAnimationParams &params);
    ~OrbProgressAnimator() override;

    void animateValue(OrbPropertyAnimator::Pos pos);
    void animateToEnd();
    void animateToStart();
    void setValue(OrbPropertyAnimator::Pos pos, bool animated);
    void resetToStart();
    void resetToEnd();

    OrbPropertyAnimator::Pos direction() const;
    bool isActive() const;
    void setAnimationParams(const OrbAnimationParams &params);

    double progress() const;
    void setProgress(double progress);

signals:
    void progressChanged(double progress);
    // Emitted when a move starts from rest, not when a paused one resumes.
    void started(OrbPropertyAnimator::Pos destPos);
    void finished(OrbPropertyAnimator::Pos currPos);

private:
    double m_progress = 0.0;
    OrbPropertyAnimator *m_animator;
};
