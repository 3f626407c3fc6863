/*
 * Sizes and places the parts of a spin box from an OrbSpinBoxPainter. subControlRect splits the
 * area inside the painter's borders and margins into an edit field and a right-hand strip, with
 * the up arrow above the strip's centre row and the down arrow below it. sizeFromContents adds the
 * painter's padding, borders, margins and the arrow width. For other controls, or with no painter,
 * the calls go to OrbQProxyStyle.
 */
#include "styles/spinboxproxystyle.h"

#include <QStyleOptionSpinBox>

#include "painting/orbspinboxarrowpainter.h"
#include "painting/orbspinboxpainter.h"
#include "utils/orbgeometryutils.h"

SpinBoxProxyStyle::SpinBoxProxyStyle(OrbSpinBoxPainter *painter, QObject *parent)
    : m_painter(painter)
{
    // The parent is set after construction, so the style is deleted with its owner.
    setParent(parent);
}

SpinBoxProxyStyle::~SpinBoxProxyStyle() = default;

void SpinBoxProxyStyle::setPainter(OrbSpinBoxPainter *painter)
{
    m_painter = painter;
}

int SpinBoxProxyStyle::arrowWidth(const QStyleOptionSpinBox *option) const
{
    // Both arrow painters must exist for any room to be reserved; the width comes from the up
    // arrow alone.
    if (option->buttonSymbols == QAbstractSpinBox::NoButtons || !m_painter->upArrowPainter() ||
        !m_painter->downArrowPainter())
        return 0;
    return m_painter->upArrowPainter()->sizeHint().width();
}

QRect SpinBoxProxyStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                        SubControl subControl, const QWidget *widget) const
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (control != CC_SpinBox || !spin || !m_painter)
        return OrbQProxyStyle::subControlRect(control, option, subControl, widget);

    // Example: rect 100x30 at 0,0, borders 1 and margins 2 on each side, arrow width 16: r is
    // 94x24 at 3,3, and edit keeps 78 of the width, ending at x 80.
    const QRect r = spin->rect.marginsRemoved(m_painter->borderWidths() + m_painter->margins());
    const int w = arrowWidth(spin);
    const QRect edit = r.adjusted(0, 0, -w, 0);
    switch (subControl) {
    case SC_SpinBoxEditField:
        return edit;
    case SC_SpinBoxUp:
    case SC_SpinBoxDown: {
        if (w < 1)
            return QRect();
        const QRect strip(edit.right() + 1, r.top(), r.right() - edit.right(), r.height());
        // Continuing the example: the strip runs from x 81 to 96 and centre is 15, so the upper
        // half covers rows 3 to 14 and the lower half rows 16 to 26; row 15 belongs to neither.
        const int centre = strip.top() + strip.height() / 2;
        if (subControl == SC_SpinBoxUp) {
            const QRect upper(strip.left(), strip.top(), strip.width(), centre - strip.top());
            return OrbUtils::alignRect(Qt::AlignRight | Qt::AlignBottom, upper,
                                       m_painter->upArrowPainter()->sizeHint(), true);
        }
        const QRect lower(strip.left(), centre + 1, strip.width(), strip.bottom() - centre);
        return OrbUtils::alignRect(Qt::AlignRight | Qt::AlignTop, lower,
                                   m_painter->downArrowPainter()->sizeHint(), true);
    }
    default:
        return OrbQProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

QSize SpinBoxProxyStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                          const QSize &size, const QWidget *widget) const
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (type != CT_SpinBox || !spin || !m_painter)
        return OrbQProxyStyle::sizeFromContents(type, option, size, widget);
    // Unlike subControlRect, padding counts here. Example: content 50x20 with padding 3, border 1
    // and margin 2 on each side and arrow width 16 gives 50+12+16 by 20+12, that is 78x32.
    const QMargins frame = m_painter->padding() + m_painter->borderWidths() + m_painter->margins();
    // Here only the up painter has to exist for its width to be added.
    const int arrow =
            spin->buttonSymbols == QAbstractSpinBox::NoButtons || !m_painter->upArrowPainter()
                    ? 0
                    : m_painter->upArrowPainter()->sizeHint().width();
    return size + QSize(frame.left() + frame.right() + arrow, frame.top() + frame.bottom());
}

int SpinBoxProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const
{
    // Makes the arrow buttons show as disabled once the value reaches a bound of its range.
    if (hint == SH_SpinControls_DisableOnBounds)
        return 1;
    return OrbQProxyStyle::styleHint(hint, option, widget, returnData);
}
