/*
 * Drives named properties of target objects between a start and an end value from
 * OrbAnimationParams. Each name gets one QPropertyAnimation, stored in Private together with its
 * target position and parameters. A move to End runs the animation forward and a move to Start
 * runs it backward, and each direction has its own easing curve and duration. When the direction
 * flips partway through a move, onDirectionChanged finds the time on the new curve that gives the
 * same eased value, so the property does not jump. setupAnimation must run for a name before the
 * other calls; setting up the same name again only replaces its parameters.
 */
#include "animators/orbpropertyanimator.h"

#include <QDebug>
#include <QEasingCurve>
#include <QMap>
#include <QMetaProperty>
#include <QPropertyAnimation>
#include <cstring>

namespace {

// A type number alone makes the curves Linear (0) to CosineCurve (44); the splines need points
// and Custom a function, which parameters cannot carry.
constexpr int lastEasingType = QEasingCurve::CosineCurve;
// From InElastic on, curves are not injective and have no inverse.
constexpr int firstNonInjectiveEasingType = QEasingCurve::InElastic;
// Caps the bisection at six evaluations of the curve, so the time it returns is approximate.
constexpr int inverseSearchSteps = 6;

// Any number outside Linear to CosineCurve is logged and becomes Linear.
QEasingCurve easingCurveOf(int type)
{
    if (type < QEasingCurve::Linear || type > lastEasingType) {
        qWarning() << "Invalid easing curve type" << type << "replaced by Linear";
        return QEasingCurve(QEasingCurve::Linear);
    }
    return QEasingCurve(QEasingCurve::Type(type));
}

// The point in time of the curve at which it reaches the eased progress, found by bisection.
double progressForValue(const QEasingCurve &curve, double value)
{
    // Example with InQuad (t²) and value 0.25: the guesses run 0.25, 0.625, 0.4375, 0.53125,
    // 0.484375 and 0.5078125, and the result is 0.49609375, close to the exact 0.5. With Linear,
    // the first guess already matches and the loop breaks.
    if (curve.type() >= firstNonInjectiveEasingType) {
        qWarning("progressForValue(): QEasingCurves of type %d do not have an inverse, since "
                 "they are not injective.",
                 int(curve.type()));
        return value;
    }
    // Values outside 0 to 1 are returned unchanged, as the time to use.
    if (value < 0.0 || value > 1.0)
        return value;
    double low = 0.0;
    double high = 1.0;
    double progress = value;
    for (int step = 0; step < inverseSearchSteps; ++step) {
        const double reached = curve.valueForProgress(progress);
        if (reached < value)
            low = progress;
        else if (reached > value)
            high = progress;
        else
            break;
        progress = (low + high) / 2.0;
    }
    return progress;
}

// Only warns: the parameters are stored and used anyway, and setPos then treats the move as a
// jump.
void warnAboutInvalidValues(const OrbAnimationParams &params, const QByteArray &name)
{
    if (!params.startValue.isValid() || !params.endValue.isValid())
        qWarning() << "Invalid param! Start or end value is invalid for" << name;
}

QAbstractAnimation::Direction directionTowards(OrbPropertyAnimator::Pos pos)
{
    return pos == OrbPropertyAnimator::End ? QAbstractAnimation::Forward
                                           : QAbstractAnimation::Backward;
}

} // namespace

class OrbPropertyAnimator::Private
{
public:
    // pos is the position last asked for, not where the animation currently stands.
    struct Item
    {
        QPropertyAnimation *animation = nullptr;
        Pos pos = Start;
        OrbAnimationParams params;
    };

    explicit Private(OrbPropertyAnimator *owner)
        : owner(owner)
    {}
    // Items are owned by the map; their animations are children of the owning animator and are
    // deleted with it.
    ~Private() { qDeleteAll(items); }

    Item *item(const char *name) const;
    // The same lookup, logging a critical line for a name without an item.
    Item *registeredItem(const char *name) const;
    void changeItemParams(Item *item, const OrbAnimationParams &params);
    void setPos(Item *item, Pos pos, bool animated);
    void applyDirectionCurve(Item *item, QAbstractAnimation::Direction direction);
    void onDirectionChanged(Item *item, QAbstractAnimation::Direction direction);
    void writeProperty(Item *item, Pos pos);

    OrbPropertyAnimator *owner;
    // Keyed by a copy of the name: a caller's buffer may not outlive the animator.
    QMap<QByteArray, Item *> items;
};

