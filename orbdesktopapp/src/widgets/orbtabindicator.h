// An overlay that draws a rounded bar under (or behind) the checked button of an exclusive button
// group and slides it there with two separately animated ends: the leading end moves fast, the
// trailing one catches up. It lies over its parent and takes no clicks.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;
class OrbDisabledStateAnimator;
class OrbExclusiveButtonGroup;

class OrbTabIndicator : public QWidget
{
public:
    enum Mode {
        // A bar of the thickness along the bottom of the indicator.
        Underline = 0,
        // A bar over the whole height of the button.
        Highlight = 1,
    };

    OrbTabIndicator(QWidget *parent, OrbExclusiveButtonGroup *group, int mode = Underline);
    ~OrbTabIndicator() override;

    void setRadius(int radius);
    int radius() const;
    void setThickness(int thickness);
    int thickness() const;
    void setColor(const QColor &color);
    QColor color() const;

    // Moves the bar to the group's checked button; nothing without one.
    void updatePosition(bool animated);
    // The bar's current left and right x.
    int barLeft() const;
    int barRight() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void animateEdge(QVariantAnimation *animation, int target, bool leading, bool animated);

    int m_mode;
    int m_radius = 3;
    int m_thickness = 3;
    int m_lastCenter = 0;
    QColor m_color;
    QPointer<OrbExclusiveButtonGroup> m_group;
    QVariantAnimation *m_leftEdge;
    QVariantAnimation *m_rightEdge;
    OrbDisabledStateAnimator *m_disabledAnimator;
};
