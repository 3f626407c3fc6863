/*
 * Fills the "Dialogs" service page with buttons that open each kind of OrbUi dialog, using fixed
 * short, long and extra-long texts so that their layout can be checked. Message boxes, text
 * inputs, notifications and the other dialogs are described by local tables that the button
 * lambdas copy. The file dialogs come from one namespace-scope table that is used twice: once run
 * directly on the GUI thread, and once run on a pool thread while the GUI thread keeps handling
 * events. Per-page state that must outlive a single click, such as the remembered choices and the
 * kept input texts, lives in members that the lambdas reach through this or through pointers.
 */
#include "service/orbservicepage_dialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent>

#include "orbui.h"
#include "windows/orbnotificationmanager.h"

namespace {

// Shared filler text; the long message and the extra-long title both end with it.
const QString dlgLoremSentence = QStringLiteral(
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
        "incididunt ut labore et dolore magna aliqua.");

const QString dlgSingleLineTitle = QStringLiteral("Single line title.");
const QString dlgSingleLineMessage = QStringLiteral("Single line message.");
const QString dlgLongMessage =
        QStringLiteral("Long message. This always should be placed in multiple lines. ") +
        dlgLoremSentence;
const QString dlgExtraLongMessage = QStringLiteral(
        "Extra long message (~900 symbols). This always should be placed in multiple lines. "
        "Sed ut perspiciatis unde omnis iste natus error sit voluptatem accusantium doloremque "
        "laudantium, totam rem aperiam, eaque ipsa quae ab illo inventore veritatis et quasi "
        "architecto beatae vitae dicta sunt explicabo. Nemo enim ipsam voluptatem quia voluptas "
        "sit aspernatur aut odit aut fugit, sed quia consequuntur magni dolores eos qui ratione "
        "voluptatem sequi nesciunt. Neque porro quisquam est, qui dolorem ipsum quia dolor sit "
        "amet, consectetur, adipisci velit, sed quia non numquam eius modi tempora incidunt ut "
        "labore et dolore magnam aliquam quaerat voluptatem. Ut enim ad minima veniam, quis "
        "nostrum exercitationem ullam corporis suscipit laboriosam, nisi ut aliquid ex ea "
        "commodi consequatur? Quis autem vel eum iure reprehenderit qui in ea voluptate velit "
        "esse quam nihil molestiae consequatur, vel illum qui dolorem eum fugiat quo voluptas "
        "nulla pariatur?");
const QString dlgLongTitle =
        QStringLiteral("Long title. Maybe this should be placed in multiple lines.");
const QString dlgExtraLongTitle =
        QStringLiteral("Extra long title. This should be placed in multiple lines. ") +
        dlgLoremSentence;
const QString dlgFileTitle = QStringLiteral("Title");
const QString dlgFileFilter = QStringLiteral("Filter example (*.txt);;All files(*.*)");
const QString dlgLongButton1 = QStringLiteral("123 456 789 123 456 789 123 456 789");
const QString dlgLongButton2 = QStringLiteral("321 654 321 654 ");

// Every button goes through this accessor, so all of them act on the same OrbUi instance.
OrbUi *dlgHub()
{
    return OrbUi::instance();
}

QString dlgLink(const QString &url, const QString &caption)
{
    return OrbUi::makeLink(url, caption);
}

// One row of the file-dialog table. Its strings are Latin-1 literals that are converted when they
// are used.
struct DlgFileDialog
{
    const char *buttonText;
    const char *resultPrefix;
    // Runs the dialog on the calling thread's behalf; OrbUi moves it to the GUI thread.
    QStringList (*run)();
};

// Namespace-scope and const, so the references to its entries captured by the button lambdas stay
// valid for the whole run of the program.
const DlgFileDialog dlgFileDialogs[] = {
        {"orbUi->getOpenFileName()", "GetOpenFileName returned:",
         [] {
             // A cancelled dialog gives an empty name, which becomes an empty list, so the result
             // box then shows only the prefix.
             const QString file = dlgHub()->getOpenFileName(dlgFileTitle, dlgFileFilter);
             return file.isEmpty() ? QStringList() : QStringList(file);
         }},
        {"orbUi->getOpenFileNames()", "GetOpenFileNames returned:",
         [] {
             return dlgHub()->getOpenFileNames(dlgFileTitle, dlgFileFilter);
         }},
        {"orbUi->getSaveFileName()", "GetSaveFileName returned:",
         [] {
             const QString file = dlgHub()->getSaveFileName(dlgFileTitle, dlgFileFilter);
             return file.isEmpty() ? QStringList() : QStringList(file);
         }},
        {"orbUi->getExistingDirectory()", "GetExistingDirectory returned:",
         [] {
             const QString folder = dlgHub()->getExistingDirectory(dlgFileTitle);
             return folder.isEmpty() ? QStringList() : QStringList(folder);
         }},
};

void dlgShowFileResult(const DlgFileDialog &dialog, const QStringList &files)
{
    // The result is shown in a message box with no title and icnType 6.
    dlgHub()->messageBox(OrbServicePage_Dialogs::fileDialogResultText(
                                 QString::fromLatin1(dialog.resultPrefix), files),
                         QString(), 6);
}

} // namespace

