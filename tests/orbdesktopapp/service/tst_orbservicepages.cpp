// The framework's service pages: object descriptions, the debug-painting switches kept in the
// settings, the focus rows, the file dialog rows (also from a busy thread pool) and the crash
// button.
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QThreadPool>
#include <QtConcurrent>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "crash/crashinstaller.h"
#include "orbapplication.h"
#include "orbsettings.h"
#include "orbui.h"
#include "painting/orbpainting.h"
#include "service/orbservicepage_dialogs.h"
#include "service/orbservicepage_general.h"
#include "service/orbservicepage_painting.h"
#include "service/orbservicepage_translations.h"
#include "support/testenvironment.h"
#include "support/testui.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "windows/orbmessagebox.h"

namespace {

// The field widget of the form row titled title.
QWidget *fieldOf(OrbServicePage *page, const QString &title)
{
    // Walks the page's top form row by row and matches the label text exactly, trailing colon
    // included; it returns null when no row matches, when the label is not a QLabel or when the
    // matching row has no field.
    QFormLayout *form = page->form();
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
        auto *titleLabel = label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
        if (titleLabel && titleLabel->text() == title) {
            QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
            return field ? field->widget() : nullptr;
        }
    }
    return nullptr;
}

// The field beside the label titled title in any form layout below page.
QWidget *fieldOfNested(QWidget *page, const QString &title)
{
    // Searches every form layout below page, at any depth; unlike fieldOf, a matching row without
    // a field is skipped and the search goes on.
    const QList<QFormLayout *> forms = page->findChildren<QFormLayout *>();
    for (QFormLayout *form : forms) {
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem *label = form->itemAt(row, QFormLayout::LabelRole);
            auto *titleLabel = label ? qobject_cast<QLabel *>(label->widget()) : nullptr;
            QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
            if (titleLabel && titleLabel->text() == title && field)
                return field->widget();
        }
    }
    return nullptr;
}

OrbButton *buttonOf(QWidget *page, const QString &text)
{
    // Returns the first OrbButton below page, at any depth, whose text equals text, or null.
    const QList<OrbButton *> buttons = page->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Cancels every file dialog and closes every message box that opens, keeping their messages.
class DialogCloser : public QObject
{
public:
    // Checks the active modal widget every 20 ms; the timer also fires inside the nested event
    // loop a modal dialog runs, so it reaches dialogs opened by a blocking call. File dialogs are
    // counted and rejected; message boxes have their text kept and are closed with done(0).
    DialogCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                ++fileDialogs;
                dialog->reject();
            } else if (auto *box = qobject_cast<OrbMessageBox *>(modal)) {
                messages.append(box->messageLabel()->text());
                box->done(0);
            }
        });
        m_timer.start(20);
    }

    // fileDialogs counts the rejected file dialogs; messages holds the message box texts in the
    // order they closed.
    int fileDialogs = 0;
    QStringList messages;

private:
    QTimer m_timer;
};

} // namespace

class TestOrbServicePages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void objectDescription_data();
    void objectDescription();
    void paintingFlagsFromSettings_data();
    void paintingFlagsFromSettings();
    void paintingBoxWritesItsKey();
    void focusRowsFollowTheFocus();
    void fileDialogResultText_data();
    void fileDialogResultText();
    void cancelledFileDialogs_data();
    void cancelledFileDialogs();
    void crashButtonCrashes();
    void selectedLocaleFollowsTheSettings();
    // Last: a quit request stays pending for the rest of the process.
    void quitWhileAsyncDialogIsOpen();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OrbSettings> m_settings;
};

// Each test gets a new temporary directory and settings file, installed as the application's
// settings.
void TestOrbServicePages::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("settings.ini")),
                                               QSettings::IniFormat);
    OrbApplication::instance()->setSettings(m_settings.get());
}

void TestOrbServicePages::cleanup()
{
    // Detaches the settings from the application before destroying them, so the application never
    // holds a pointer to a deleted object.
    OrbApplication::instance()->setSettings(nullptr);
    m_settings.reset();
}

