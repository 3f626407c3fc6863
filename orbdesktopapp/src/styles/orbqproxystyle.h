// The framework's proxy over the platform's Qt style, installed by the style manager for the
// whole application. It answers a few metrics and hints from the current theme.
#pragma once

#include <QProxyStyle>

class OrbQProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes ownership of the wrapped style.
    explicit OrbQProxyStyle(QStyle *style = nullptr);
    ~OrbQProxyStyle() override;

    // Nothing where the framework paints the frame itself: focus rectangles and line-edit panels
    // of framed widgets, bevels of spin-box buttons.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