// The sections are added in this order, and the form shows them from top to bottom in the same
// order.
OrbServicePage_Dialogs::OrbServicePage_Dialogs(QWidget *parent)
    : OrbServicePage(parent)
{
    setObjectName(QStringLiteral("Dialogs"));
    addMessageBoxes();
    addTextInputs();
    addFileDialogs();
    addNotifications();
    addOther();
}

OrbServicePage_Dialogs::~OrbServicePage_Dialogs() = default;

// The section layouts are exposed so that other code can add buttons to them; they are set by the
// constructor.
QLayout *OrbServicePage_Dialogs::syncFileDialogsLayout() const
{
    return m_syncFileDialogs;
}

QLayout *OrbServicePage_Dialogs::asyncFileDialogsLayout() const
{
    return m_asyncFileDialogs;
}

QLayout *OrbServicePage_Dialogs::otherLayout() const
{
    return m_other;
}

// No separator goes after the prefix: the prefix "X returned:" with files a and b gives "X
// returned:a; b".
QString OrbServicePage_Dialogs::fileDialogResultText(const QString &prefix,
                                                     const QStringList &files)
{
    return prefix + files.join(QStringLiteral("; "));
}

void OrbServicePage_Dialogs::addMessageBoxes()
{
    // message is a reference to a namespace-scope string, so copies of Box held by the lambdas
    // stay valid after this function returns.
    struct Box
    {
        const char *button;
        const QString &message;
        int icnType;
        QString b1, b2, b3;
    };
    const Box boxes[] = {
            {"Normal info", dlgSingleLineMessage, 6, {}, {}, {}},
            {"Long alert", dlgLongMessage, 5, {}, {}, {}},
            {"Extra long", dlgExtraLongMessage, 6, {}, {}, {}},
            {"2 buttons (question)",
             dlgLongMessage,
             7,
             QStringLiteral("NO"),
             QStringLiteral("YES"),
             {}},
            {"3 buttons", dlgLongMessage, 7, QStringLiteral("FIRST"), QStringLiteral("SECOND"),
             QStringLiteral("THRID")},
            {"Long text on buttons", dlgLongMessage, 7, dlgLongButton1, dlgLongButton2, {}},
    };
    QLayout *row = addSection(QStringLiteral("MessageBoxes:"));
    for (const Box &box : boxes) {
        // Captured by value because boxes is a local array that is gone when the page is clicked.
        addButton(row, QString::fromLatin1(box.button), [box] {
            dlgHub()->messageBox(box.message, dlgSingleLineTitle, box.icnType, box.b1, box.b2,
                                 box.b3);
        });
    }
    addButton(row, QStringLiteral("Remember choice"), [this] {
        // All clicks pass the same m_rememberChoice, so the remembered state persists across
        // clicks for as long as the page lives.
        dlgHub()->messageBox(dlgLongMessage, dlgSingleLineTitle, 7, QStringLiteral("OK"), QString(),
                             QString(), &m_rememberChoice, QStringLiteral("Custom text"));
    });
}

void OrbServicePage_Dialogs::addTextInputs()
{
    // As with Box, message refers to a string that lives as long as the program.
    struct Input
    {
        const char *button;
        const QString &message;
        OrbUi::TextInputType type;
        int icnType;
        QString b1, b2;
    };
    const Input inputs[] = {
            {"Normal + any text", dlgSingleLineMessage, OrbUi::AnyTextInput, 6, {}, {}},
            {"Long + not empty", dlgLongMessage, OrbUi::NotEmptyTextInput, 6, {}, {}},
            {"Extra long", dlgExtraLongMessage, OrbUi::AnyTextInput, 6, {}, {}},
            {"Password (any)", dlgLongMessage, OrbUi::PasswordTextInput, 6, {}, {}},
            {"Password (not empty)", dlgLongMessage, OrbUi::NotEmptyPasswordTextInput, 6, {}, {}},
            {"Long text on buttons", dlgLongMessage, OrbUi::AnyTextInput, 8, dlgLongButton1,
             dlgLongButton2},
    };
    // One element of m_textInputs belongs to each row; adding a row without growing the member
    // fails to compile instead of indexing past its end.
    static_assert(std::tuple_size<decltype(m_textInputs)>::value == std::size(inputs),
                  "one kept text per input box");
    QLayout *row = addSection(QStringLiteral("TextInput:"));
    for (int i = 0; i < int(std::size(inputs)); ++i) {
        const Input input = inputs[i];
        // The lambda copies this pointer into the page's member, which keeps one text per button
        // for as long as the page lives; the connection ends with the page.
        QString *text = &m_textInputs[i];
        addButton(row, QString::fromLatin1(input.button), [input, text] {
            dlgHub()->textInputBox(input.message, dlgSingleLineTitle, *text, input.type,
                                   input.icnType, input.b1, input.b2);
        });
    }
}

