/*
 * Provides two ways to answer dialogs. One-shot helpers create a heap QTimer that polls every 10
 * ms and deletes itself once it has answered. ModalAnswer and WindowAnswers own a timer that polls
 * for as long as they live. They remember the last dialog they answered through a QPointer, so
 * each dialog gets one answer. Answers either emit clicked on a footer button or close the dialog.
 * endModalAfter and whileModal instead run test code inside a modal loop and make sure the loop
 * ends.
 */
#include "support/dialoganswer.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "windows/orbdialog.h"
#include "windows/orbmessagebox.h"

QWidget *shownWindow(const QString &objectName)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        // Only visible windows match, so a hidden window with the same object name is passed over.
        if (window->isVisible() && window->objectName() == objectName)
            return window;
    }
    return nullptr;
}

OrbButton *footerButton(OrbDialog *dialog, int index)
{
    return qobject_cast<OrbButton *>(dialog->button(index));
}

void endModalAfter(QWidget *window, const std::function<void()> &whileUp)
{
    // A QPointer lets a window that the answer deleted read as gone instead of dangling.
    const QPointer<QWidget> up(window);
    whileUp();
    // An answer may end the loop on a later turn: a key through the X server, a queued signal.
    const auto gone = [&up] {
        return !up || !up->isVisible();
    };
    // Once a failure is recorded there is no waiting, since a failed check left the window up.
    // Otherwise qWaitFor gives the window its default five seconds to go.
    if (gone() || (!QTest::currentTestFailed() && QTest::qWaitFor(gone)))
        return;
    // Closing the window ends its modal loop, so the test can go on and report.
    up->close();
    // A check that returned early has already failed the test.
    if (!QTest::currentTestFailed())
        QTest::qFail("The modal window stayed up after the answer", __FILE__, __LINE__);
}

void whileModal(QWidget *window, const std::function<void()> &whileUp)
{
    // The zero-delay timer fires only once window's exec turns the event loop. With window as
    // context, the call is dropped if window is deleted first.
    QTimer::singleShot(0, window, [window, whileUp] { endModalAfter(window, whileUp); });
}

ModalAnswer::ModalAnswer(int answer)
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this, answer] {
        auto *dialog = qobject_cast<OrbDialog *>(QApplication::activeModalWidget());
        // The QPointer comparison stops a dialog still shown after its answer from being answered
        // on every tick. A deleted dialog reads as null, so a new dialog created at the same
        // address is not mistaken for it.
        if (!dialog || dialog == m_answered)
            return;
        m_answered = dialog;
        ++m_asked;
        // Answer 0 closes the dialog; any other value is taken as a footer button index.
        if (answer == 0)
            dialog->close();
        else
            emit footerButton(dialog, answer)->clicked();
    });
    m_poll.start();
}

void answerWhenShown(const QString &objectName, int answer,
                     const std::function<void(OrbDialog *)> &look)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto *dialog = qobject_cast<OrbDialog *>(shownWindow(objectName));
        // Ticks keep returning until a dialog of that name is both found and exposed.
        if (!dialog || !QTest::qWaitForWindowExposed(dialog))
            return;
        // The timer stops before look and the answer run, so a tick during any event loop they
        // spin cannot answer a second time.
        poll->stop();
        poll->deleteLater();
        if (look)
            look(dialog);
        if (answer == 0)
            dialog->close();
        else
            emit footerButton(dialog, answer)->clicked();
    });
    poll->start();
}

void answerFileDialog(const QString &file)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, file] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        // An empty file name rejects the dialog, as Cancel would.
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        acceptFileDialog(dialog, file);
    });
    poll->start(10);
}

void acceptFileDialog(QFileDialog *dialog, const QString &path)
{
    // selectFile leaves the name box alone while it has the keyboard focus, and accept() then
    // takes what the box held before: a reopened dialog would answer with the old name.
    if (QWidget *focus = dialog->focusWidget())
        focus->clearFocus();
    dialog->selectFile(path);
    QMetaObject::invokeMethod(dialog, "accept");
}

WindowAnswers::WindowAnswers(const QString &objectName, QList<int> answers,
                             const std::function<void(OrbDialog *)> &look)
    : m_answers(std::move(answers))
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this, objectName, look] {
        auto *dialog = qobject_cast<OrbDialog *>(shownWindow(objectName));
        if (!dialog || dialog == m_answered)
            return;
        m_answered = dialog;
        if (auto *box = qobject_cast<OrbMessageBox *>(dialog)) {
            // The label's rich text is reduced to plain text with its whitespace collapsed, so
            // each entry compares as a one-line string.
            texts << QTextDocumentFragment::fromHtml(box->messageLabel()->text())
                             .toPlainText()
                             .simplified();
        }
        ++shown;
        // look runs only if the dialog is exposed within the wait; otherwise the dialog is
        // answered unseen.
        if (look && QTest::qWaitForWindowExposed(dialog))
            look(dialog);
        // Answers are used up in order; once the list is empty, each further window is closed.
        const int answer = m_answers.isEmpty() ? 0 : m_answers.takeFirst();
        if (answer == 0)
            dialog->close();
        else
            emit footerButton(dialog, answer)->clicked();
    });
    m_poll.start();
}
