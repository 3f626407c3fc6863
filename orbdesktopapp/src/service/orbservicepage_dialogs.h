// The service page that opens every message box, text box, file dialog and notification of the
// UI hub with short, long and extreme texts; the file dialogs also from a worker thread.
#pragma once

#include <QStringList>
#include <array>

#include "service/orbservicepage.h"

class OrbServicePage_Dialogs : public OrbServicePage
{
    Q_OBJECT

public:
    explicit OrbServicePage_Dialogs(QWidget *parent = nullptr);
    ~OrbServicePage_Dialogs() override;

    // The rows an application may add buttons to.
    QLayout *syncFileDialogsLayout() const;
    QLayout *asyncFileDialogsLayout() const;
    QLayout *otherLayout() const;

    // The text shown after a file dialog: the prefix followed by the names joined by "; ".
    static QString fileDialogResultText(const QString &prefix, const QStringList &files);

private:
    void addMessageBoxes();
    void addTextInputs();
    void addFileDialogs();
    void addNotifications();
    void addOther();

    QLayout *m_syncFileDialogs = nullptr;
    QLayout *m_asyncFileDialogs = nullptr;
    QLayout *m_other = nullptr;
    // Kept for the whole run, so a box opens with the last choice or text.
    bool m_rememberChoice = false;
    bool m_rememberDefaultApp = false;
    std::array<QString, 6> m_textInputs;
};
