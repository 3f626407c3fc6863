// What the check box, radio and toggle indicators share: an icon that draws itself for any
// progress of the button's checked animation, with every colour from state sets it takes from the
// current theme.
#pragma once

#include <QColor>

#include "painting/orbicon.h"
#include "styles/orbstyleable.h"

class QPainter;

namespace AnimatedIcons {

class IndicatorIcon : public OrbIcon, public OrbStyleable
{
public:
    bool isValid() const override;
    // The tint is not used: every colour comes from the icon's own sets.
    QPixmap animatedPixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                           const OrbWidgetStateAnimator *animator) const final;
    void applyStyle() final;

protected:
    // The icon's constructor calls applyStyle once it is whole.
    explicit IndicatorIcon(const QString &name);

    // The theme's colours the indicators' state sets are made of.
    struct ThemeColors
    {
        QColor base;
        QColor hover;
        QColor pressed;
        QColor outline;
    };
    // Sizes and state sets for the current theme.
    virtual void applyTheme(const ThemeColors &colors) = 0;
    // Draws on an antialiased painter into the canvas rectangle.
    virtual void paint(QPainter *painter, const QRectF &rect, double progress,
                       const OrbWidgetStateAnimator &animator, double devicePixelRatio) const = 0;
};

} // namespace AnimatedIcons
