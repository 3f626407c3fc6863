// Replaces the immediate scrolling of a scroll area's mouse wheel by a smooth movement: every
// wheel notch is spread over a fixed number of timer ticks with a cosine profile, and fast wheel
// turns are accelerated.
#pragma once

#include <QObject>
#include <memory>

class QAbstractScrollArea;
class QScrollBar;
class QWidget;

class OrbWheelAnimator : public QObject
{
public:
    // Watches the area's viewport and scrolls its bars.
    explicit OrbWheelAnimator(QAbstractScrollArea *area);
    // Watches the viewport (also the parent) and scrolls the given bars.
    OrbWheelAnimator(QWidget *viewport, QScrollBar *horizontal, QScrollBar *vertical);
    ~OrbWheelAnimator() override;

    // Wheel turns scroll the other orientation.
    void setOrientationSwapped(bool swapped);
    // Whether notches are still being spread over ticks.
    bool isScrolling() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stopScroll();

    class Private;
    std::unique_ptr<Private> d;
};
