// Keeps a set of buttons mutually exclusive. Placeholder: only what buttons call on their group
// exists so far.
#pragma once

#include <QObject>
#include <QVariant>

class OrbButton;

class OrbExclusiveButtonGroup : public QObject
{
    Q_OBJECT

public:
    explicit OrbExclusiveButtonGroup(int buttonStyleType, QObject *parent = nullptr);
    ~OrbExclusiveButtonGroup() override;

    // Called by a member after its check state changed; silent when the member's signals were
    // blocked or the change was made silently.
    void buttonToggled(OrbButton *button, bool checked, bool silent);

signals:
    void toggled(OrbButton *button, QVariant userData);
};
