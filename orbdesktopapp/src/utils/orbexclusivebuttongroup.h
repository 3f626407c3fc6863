// Keeps a set of buttons mutually exclusive, like radio buttons, and gives each a user-data value,
// so owners select and read the choice by value. Not a widget: the buttons live in their own
// layouts. By default the checked member is check locked, so one stays chosen once one is.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class OrbButton;
class OrbTabIndicator;

class OrbExclusiveButtonGroup : public QObject
{
    Q_OBJECT

public:
    explicit OrbExclusiveButtonGroup(int buttonStyleType, QObject *parent = nullptr);
    ~OrbExclusiveButtonGroup() override;

    // Makes the button checkable and a member; changes no check state and emits nothing. Null
    // for a null button; a member already added is returned unchanged.
    OrbButton *addButton(OrbButton *button, const QVariant &userData);
    // A new button of the group's style type without a parent; the caller places it.
    OrbButton *addButton(const QVariant &userData, const QString &iconName);

    // Members in the order added; a destroyed member reads as null until it is removed.
    QList<QPointer<OrbButton>> buttons() const;
    // The first member carrying the value, else null.
    OrbButton *buttonByUserData(const QVariant &userData) const;
    // The first checked member, else null.
    OrbButton *currentButton() const;
    // Invalid without a current button.
    QVariant currentUserData() const;

    void setUncheckAllowed(bool allowed);
    bool isUncheckAllowed() const;
    // False, changing nothing, for an unknown value while unchecking is not allowed. With the
    // group's signals blocked the change is complete on return; otherwise the members and the
    // group report it on the next event-loop turn.
    bool setCurrentUserData(const QVariant &userData);
    bool setCurrentUserDataSilently(const QVariant &userData);
    void clearCurrentSilently();

    // The indicator follows the checked member from now on; it moves there at once.
    void setIndicator(OrbTabIndicator *indicator);
    OrbTabIndicator *indicator() const;

    // Called by a member from its destructor, while its type is still whole.
    void removeButton(OrbButton *button);
    // Called by a member after its check state changed; silent when the member's signals were
    // blocked or the change was made silently.
    void buttonToggled(OrbButton *button, bool checked, bool silent);

signals:
    void toggled(OrbButton *button, QVariant userData);

private:
    void checkOnly(OrbButton *button);

    QList<QPointer<OrbButton>> m_buttons;
    int m_buttonStyleType;
    bool m_uncheckAllowed = false;
    bool m_handlingToggle = false;
    QPointer<OrbTabIndicator> m_indicator;
};
