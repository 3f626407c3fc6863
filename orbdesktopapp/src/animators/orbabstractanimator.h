// Moves one value of a widget toward a target that may change while the move runs. A new
// target during a move takes over the time the running move had left, so chained calls end
// together.
#pragma once

#include <QObject>
#include <QVariant>

class QVariantAnimation;
class QWidget;

class OrbAbstractAnimator : public QObject
{
    Q_OBJECT

public:
    // A child of the widget; it dies with it.
    explicit OrbAbstractAnimator(QWidget *widget);
    ~OrbAbstractAnimator() override;

    bool isRunning() const;
    void stop();

signals:
    void finished();

protected:
    // Moves from one value to the other; without animation, with a hidden widget or without
    // time the value is applied at once. Equal values only end a running move at its target. With
    // wait set, events other than user input are processed until the move has ended (or the
    // animator is gone).
    void animate(const QVariant &from, const QVariant &to, bool animated, bool wait);
    virtual void applyValue(const QVariant &value) = 0;

    QWidget *widget() const { return m_widget; }
    // The duration of the next move that does not take over a running one; negative counts as 0.
    void setDuration(int durationMs);

private:
    QWidget *m_widget;
    QVariantAnimation *m_animation;
    int m_duration = 0;
};
