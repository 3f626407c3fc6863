/*
 * Keeps one function-wide map from widget to its spin-box painter, which forWidget reads. The
 * constructor registers the painter, turns off the spin box's own frame and installs a
 * SpinBoxProxyStyle on it. The destructor detaches that style and removes the map entry only when
 * it still points to this painter. drawSpinBox paints the up arrow, then the down arrow, each
 * through its own arrow painter.
 */
#include "painting/orbspinboxpainter.h"

#include <QAbstractSpinBox>
#include <QDebug>
#include <QHash>
#include <QStyleOptionSpinBox>

#include "painting/orbspinboxarrowpainter.h"
#include "styles/spinboxproxystyle.h"

namespace {

QHash<const QWidget *, OrbSpinBoxPainter *> &spinBoxPainters()
{
    // A function-local static, created on first use.
    static QHash<const QWidget *, OrbSpinBoxPainter *> painters;
    return painters;
}

} // namespace

OrbSpinBoxPainter::OrbSpinBoxPainter(QWidget *widget)
    : OrbFramePainter(widget)
    , m_upArrowPainter(new OrbSpinBoxArrowPainter(this))
    , m_downArrowPainter(new OrbSpinBoxArrowPainter(this))
{
    if (widget) {
        // insert replaces any painter already registered for the same widget; the destructor's
        // check relies on this.
        spinBoxPainters().insert(widget, this);
        m_registeredWidget = widget;
    }
    if (auto *spinBox = qobject_cast<QAbstractSpinBox *>(widget)) {
        spinBox->setFrame(false);
        m_style = new SpinBoxProxyStyle(this, spinBox);
        spinBox->setStyle(m_style);
    }
}

OrbSpinBoxPainter::~OrbSpinBoxPainter()
{
    // The style outlives the painter until the widget deletes its children.
    if (m_style)
        m_style->setPainter(nullptr);
    // m_registeredWidget is used only as a key and is never dereferenced. Checking the value keeps
    // the entry of a later painter registered for the same widget.
    const auto found = spinBoxPainters().find(m_registeredWidget);
    if (found != spinBoxPainters().end() && found.value() == this)
        spinBoxPainters().erase(found);
    delete m_upArrowPainter;
    delete m_downArrowPainter;
}

void OrbSpinBoxPainter::drawSpinBox(OrbPaintContext &context, const QStyleOptionSpinBox *option)
{
    QWidget *base = widget();
    if (!base || !option) {
        qWarning() << "OrbSpinBoxPainter paint failed, base:" << base
                   << ", opt:" << static_cast<const void *>(option);
        return;
    }
    // NoButtons leaves nothing for this method to paint.
    if (option->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    const bool enabled = option->state.testFlag(QStyle::State_Enabled);
    // A step direction counts as enabled only when the whole box is enabled too.
    const bool upEnabled = enabled && option->stepEnabled.testFlag(QAbstractSpinBox::StepUpEnabled);
    const bool downEnabled =
            enabled && option->stepEnabled.testFlag(QAbstractSpinBox::StepDownEnabled);
    const bool mouseOver = option->state.testFlag(QStyle::State_MouseOver);
    const bool sunken = option->state.testFlag(QStyle::State_Sunken);

    const auto paintButton = [&](QStyle::SubControl control, OrbSpinBoxArrowPainter *painter,
                                 bool stepEnabled, const char *warning) {
        if (!option->subControls.testFlag(control))
            return;
        const QRect rect = base->style()->subControlRect(QStyle::CC_SpinBox, option, control, base);
        if (rect.isEmpty()) {
            qWarning() << warning;
            return;
        }
        // Hover and press show only on the sub-control the option marks as active, and only while
        // its step is enabled. For example, with the mouse over the up arrow at the maximum value,
        // upEnabled is false, so that arrow is painted disabled and neither hovered nor pressed.
        const bool active = option->activeSubControls.testFlag(control) && stepEnabled;
        painter->paintArrowButton(context, rect, mouseOver && active, sunken && active,
                                  !stepEnabled);
    };
    paintButton(QStyle::SC_SpinBoxUp, m_upArrowPainter, upEnabled,
                "Cant calc spinbox up arrow rect, check spin->upButton() style");
    paintButton(QStyle::SC_SpinBoxDown, m_downArrowPainter, downEnabled,
                "Cant calc spinbox down arrow rect, check spin->downButton() style");
}

OrbSpinBoxPainter *OrbSpinBoxPainter::forWidget(const QWidget *widget)
{
    OrbSpinBoxPainter *painter = spinBoxPainters().value(widget);
    // The widget check turns away an entry whose painter now serves another widget.
    return painter && painter->widget() == widget ? painter : nullptr;
}
