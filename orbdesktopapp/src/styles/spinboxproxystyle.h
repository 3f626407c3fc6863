// The style of a framework spin box: reserves the room of the spin-box painter's arrow buttons
// and places the edit field beside them. Everything else is answered as the application's proxy
// style answers it, over a base style of its own (the proxy owns its base).
#pragma once

#include "styles/orbqproxystyle.h"

class QStyleOptionSpinBox;
class OrbSpinBoxPainter;

class SpinBoxProxyStyle : public OrbQProxyStyle
{
    Q_OBJECT

public:
    SpinBoxProxyStyle(OrbSpinBoxPainter *painter, QObject *parent);
    ~SpinBoxProxyStyle() override;

    // Null once the painter is gone: then the base style answers.
    void setPainter(OrbSpinBoxPainter *painter);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

private:
    // The up painter's width, 0 without buttons.
    int arrowWidth(const QStyleOptionSpinBox *option) const;

    OrbSpinBoxPainter *m_painter;
};
