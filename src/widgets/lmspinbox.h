// The integer spin box of the tool panels: Enter, Escape and a click elsewhere take the keyboard
// focus away from it.
#pragma once

#include "widgets/orbspinbox.h"

class LMSpinBox : public OrbSpinBox
{
public:
    explicit LMSpinBox(int styleType, QWidget *parent = nullptr);
    ~LMSpinBox() override;

protected:
    // Replace the base's signals of the same names: the field just lets go of the focus.
    void enterPressed() override;
    void escPressed() override;
};
