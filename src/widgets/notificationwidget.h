// The application's question window: a centred message, up to three footer buttons and an
// optional check box; execRemembered asks once and may keep the answer in the settings.
#pragma once

#include <QLatin1String>

#include "windows/orbdialog.h"

class OrbButton;
class OrbLabel;

class NotificationWidget : public OrbDialog
{
public:
    explicit NotificationWidget(QWidget *parent = nullptr);
    ~NotificationWidget() override;

    // Hidden until a caller shows it.
    QWidget *checkBoxRow() const;
    OrbButton *checkBox() const;
    OrbLabel *messageLabel() const;

    // The chosen button (1, 2, 3), 0 when closed without a choice, or the remembered answer.
    // Only answers 2 and 3 are remembered, under settingsKey, when the check box is ticked.
    static int execRemembered(QWidget *parent, const QString &message, const QString &button1Text,
                              const QString &button2Text, const QString &button3Text,
                              QLatin1String settingsKey, const QString &checkBoxText);

private:
    QWidget *m_checkBoxRow = nullptr;
    OrbButton *m_checkBox = nullptr;
    OrbLabel *m_messageLabel = nullptr;
};