void TestOrbServicePages::objectDescription_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("widget");
    QTest::addColumn<QString>("pattern");
    // %1 is replaced by the object's address; a widget adds its class and geometry in the format
    // shown, "h: 60" included.
    QTest::newRow("named widget") << "OrbTitleBar" << true
                                  << "OrbTitleBar(QWidget, %1, x:3, y:4, w:50, h: 60)";
    QTest::newRow("plain widget") << "" << true << "QWidget(%1, x:3, y:4, w:50, h: 60)";
    QTest::newRow("named object") << "watcher" << false << "watcher(QObject, %1)";
    QTest::newRow("plain object") << "" << false << "QObject(%1)";
}

void TestOrbServicePages::objectDescription()
{
    QFETCH(QString, name);
    QFETCH(bool, widget);
    QFETCH(QString, pattern);
    std::unique_ptr<QObject> object;
    if (widget) {
        auto *plain = new QWidget;
        plain->setGeometry(3, 4, 50, 60);
        object.reset(plain);
    } else {
        object = std::make_unique<QObject>();
    }
    object->setObjectName(name);
    // The pointer in hex, padded with zeros to at least 8 digits: a pointer of 0x1f0 gives
    // 0x000001f0.
    const QString address =
            QStringLiteral("0x%1").arg(quintptr(object.get()), 8, 16, QLatin1Char('0'));
    QCOMPARE(::objectDescription(object.get()), pattern.arg(address));
    // A null object is described without padding, unlike the patterns above.
    QCOMPARE(::objectDescription(nullptr), QStringLiteral("QObject(0x0)"));
}

void TestOrbServicePages::paintingFlagsFromSettings_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("on");
    // Only a stored true switches the flag on; a missing key, false, text, 7 and an empty string
    // all read as off.
    QTest::newRow("missing") << QVariant() << false;
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("garbage") << QVariant(QStringLiteral("garbage")) << false;
    QTest::newRow("number 7") << QVariant(7) << false;
    QTest::newRow("empty text") << QVariant(QString()) << false;
}

void TestOrbServicePages::paintingFlagsFromSettings()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, on);
    // Presets the flag to the opposite of the expected value, so the page must set it from the
    // settings itself.
    OrbPainting::setDbgPaintOrbLabel(!on);
    if (stored.isValid())
        m_settings->setValue(QStringLiteral("DbgPaintOrbLabel"), stored);
    // Written and read back through the file, as after a restart.
    m_settings->sync();
    // A second settings object on the same file sees only what sync wrote; the original settings
    // and a cleared flag are put back at the end for later tests.
    OrbSettings reread(m_settings->fileName(), QSettings::IniFormat);
    OrbApplication::instance()->setSettings(&reread);

    OrbServicePage_Painting page;
    QCOMPARE(OrbPainting::dbgPaintOrbLabel(), on);
    OrbButton *box = buttonOf(&page, QStringLiteral("OrbLabel"));
    QVERIFY(box);
    QCOMPARE(box->isChecked(), on);
    OrbApplication::instance()->setSettings(m_settings.get());
    OrbPainting::setDbgPaintOrbLabel(false);
}

void TestOrbServicePages::paintingBoxWritesItsKey()
{
    OrbServicePage_Painting page;
    // Checking the box writes DbgPaintNonDwmResizer and sets the painting flag; unchecking clears
    // both.
    OrbButton *box = buttonOf(&page, QStringLiteral("Non-DWM Resizer"));
    QVERIFY(box);
    QVERIFY(!box->isChecked());
    box->setChecked(true);
    QTRY_VERIFY(m_settings->value(QStringLiteral("DbgPaintNonDwmResizer")).toBool());
    QVERIFY(OrbPainting::dbgPaintNonDwmResizer());
    box->setChecked(false);
    QTRY_VERIFY(!OrbPainting::dbgPaintNonDwmResizer());
    QCOMPARE(m_settings->value(QStringLiteral("DbgPaintNonDwmResizer")).toBool(), false);
}

