// Adds hovered, pressed and checked progresses to the disabled one; painters mix state colours by
// them (colorForState). In mode 2 focus drives the checked progress (the checked colours of a set
// serve as focus colours) and entering or leaving the widget the hovered one.
#pragma once

#include "animators/orbdisabledstateanimator.h"
#include "styles/orbstyle.h"

class OrbWidgetStateAnimator : public OrbDisabledStateAnimator
{
    Q_OBJECT
    Q_PROPERTY(double hoveredProgress READ hoveredProgress WRITE setHoveredProgress NOTIFY
                       hoveredProgressChanged)
    Q_PROPERTY(double pressedProgress READ pressedProgress WRITE setPressedProgress NOTIFY
                       pressedProgressChanged)
    Q_PROPERTY(double checkedProgress READ checkedProgress WRITE setCheckedProgress NOTIFY
                       checkedProgressChanged)

public:
    explicit OrbWidgetStateAnimator(int mode, QObject *parent = nullptr);
    ~OrbWidgetStateAnimator() override;

    // A value equal to the current target does nothing, even while the move towards it runs.
    void setHovered(bool value, bool animated);
    void setPressed(bool value, bool animated);
    void setChecked(bool value, bool animated);
    void setHoveredAnimated(bool value);
    void setCheckedAnimated(bool value);
    bool isPressed() const;
    bool isChecked() const;

    double hoveredProgress() const;
    void setHoveredProgress(double progress);
    double pressedProgress() const;
    void setPressedProgress(double progress);
    double checkedProgress() const;
    void setCheckedProgress(double progress);

    // Explicit parameters: theme changes no longer replace them.
    void setHoveredAnimationParams(const OrbAnimationParams &params);
    void setCheckedAnimationParams(const OrbAnimationParams &params);

    void applyStyle() override;

signals:
    void hoveredProgressChanged(double value);
    void pressedProgressChanged(double value);
    void checkedProgressChanged(double value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The hovered, pressed and checked parameters of the current theme, unless explicit.
    void applyStateParams();
    void setTarget(bool &target, const char *property, bool value, bool animated);
    void setExplicitParams(bool &explicitFlag, const char *property,
                           const OrbAnimationParams &params);

    bool m_hovered = false;
    bool m_pressed = false;
    bool m_checked = false;
    bool m_hoveredParamsSet = false;
    bool m_checkedParamsSet = false;
    double m_hoveredProgress = 0.0;
    double m_pressedProgress = 0.0;
    double m_checkedProgress = 0.0;
};
