// Answers the modal dialogs a test opens: waits for the window to show, lets the test look at it,
// then clicks one of its footer buttons or closes it.
//
// A check that fails in a callback run while a modal loop runs returns from that callback only,
// before whatever would have ended the loop; the helpers here end it all the same, so the test
// reports the failure instead of waiting until it is killed. The test function itself goes on
// after the loop and stops there on `if (QTest::currentTestFailed()) return;`.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class OrbButton;
class OrbDialog;
class QFileDialog;
class QWidget;

// The visible top-level window of that object name; null when none shows.
QWidget *shownWindow(const QString &objectName);

OrbButton *footerButton(OrbDialog *dialog, int index);

// Runs whileUp, which ends the modal loop window runs (answers, closes or hides window), at once
// or on a later turn of the loop. A window whileUp leaves up, because a check in it failed and
// returned early or because its answer did not end the loop, is closed, and the test fails.
void endModalAfter(QWidget *window, const std::function<void()> &whileUp);
// The same on the first turn of the modal loop that window's exec runs.
void whileModal(QWidget *window, const std::function<void()> &whileUp);

// Answers the dialog of that object name once it shows: the footer button of that index, or its
// closing (0). look sees the dialog first.
void answerWhenShown(const QString &objectName, int answer,
                     const std::function<void(OrbDialog *)> &look = {});
// Picks the file or folder in the shown file dialog and accepts it.
void acceptFileDialog(QFileDialog *dialog, const QString &path);
// Answers the next file dialog with the file, or cancels it for an empty name.
void answerFileDialog(const QString &file);

// Answers each modal dialog that shows while it lives, once: the footer button of that index, or
// its closing (0). Counts the dialogs it answered.
class ModalAnswer
{
public:
    explicit ModalAnswer(int answer);

    int asked() const { return m_asked; }

private:
    QTimer m_poll;
    QPointer<OrbDialog> m_answered;
    int m_asked = 0;
};

// Answers, in order, the windows of that object name that show while it lives and records what
// message boxes among them said; windows beyond the answers given are closed. look sees each
// window, exposed, before it is answered.
class WindowAnswers
{
public:
    explicit WindowAnswers(const QString &objectName, QList<int> answers = {},
                           const std::function<void(OrbDialog *)> &look = {});

    int shown = 0;
    QStringList texts;

private:
    QTimer m_poll;
    QList<int> m_answers;
    QPointer<OrbDialog> m_answered;
};