void TestOrbServicePages::focusRowsFollowTheFocus()
{
    // The page shares a window with an edit and a button, so focus can move between widgets it
    // does not own.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *page = new OrbServicePage_General;
    auto *edit = new QLineEdit;
    auto *button = new QPushButton(QStringLiteral("OK"));
    layout->addWidget(page);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    auto *focusLabel =
            qobject_cast<QLabel *>(fieldOf(page, QStringLiteral("qApp->focusChanged():")));
    QVERIFY(focusLabel);
    edit->setFocus();
    button->setFocus();
    // The focus row shows the new focus widget in bold, followed by the previous one.
    QCOMPARE(focusLabel->text(),
             QStringLiteral("<b>%1</b>, previous: %2")
                     .arg(::objectDescription(button), ::objectDescription(edit)));

    // The focus leaves a widget that is being destroyed.
    delete button;
    // The button is deleted while it holds focus; by then it is inside QWidget's destructor, so
    // the previous entry is described as a QWidget.
    QVERIFY(focusLabel->text().contains(QStringLiteral("previous: QWidget(")));

    auto *activeLabel =
            qobject_cast<QLabel *>(fieldOf(page, QStringLiteral("qApp->activeWindow():")));
    QVERIFY(activeLabel);
    // The active window row may change only after events are processed, hence QTRY.
    QTRY_COMPARE(activeLabel->text(), ::objectDescription(&window));
}

void TestOrbServicePages::fileDialogResultText_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("text");
    // The text is the prefix followed by the names joined with "; "; an empty list gives the
    // prefix alone, and a name that itself holds "; " is written unchanged.
    QTest::newRow("cancelled") << QStringList() << "GetOpenFileNames returned:";
    QTest::newRow("one") << QStringList{"/tmp/a.txt"} << "GetOpenFileNames returned:/tmp/a.txt";
    QTest::newRow("two") << QStringList{"/tmp/a.txt", "/tmp/b.txt"}
                         << "GetOpenFileNames returned:/tmp/a.txt; /tmp/b.txt";
    QTest::newRow("name with separator")
            << QStringList{"/tmp/a; b.txt"} << "GetOpenFileNames returned:/tmp/a; b.txt";
}

void TestOrbServicePages::fileDialogResultText()
{
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    QCOMPARE(OrbServicePage_Dialogs::fileDialogResultText(
                     QStringLiteral("GetOpenFileNames returned:"), files),
             text);
}

void TestOrbServicePages::cancelledFileDialogs_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("busyTasks");
    QTest::addColumn<QString>("message");
    const QString sync = QStringLiteral("File dialogs (sync):");
    const QString async = QStringLiteral("File dialogs (async):");
    QTest::newRow("sync open files")
            << sync << "orbUi->getOpenFileNames()" << 0 << "GetOpenFileNames returned:";
    QTest::newRow("sync folder") << sync << "orbUi->getExistingDirectory()" << 0
                                 << "GetExistingDirectory returned:";
    QTest::newRow("async open file")
            << async << "orbUi->getOpenFileName()" << 0 << "GetOpenFileName returned:";
    // As many tasks as the global pool has threads, each opening its own file dialog from a worker
    // thread, so the page's own task must wait for a free thread.
    QTest::newRow("async save, pool busy")
            << async << "orbUi->getSaveFileName()"
            << QThreadPool::globalInstance()->maxThreadCount() << "GetSaveFileName returned:";
}

