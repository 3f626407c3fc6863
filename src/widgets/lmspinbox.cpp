/*
 * Adds a click-outside focus filter, parented to the field, and makes Enter and Escape only clear
 * focus.
 */
#include "widgets/lmspinbox.h"

#include "eventfilters/orbclearfocusonclickfilter.h"

LMSpinBox::LMSpinBox(int styleType, QWidget *parent)
    : OrbSpinBox(styleType, parent)
{
    new OrbClearFocusOnClickFilter(this);
}

LMSpinBox::~LMSpinBox() = default;

void LMSpinBox::enterPressed()
{
    clearFocus();
}

void LMSpinBox::escPressed()
{
    clearFocus();
}
