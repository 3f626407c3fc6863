#include "utils/orbexclusivebuttongroup.h"

#include "widgets/orbbutton.h"

OrbExclusiveButtonGroup::OrbExclusiveButtonGroup(int, QObject *parent)
    : QObject(parent)
{}

OrbExclusiveButtonGroup::~OrbExclusiveButtonGroup() = default;

void OrbExclusiveButtonGroup::buttonToggled(OrbButton *button, bool checked, bool silent)
{
    if (silent || signalsBlocked())
        return;
    if (checked)
        emit toggled(button, button->property("__orb_button_group_btn_user_data"));
    else
        emit toggled(nullptr, QVariant());
}
