/*
 * Keeps a set of checkable OrbButtons, each carrying user data in a dynamic property, and keeps
 * one member checked with the rest unchecked. A member's toggle goes through buttonToggled, which
 * unchecks the others via checkOnly, emits toggled unless silenced and moves the optional tab
 * indicator. setCurrentUserData selects by user data, through the member's own setChecked or, with
 * the group's signals blocked, directly through checkOnly. m_uncheckAllowed decides whether the
 * checked member may be unchecked and is pushed to each member as its check lock.
 */
#include "utils/orbexclusivebuttongroup.h"

#include <QDebug>
#include <algorithm>

#include "widgets/orbbutton.h"
#include "widgets/orbtabindicator.h"

namespace {

const char *const userDataProperty = "__orb_button_group_btn_user_data";

} // namespace

OrbExclusiveButtonGroup::OrbExclusiveButtonGroup(int buttonStyleType, QObject *parent)
    : QObject(parent)
    , m_buttonStyleType(buttonStyleType)
{}

OrbExclusiveButtonGroup::~OrbExclusiveButtonGroup() = default;

// A null button gives nullptr; a button already in the group is returned unchanged and keeps its
// old user data.
OrbButton *OrbExclusiveButtonGroup::addButton(OrbButton *button, const QVariant &userData)
{
    if (!button) {
        qCritical() << "Ignore trying to add nullptr button into" << this;
        return nullptr;
    }
    if (m_buttons.contains(button)) {
        qWarning() << "Ignore add button" << button << "into" << this
                   << "because it's already registered";
        return button;
    }
    button->setCheckable(true);
    button->setButtonGroup(this);
    button->setCheckLocked(!m_uncheckAllowed);
    button->setProperty(userDataProperty, userData);
    m_buttons.append(button);
    return button;
}

OrbButton *OrbExclusiveButtonGroup::addButton(const QVariant &userData, const QString &iconName)
{
    // The new button gets the group's button style type.
    return addButton(new OrbButton(m_buttonStyleType, iconName), userData);
}

QList<QPointer<OrbButton>> OrbExclusiveButtonGroup::buttons() const
{
    return m_buttons;
}

OrbButton *OrbExclusiveButtonGroup::buttonByUserData(const QVariant &userData) const
{
    // Values compare by QVariant equality; when user data repeats, the earliest added member wins.
    for (const QPointer<OrbButton> &button : m_buttons) {
        if (button && button->property(userDataProperty) == userData)
            return button;
    }
    return nullptr;
}

OrbButton *OrbExclusiveButtonGroup::currentButton() const
{
    for (const QPointer<OrbButton> &button : m_buttons) {
        // The first checked, checkable member in insertion order.
        if (button && button->isCheckable() && button->isChecked())
            return button;
    }
    return nullptr;
}

QVariant OrbExclusiveButtonGroup::currentUserData() const
{
    OrbButton *button = currentButton();
    return button ? button->property(userDataProperty) : QVariant();
}

void OrbExclusiveButtonGroup::setUncheckAllowed(bool allowed)
{
    m_uncheckAllowed = allowed;
    // Applied to the current members here and to later ones in addButton.
    for (const QPointer<OrbButton> &button : qAsConst(m_buttons)) {
        if (button)
            button->setCheckLocked(!allowed);
    }
}

bool OrbExclusiveButtonGroup::isUncheckAllowed() const
{
    return m_uncheckAllowed;
}

bool OrbExclusiveButtonGroup::setCurrentUserData(const QVariant &userData)
{
    OrbButton *match = buttonByUserData(userData);
    // With no match and unchecking allowed, the call goes on to clear the checked member.
    if (!match && !m_uncheckAllowed)
        return false;
    // With signals blocked, the members are set directly and the indicator moves here, only when
    // the checked member changed.
    if (signalsBlocked()) {
        const OrbButton *previous = currentButton();
        checkOnly(match);
        // The bar follows the checked member however it came to be checked.
        if (m_indicator && currentButton() != previous)
            m_indicator->updatePosition(true);
    } else if (match) {
        match->setChecked(true);
    } else if (OrbButton *current = currentButton()) {
        current->setChecked(false);
    }
    return true;
}

bool OrbExclusiveButtonGroup::setCurrentUserDataSilently(const QVariant &userData)
{
    const bool wasBlocked = blockSignals(true);
    const bool result = setCurrentUserData(userData);
    // The earlier block state is restored, so a caller that had already blocked the group stays
    // blocked.
    blockSignals(wasBlocked);
    return result;
}

void OrbExclusiveButtonGroup::clearCurrentSilently()
{
    setCurrentUserDataSilently(QVariant());
}

void OrbExclusiveButtonGroup::setIndicator(OrbTabIndicator *indicator)
{
    if (indicator == m_indicator)
        return;
    m_indicator = indicator;
    if (m_indicator)
        m_indicator->updatePosition(false);
}

OrbTabIndicator *OrbExclusiveButtonGroup::indicator() const
{
    return m_indicator;
}

void OrbExclusiveButtonGroup::buttonToggled(OrbButton *button, bool checked, bool silent)
{
    if (m_handlingToggle)
        return;
    // Either a silent toggle from the member or a blocked group suppresses the toggled signal.
    const bool quiet = silent || signalsBlocked();
    // An uncheck emits toggled with no button and null data, and leaves the indicator where it is.
    if (!checked) {
        if (!quiet)
            emit toggled(nullptr, QVariant());
        return;
    }
    checkOnly(button);
    // A receiver may delete the button or the group.
    const QPointer<OrbExclusiveButtonGroup> self(this);
    const QPointer<OrbButton> guardedButton(button);
    if (!quiet)
        emit toggled(button, button->property(userDataProperty));
    if (self && guardedButton && m_indicator)
        m_indicator->updatePosition(true);
}

void OrbExclusiveButtonGroup::checkOnly(OrbButton *button)
{
    // The members' own calls back into the group end at the guard.
    m_handlingToggle = true;
    // Walks a copy of the member list and skips members already deleted; the guard set above makes
    // the members' calls back into buttonToggled return at once.
    const QList<QPointer<OrbButton>> members = m_buttons;
    for (const QPointer<OrbButton> &member : members) {
        if (member)
            member->setCheckedSilently(member == button);
    }
    m_handlingToggle = false;
}

void OrbExclusiveButtonGroup::removeButton(OrbButton *button)
{
    // Not on QObject::destroyed: QWidget sends it when only a QWidget is left of the member.
    m_buttons.erase(std::remove_if(m_buttons.begin(), m_buttons.end(),
                                   [button](const QPointer<OrbButton> &member) {
                                       // Dead entries are dropped in the same pass.
                                       return member.isNull() || member.data() == button;
                                   }),
                    m_buttons.end());
}
