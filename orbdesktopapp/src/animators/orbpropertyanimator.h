// Moves Qt properties between a start and an end value, with an easing curve and duration per
// direction; a move reversed half-way continues from the value it had reached.
#pragma once

#include <QMetaType>
#include <QObject>

#include "styles/orbstyle.h"

class QPropertyAnimation;

class OrbPropertyAnimator : public QObject
{
public:
    enum Pos {
        Start = 0,
        End = 1,
    };

    explicit OrbPropertyAnimator(QObject *parent = nullptr);
    ~OrbPropertyAnimator() override;

    // Registers the property of the target under its name and writes the start value; a name
    // already registered only takes the new parameters. One item per name, whatever the target.
    void setupAnimation(QObject *target, const char *name, const OrbAnimationParams &params);

    void animateValue(const char *name, Pos pos);
    void setValue(const char *name, Pos pos, bool animated);

    // The position most recently asked for; Start for an unregistered name.
    Pos direction(const char *name) const;
    // Running or paused.
    bool isActive(const char *name) const;
    OrbAnimationParams animationParams(const char *name) const;
    QPropertyAnimation *animation(const char *name) const;

private:
    class Private;
    Private *d;
};

Q_DECLARE_METATYPE(OrbPropertyAnimator::Pos)