void TestOrbServicePages::cancelledFileDialogs()
{
    QFETCH(QString, row);
    QFETCH(QString, button);
    QFETCH(int, busyTasks);
    QFETCH(QString, message);
    OrbServicePage_Dialogs page;
    auto *rowWidget = page.widget();
    // The row title chooses between the async and sync layouts of the page.
    QLayout *layout = row.contains(QLatin1String("async")) ? page.asyncFileDialogsLayout()
                                                           : page.syncFileDialogsLayout();
    QVERIFY(layout);
    OrbButton *target = nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        auto *candidate = qobject_cast<OrbButton *>(layout->itemAt(i)->widget());
        if (candidate && candidate->text() == button)
            target = candidate;
    }
    QVERIFY(target);
    // The buttons sit directly on the page's widget.
    QCOMPARE(target->parentWidget(), rowWidget);

    // Created before the click, so dialogs opened while the emit below is still running are closed
    // too.
    DialogCloser closer;
    // Workers that wait on the GUI thread themselves: the page's own task queues behind them.
    QList<QFuture<QString>> busy;
    for (int i = 0; i < busyTasks; ++i)
        busy.append(QtConcurrent::run([] { return OrbUi::instance()->getOpenFileName(); }));
    emit target->clicked();
    for (QFuture<QString> &future : busy) {
        QTRY_VERIFY(future.isFinished());
        QVERIFY(future.result().isEmpty());
    }
    // One file dialog per busy task plus the page's own, but only the page reports its result in a
    // message box.
    QCOMPARE(closer.fileDialogs, busyTasks + 1);
    QCOMPARE(closer.messages, QStringList{message});
}

void TestOrbServicePages::crashButtonCrashes()
{
    OrbServicePage_General page;
    OrbButton *crash = buttonOf(&page, QStringLiteral("Crash me!"));
    QVERIFY(crash);
    // The crash handler writes this marker file inside the test's temporary directory.
    const QString marker = m_dir->filePath(QStringLiteral(".cf"));
    // Flushes stdio first, so output still buffered is not written again by the child.
    std::fflush(nullptr);
    // The crash happens in a forked child, so the test process survives; the child turns off core
    // dumps, installs the crash handler with the marker file and clicks. _exit(99) runs only if
    // the click returned, and then the checks below fail.
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        CrashInstaller installer(QStringLiteral("Lumograph"), QStringLiteral("1.0"), QString(),
                                 true);
        installer.setCrashMarkerFile(marker);
        emit crash->clicked();
        ::_exit(99);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child must have ended by SIGSEGV, not by a normal exit.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGSEGV);
    QFile written(marker);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("\x02"));
}

void TestOrbServicePages::selectedLocaleFollowsTheSettings()
{
    // No translator and no translation files: the page still builds.
    QVERIFY(!OrbApplication::instance()->translator());
    OrbServicePage_Translations page;
    auto *selected =
            qobject_cast<QLabel *>(fieldOfNested(&page, QStringLiteral("Selected locale name:")));
    QVERIFY(selected);
    // Changing the locale name in the settings updates the label at once, with no event processing
    // in between.
    m_settings->setLocaleName(QStringLiteral("de_DE"));
    QCOMPARE(selected->text(), QStringLiteral("de_DE"));
}

void TestOrbServicePages::quitWhileAsyncDialogIsOpen()
{
    OrbServicePage_Dialogs page;
    OrbButton *open = nullptr;
    QLayout *layout = page.asyncFileDialogsLayout();
    for (int i = 0; i < layout->count(); ++i) {
        auto *button = qobject_cast<OrbButton *>(layout->itemAt(i)->widget());
        if (button && button->text() == QLatin1String("orbUi->getOpenFileNames()"))
            open = button;
    }
    QVERIFY(open);
    // Asks for quit only once, as soon as the async file dialog is the active modal widget.
    bool quitAsked = false;
    QTimer quitter;
    connect(&quitter, &QTimer::timeout, this, [&quitAsked] {
        if (!quitAsked && qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            quitAsked = true;
            QCoreApplication::quit();
        }
    });
    quitter.start(20);
    // Returns once the worker has its answer instead of waiting on it forever.
    emit open->clicked();
    // Proves the dialog really opened, and that the click returned after the quit request.
    QVERIFY(quitAsked);
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbServicePages, TestUiApplication)
#include "tst_orbservicepages.moc"