void OrbServicePage_Dialogs::addFileDialogs()
{
    m_syncFileDialogs = addSection(QStringLiteral("File dialogs (sync):"));
    // The reference is to an element of the namespace-scope table, so capturing it by reference
    // stays valid after the loop ends.
    for (const DlgFileDialog &dialog : dlgFileDialogs) {
        addButton(m_syncFileDialogs, QString::fromLatin1(dialog.buttonText),
                  [&dialog] { dlgShowFileResult(dialog, dialog.run()); });
    }
    m_asyncFileDialogs = addSection(QStringLiteral("File dialogs (async):"));
    for (const DlgFileDialog &dialog : dlgFileDialogs) {
        addButton(m_asyncFileDialogs, QString::fromLatin1(dialog.buttonText), [&dialog] {
            // The worker blocks until OrbUi has run the dialog on this thread, so this thread keeps
            // serving events until the result is there. Not a nested QEventLoop: a quit request
            // ends those at once and would leave the worker waiting on a thread that waits on it.
            // The watcher posts an event when the task ends, which wakes the wait.
            QFutureWatcher<QStringList> watcher;
            // run is a plain function pointer, so the pool thread needs nothing from this stack
            // frame except the table entry it came from.
            watcher.setFuture(QtConcurrent::run(QThreadPool::globalInstance(), dialog.run));
            // WaitForMoreEvents sleeps until something arrives, and the watcher's own event on
            // completion makes sure the loop wakes to recheck isFinished.
            while (!watcher.isFinished())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // The task has finished by now, so result() returns at once.
            dlgShowFileResult(dialog, watcher.result());
        });
    }
}

void OrbServicePage_Dialogs::addNotifications()
{
    // The links are built once and copied into the notification texts below; the last entry chains
    // all four, separated by spaces.
    const QString oneLink =
            dlgLink(QStringLiteral("https://example.com/"), QStringLiteral("Example"));
    const QString fourLinks =
            oneLink + QLatin1Char(' ') +
            dlgLink(QStringLiteral("https://example.org/"), QStringLiteral("Example Org")) +
            QLatin1Char(' ') +
            dlgLink(QStringLiteral("https://example.net/"), QStringLiteral("Example Net")) +
            QLatin1Char(' ') +
            dlgLink(QStringLiteral("https://www.example.com/news"), QStringLiteral("Example News"));
    struct Notification
    {
        const char *button;
        QString title;
        QString text;
        int seconds;
    };
    const Notification notifications[] = {
            {"Short", dlgSingleLineTitle, dlgSingleLineMessage, 0},
            {"Long title", dlgLongTitle, dlgSingleLineMessage, 0},
            {"Long message", dlgSingleLineTitle, dlgLongMessage, 0},
            {"Long title & message", dlgLongTitle, dlgLongMessage, 0},
            {"Extra title & message", dlgExtraLongTitle, dlgExtraLongMessage, 0},
            {"Custom duration: 3 sec", dlgSingleLineTitle, QStringLiteral("Custom duration: 3 sec"),
             3},
            {"Link (single line)", QStringLiteral("Single line link"),
             QStringLiteral("Some text ") + oneLink, 0},
            {"Link (multiple lines)", QStringLiteral("Multiple lines link"),
             dlgLongMessage + QLatin1Char(' ') + oneLink, 0},
            {"Extra long message + links", dlgExtraLongTitle, dlgExtraLongMessage + fourLinks, 0},
    };
    QLayout *row = addSection(QStringLiteral("Notifications:"));
    for (const Notification &notification : notifications) {
        // Captured by value because notifications is local; title, text and seconds are passed
        // through unchanged.
        addButton(row, QString::fromLatin1(notification.button), [notification] {
            dlgHub()->notificationManager()->showNotification(notification.title, notification.text,
                                                              notification.seconds);
        });
    }
}

void OrbServicePage_Dialogs::addOther()
{
    // Local, so the lambdas below capture it by value.
    const QString appName = QStringLiteral("Test App");
    m_other = addSection(QStringLiteral("Other:"));
    addButton(m_other, QStringLiteral("Update available"), [] {
        dlgHub()->showNewVersionDialog(QStringLiteral("x.yy"),
                                       QStringLiteral("https://example.com/features"),
                                       QStringLiteral("https://example.com/download"));
    });
    // Both default-app buttons pass the same m_rememberDefaultApp, so they share one remembered
    // state.
    addButton(m_other, QStringLiteral("Win7: Ask register as default app"), [this, appName] {
        dlgHub()->showRegisterAsDefaultDialog(QStringLiteral(".png"), appName,
                                              &m_rememberDefaultApp);
    });
    addButton(m_other, QStringLiteral("Win10: Notify is not default app"), [this, appName] {
        dlgHub()->showRegisterAsDefaultDialogWin8(
                QStringLiteral(".png"), appName, QStringLiteral("https://example.org/default-apps"),
                &m_rememberDefaultApp);
    });
}
