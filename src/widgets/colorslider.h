// The hue slider of the colour dialog: 0 to 359 over a rainbow groove.
#pragma once

#include <QLinearGradient>

#include "widgets/orbslider.h"

class ColorSlider : public OrbSlider
{
    Q_OBJECT

public:
    explicit ColorSlider(QWidget *parent = nullptr);

protected:
    // The rainbow replaces the groove, its filled part and their colours.
    void paintGroove(OrbPaintContext &context, const QRectF &groove, const QColor &grooveColor,
                     const QRectF &filled, const QColor &filledColor) override;

private:
    QLinearGradient m_gradient;
};
