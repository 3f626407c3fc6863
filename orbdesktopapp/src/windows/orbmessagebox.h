// The framework's message box: a dialog whose content shows an icon and a word-wrapped message,
// optionally followed by further widgets (a line edit, a "remember" check box), with the dialog's
// footer buttons below. The UI hub builds its message and text-input boxes on it.
#pragma once

#include <memory>

#include "windows/orbdialog.h"

class OrbLabel;

class OrbMessageBox : public OrbDialog
{
public:
    explicit OrbMessageBox(QWidget *parent = nullptr, bool noStyle = false);
    ~OrbMessageBox() override;

    void setMessage(const QString &message);
    OrbLabel *messageLabel() const;
    // An empty name hides the icon.
    void setIcon(const QString &iconName);
    void setMessageSpacing(int spacing);
    // Appends the widget below the message. Without allowEmpty, an OrbLineEdit enables the
    // default button only while it holds text.
    void addContentWidget(QWidget *widget, bool allowEmpty);

private:
    class Private;
    std::unique_ptr<Private> d;
};