OrbPropertyAnimator::Private::Item *OrbPropertyAnimator::Private::item(const char *name) const
{
    if (!name)
        return nullptr;
    // fromRawData wraps the caller's characters without copying them for the lookup; a null name
    // finds nothing.
    return items.value(QByteArray::fromRawData(name, int(std::strlen(name))));
}

OrbPropertyAnimator::Private::Item *
OrbPropertyAnimator::Private::registeredItem(const char *name) const
{
    Item *found = item(name);
    if (!found)
        qCritical() << "Invaid param! There are no registered animation for property '" << name
                    << "'";
    return found;
}

void OrbPropertyAnimator::Private::applyDirectionCurve(Item *item,
                                                       QAbstractAnimation::Direction direction)
{
    const bool forward = direction == QAbstractAnimation::Forward;
    const OrbAnimationParams &params = item->params;
    item->animation->setEasingCurve(
            easingCurveOf(forward ? params.forwardEasing : params.backwardEasing));
    // A negative duration means no time at all.
    item->animation->setDuration(
            qMax(0, forward ? params.forwardDuration : params.backwardDuration));
}

// Identical parameters change nothing. Otherwise the curve and duration are set for the direction
// the next move will run, and the property is written for the stored position under the new
// values.
void OrbPropertyAnimator::Private::changeItemParams(Item *item, const OrbAnimationParams &params)
{
    if (params == item->params)
        return;
    warnAboutInvalidValues(params, item->animation->propertyName());
    item->params = params;
    // From the end the next move runs backward, from the start forward.
    applyDirectionCurve(item, item->pos == End ? QAbstractAnimation::Backward
                                               : QAbstractAnimation::Forward);
    item->animation->setStartValue(params.startValue);
    item->animation->setEndValue(params.endValue);
    setPos(item, item->pos, false);
}

// Decides between leaving a move running, reversing it, jumping to the end value, or starting a
// move. The position is stored first, so direction() reports it even when the target object is
// gone.
void OrbPropertyAnimator::Private::setPos(Item *item, Pos pos, bool animated)
{
    QPropertyAnimation *animation = item->animation;
    item->pos = pos;
    if (!animation->targetObject()) {
        qCritical() << "Invalid param! Null object";
        return;
    }
    const QAbstractAnimation::Direction wanted = directionTowards(pos);

    // A move already running toward pos with animation wanted is left alone. Any other running
    // move is paused, so its direction and time can change without a stop resetting it.
    if (animation->state() == QAbstractAnimation::Running) {
        if (animated && animation->direction() == wanted)
            return;
        animation->pause();
    }
    // setDirection emits directionChanged, which runs onDirectionChanged and moves the current
    // time so the eased value stays the same under the new curve.
    if (animation->direction() != wanted)
        animation->setDirection(wanted);

    // Without any time to run, the move is a jump: Qt would hold a zero-length animation at the
    // end value whichever way it runs. Without both values there is nothing to run between.
    if (animation->duration() == 0 || !item->params.startValue.isValid() ||
        !item->params.endValue.isValid()) {
        if (animation->state() != QAbstractAnimation::Stopped)
            animation->stop();
        writeProperty(item, pos);
        return;
    }

    // End is the animation's last millisecond and Start is 0; for example, with a duration of 200,
    // End is at 200.
    const int targetTime = pos == End ? animation->duration() : 0;
    if (animation->currentTime() == targetTime) {
        // Already there: an animation paused on the spot would otherwise stay active for good.
        if (animation->state() == QAbstractAnimation::Paused)
            animation->stop();
        return;
    }

    // Writing directly is needed because a stopped QPropertyAnimation does not write its property
    // when its time is set.
    if (!animated) {
        animation->setCurrentTime(targetTime);
        writeProperty(item, pos);
    } else if (animation->state() == QAbstractAnimation::Paused) {
        animation->resume();
    } else {
        animation->start();
    }
}

// Example: a forward InQuad curve over 200 ms, at 100 ms, has reached 0.25. If the backward curve
// is Linear over 400 ms, it reaches 0.25 at progress 0.25, so the time is set to qRound(400 ×
// 0.25) = 100.
void OrbPropertyAnimator::Private::onDirectionChanged(Item *item,
                                                      QAbstractAnimation::Direction direction)
{
    QPropertyAnimation *animation = item->animation;
    const int duration = animation->duration();
    // The eased progress reached under the old curve; a zero-length move sits at its far end.
    const double reached = duration > 0 ? animation->easingCurve().valueForProgress(
                                                  double(animation->currentTime()) / duration)
                                        : (direction == QAbstractAnimation::Forward ? 0.0 : 1.0);

    // The new curve and duration must be in place before the inverse is searched, because the time
    // is computed on them.
    applyDirectionCurve(item, direction);
    const double progress = progressForValue(animation->easingCurve(), reached);
    const int time = qRound(animation->duration() * progress);
    if (time != animation->currentTime())
        animation->setCurrentTime(time);
}

