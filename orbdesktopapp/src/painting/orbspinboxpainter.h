// Paints a QAbstractSpinBox in the framework's look: the frame of the whole box and two small
// arrow buttons at its right edge. A proxy style it gives the spin box makes Qt reserve exactly
// the room these buttons need and place the edit field beside them.
#pragma once

#include <QPointer>

#include "painting/orbframepainter.h"

class QStyleOptionSpinBox;
class OrbSpinBoxArrowPainter;
class SpinBoxProxyStyle;

class OrbSpinBoxPainter : public OrbFramePainter
{
public:
    explicit OrbSpinBoxPainter(QWidget *widget);
    ~OrbSpinBoxPainter() override;

    OrbSpinBoxArrowPainter *upArrowPainter() const { return m_upArrowPainter; }
    OrbSpinBoxArrowPainter *downArrowPainter() const { return m_downArrowPainter; }

    // The arrow buttons; the box itself is painted with paintFrame.
    void drawSpinBox(OrbPaintContext &context, const QStyleOptionSpinBox *option);

    // The spin-box painter of the widget, null when it has none.
    static OrbSpinBoxPainter *forWidget(const QWidget *widget);

private:
    OrbSpinBoxArrowPainter *m_upArrowPainter;
    OrbSpinBoxArrowPainter *m_downArrowPainter;
    QPointer<SpinBoxProxyStyle> m_style;
    const QWidget *m_registeredWidget = nullptr;
};
