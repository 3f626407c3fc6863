/*
 * Integer spin box that relays QSpinBox's int valueChanged as intValueChanged and takes the
 * current theme's spin box style for its style type.
 */
#include "widgets/orbspinbox.h"

#include "styles/orbstylemanager.h"

OrbSpinBox::OrbSpinBox(int styleType, QWidget *parent)
    : OrbAbstractSpinBox<QSpinBox>(styleType, parent)
{
    connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, &OrbSpinBox::intValueChanged);
    if (isStyled())
        OrbSpinBox::applyStyle();
}

OrbSpinBox::~OrbSpinBox() = default;

void OrbSpinBox::setValueSilently(int value)
{
    if (value == this->value())
        return;
    // This restores the earlier blocking state instead of simply unblocking, so a caller that had
    // already blocked signals stays blocked.
    const bool blocked = blockSignals(true);
    setValue(value);
    blockSignals(blocked);
}

void OrbSpinBox::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applySpinBoxStyle(this, styleType());
}