void OrbPropertyAnimator::Private::writeProperty(Item *item, Pos pos)
{
    QObject *target = item->animation->targetObject();
    if (!target) {
        qCritical() << "Invalid param! Null object";
        return;
    }
    // Picks the value of the requested end, not the animation's current interpolated value.
    const QVariant &value = pos == End ? item->params.endValue : item->params.startValue;
    // An invalid value would reset the property to its type's default.
    if (value.isValid())
        target->setProperty(item->animation->propertyName().constData(), value);
}

OrbPropertyAnimator::OrbPropertyAnimator(QObject *parent)
    : QObject(parent)
    , d(new Private(this))
{}

OrbPropertyAnimator::~OrbPropertyAnimator()
{
    delete d;
}

void OrbPropertyAnimator::setupAnimation(QObject *target, const char *name,
                                         const OrbAnimationParams &params)
{
    if (!target) {
        qCritical() << "Invalid param! Target is null";
        return;
    }
    if (!name) {
        qCritical() << "Invalid param! Prop is null for" << target;
        return;
    }
    // An existing name only gets the new parameters; the target passed in is not used for it.
    if (Private::Item *existing = d->item(name)) {
        d->changeItemParams(existing, params);
        return;
    }

    const QMetaObject *meta = target->metaObject();
    const int index = meta->indexOfProperty(name);
    // A missing or unreadable property registers nothing, so later calls with this name log that
    // no animation is registered.
    if (index < 0)
        qCritical() << "Invalid param! Property" << name << "not found in" << target;
    if (index < 0 || !meta->property(index).isReadable()) {
        qWarning() << "Invalid param! Target" << target << "has no property '" << name << "'";
        return;
    }
    warnAboutInvalidValues(params, name);

    auto *item = new Private::Item;
    // Parented to this animator, so the animation is deleted with it even though the item only
    // points to it.
    item->animation = new QPropertyAnimation(target, QByteArray(name), this);
    item->params = params;
    // A new item sits at Start, so its first move runs forward.
    d->applyDirectionCurve(item, QAbstractAnimation::Forward);
    item->animation->setDirection(QAbstractAnimation::Forward);
    item->animation->setStartValue(params.startValue);
    item->animation->setEndValue(params.endValue);
    d->items.insert(QByteArray(name), item);

    // The lambda holds the item pointer, which stays valid until Private deletes the items in the
    // destructor.
    connect(item->animation, &QAbstractAnimation::directionChanged, this,
            [this, item](QAbstractAnimation::Direction direction) {
                d->onDirectionChanged(item, direction);
            });
    // The property shows the start value as soon as it is set up, whatever it held before.
    d->writeProperty(item, Start);
}

void OrbPropertyAnimator::animateValue(const char *name, Pos pos)
{
    if (Private::Item *item = d->registeredItem(name))
        d->setPos(item, pos, true);
}

void OrbPropertyAnimator::setValue(const char *name, Pos pos, bool animated)
{
    if (Private::Item *item = d->registeredItem(name))
        d->setPos(item, pos, animated);
}

// An unregistered name logs a critical line and reports Start.
OrbPropertyAnimator::Pos OrbPropertyAnimator::direction(const char *name) const
{
    const Private::Item *item = d->registeredItem(name);
    return item ? item->pos : Start;
}

bool OrbPropertyAnimator::isActive(const char *name) const
{
    const Private::Item *item = d->registeredItem(name);
    return item && item->animation->state() != QAbstractAnimation::Stopped;
}

// Unlike direction and isActive, these two lookups log nothing and return default parameters or
// nullptr for an unknown name.
OrbAnimationParams OrbPropertyAnimator::animationParams(const char *name) const
{
    const Private::Item *item = d->item(name);
    return item ? item->params : OrbAnimationParams();
}

QPropertyAnimation *OrbPropertyAnimator::animation(const char *name) const
{
    const Private::Item *item = d->item(name);
    return item ? item->animation : nullptr;
}
