/*
 * Wraps a platform style and changes a few of its answers. It suppresses three primitives for
 * widgets whose frame the framework paints itself. It takes the submenu overlap and the
 * password-mask delay from the current theme, and it fixes four other hints. Every other request
 * goes unchanged to the wrapped style.
 */
#include "styles/orbqproxystyle.h"

#include "painting/orbframepainter.h"
#include "painting/orbspinboxpainter.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"

namespace {

// The theme's metric; the wrapped style's answer when there is no theme (no application object).
int themeMetric(int id, int fallback)
{
    // When currentStyle() gives null, the fallback is used; the callers compute it from the
    // wrapped style.
    const OrbStyle *style = currentStyle();
    return style ? style->metric(id) : fallback;
}

} // namespace

OrbQProxyStyle::OrbQProxyStyle(QStyle *style)
    : QProxyStyle(style)
{}

OrbQProxyStyle::~OrbQProxyStyle() = default;

void OrbQProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        // A widget with its own frame painter gets no platform focus rectangle.
        if (OrbFramePainter::forWidget(widget))
            return;
        break;
    case PE_PanelButtonBevel:
        if (OrbSpinBoxPainter::forWidget(widget))
            return;
        break;
    case PE_PanelLineEdit:
        // A line edit whose parent has a frame painter is skipped too, since the parent's frame is
        // painted by the framework.
        if (OrbFramePainter::forWidget(widget) ||
            (widget && OrbFramePainter::forWidget(widget->parentWidget())))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int OrbQProxyStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const
{
    // The overlap comes from MT_PopupMenu_Offset, which is 3 in the base theme.
    if (metric == PM_SubMenuOverlap) {
        return themeMetric(OrbStyle::MT_PopupMenu_Offset,
                           QProxyStyle::pixelMetric(metric, option, widget));
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int OrbQProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const
{
    switch (hint) {
    // Disabled text is drawn without etching or dithering, Alt does not move focus to the menu
    // bar, and tooltips wait 1000 ms before they appear.
    case SH_EtchDisabledText:
    case SH_DitherDisabledText:
    case SH_MenuBar_AltKeyNavigation:
        return 0;
    case SH_ToolTip_WakeUpDelay:
        return 1000;
    case SH_LineEdit_PasswordMaskDelay:
        return themeMetric(OrbStyle::MT_LineEdit_PasswordMaskDelay,
                           QProxyStyle::styleHint(hint, option, widget, returnData));
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}
