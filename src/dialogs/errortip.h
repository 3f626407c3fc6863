// The balloon under a hotkey field whose sequence is already taken. At most one exists.
#pragma once

#include <QPointer>

#include "windows/orbwindow.h"

class OrbLabel;

class ErrorTip : public OrbWindow
{
    Q_OBJECT

public:
    ErrorTip(int windowStyleType, QWidget *parent = nullptr, bool noStyle = false,
             const QString &objectName = QStringLiteral("ErrorTip"));
    ~ErrorTip() override;

    // Shows the tip under the widget when it carries an error mark; hides it otherwise.
    void showForWidget(QWidget *widget);
    QWidget *widget() const;

    // The existing tip, null when there is none.
    static ErrorTip *currentTip();

    void translateUi() override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    OrbLabel *m_label;
    // Guarded: the field may go while its tip shows.
    QPointer<QWidget> m_widget;
};
