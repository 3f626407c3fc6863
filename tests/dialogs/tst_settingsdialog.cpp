/*
 * Tests the settings dialog: themes, language, home folder, hotkeys and usage statistics. Its
 * checks cover both what it writes to the settings provider and what it restores on leaving. Each
 * test gets a fresh `DialogTestSetup` in `init()`, which is dropped in `cleanup()`, with English
 * as the locale and a home folder inside a temporary directory that lasts the whole run. Dialogs
 * are created without a parent and ended with `done()`, Escape or close. Theme tests then wait
 * until a `QPointer` goes null before checking the outcome. Small helpers drive the theme group,
 * the language box and the modal folder picker the way a user would.
 */
#include "support/dialoganswer.h"
#include "support/dialogtestsetup.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include "core/settingsprovider.h"
#include "dialogs/hotkeyeditpage.h"
#include "dialogs/hotkeyinputwidget.h"
#include "dialogs/settingsdialog.h"
#include "dialogs/settingsmainpage.h"
#include "metrics/metricsender.h"
#include "orbapplication.h"
#include "orbtranslator.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "windows/orbtitlebar.h"

namespace {

QString currentTheme()
{
    // Id of the style currently applied, such as "DarkStyle".
    return currentStyle()->id();
}

// First button whose text matches exactly, or nullptr. Texts are translated, so callers must match
// the current language.
OrbButton *buttonWithText(QWidget *parent, const QString &text)
{
    for (OrbButton *button : parent->findChildren<OrbButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

void pickTheme(SettingsDialog *dialog, const QString &id)
{
    auto *group = dialog->findChild<SettingsMainPage *>()->findChild<OrbExclusiveButtonGroup *>();
    // Checking the theme button is what the page reacts to. The switch is then polled for, since
    // it may not apply at once.
    group->buttonByUserData(id)->setChecked(true);
    QTRY_COMPARE(currentTheme(), id);
}

void pickLanguage(SettingsDialog *dialog, const QString &code)
{
    auto *box = dialog->findChild<SettingsMainPage *>()->findChild<OrbComboBox *>();
    OrbTranslator *translator = OrbApplication::instance()->translator();
    // Fails early if the locale is not in the translator's list, before an invalid index is set.
    QVERIFY(translator->indexOfLocale(code).isValid());
    box->setCurrentModelIndex(translator->indexOfLocale(code));
    // Emits the click signal directly, so the page receives the same item a user click would give.
    emit box->itemClicked(box->currentData());
}

// Answers the next folder question with the folder.
void answerFolderDialog(const QString &folder)
{
    // The folder dialog runs modally and blocks the caller, so the answer is prepared first. A
    // parentless timer polls every 10 ms for a visible `QFileDialog`. It stops and deletes itself
    // after answering the first one, and keeps polling until one appears.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, folder] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *fileDialog = qobject_cast<QFileDialog *>(widget);
            if (fileDialog && fileDialog->isVisible()) {
                timer->deleteLater();
                timer->stop();
                fileDialog->setDirectory(folder);
                acceptFileDialog(fileDialog, folder);
                return;
            }
        }
    });
    timer->start();
}

} // namespace

class TestSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void themeRevertsUnlessSaved_data();
    void themeRevertsUnlessSaved();
    void titleKeepsItsLookThroughThemeSwitches();
    void languageRevertsUnlessSaved();
    void folderIsStoredAtOnce();
    void conflictDisablesSave();
    void hotkeysAreStoredOnlyWhenChanged();
    void hotkeyPageHidesTheTitleBar();
    void usageStatsGoToTheNativeSettings();
    void screenshot();

private:
    // Recreated for every test function, so settings written by one test do not carry into the
    // next.
    std::unique_ptr<DialogTestSetup> m_setup;
    // Shared by all tests. The home path and the chosen folder live inside it.
    QTemporaryDir m_folders;
};

void TestSettingsDialog::initTestCase()
{
    // These two names are the ones `usageStatsGoToTheNativeSettings` later uses to open
    // `QSettings` directly.
    QCoreApplication::setOrganizationName(QStringLiteral("Marlow"));
    OrbApplication::instance()->setDisplayName(QStringLiteral("Marlow Lumograph"));
    OrbApplication::instance()->installTranslator(QStringLiteral("lumograph"),
                                                  QStringLiteral(LUMOGRAPH_QM_DIR));
}

void TestSettingsDialog::init()
{
    m_setup = std::make_unique<DialogTestSetup>();
    m_setup->settings()->setLocaleName(
            OrbApplication::instance()->translator()->localeForLanguage(QStringLiteral("en")));
    // Points the home path at a subfolder that is not created here.
    m_setup->settings()->setHomePath(m_folders.filePath(QStringLiteral("home pictures")));
}

void TestSettingsDialog::cleanup()
{
    m_setup.reset();
}

void TestSettingsDialog::themeRevertsUnlessSaved_data()
{
    // Endings: 0 calls `done(0)`, 1 calls `done(1)`, 2 presses Escape, 3 closes the window. Only 1
    // is expected to keep the chosen theme.
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Cancel") << 0 << "DarkStyle";
    QTest::newRow("Save") << 1 << "LightStyle";
    QTest::newRow("Escape") << 2 << "DarkStyle";
    QTest::newRow("window closed") << 3 << "DarkStyle";
}

void TestSettingsDialog::themeRevertsUnlessSaved()
{
    QFETCH(int, ending);
    QFETCH(QString, expected);
    auto *dialog = new SettingsDialog;
    dialog->translateUi();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    pickTheme(dialog, QStringLiteral("LightStyle"));
    QPointer<SettingsDialog> guard(dialog);
    switch (ending) {
    case 0:
    case 1:
        dialog->done(ending);
        break;
    case 2:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    default:
        dialog->close();
        break;
    }
    // The dialog is expected to delete itself, whichever way it ends.
    QTRY_VERIFY(!guard);
    QCOMPARE(currentTheme(), expected);
    // Restores the dark theme, so the next data row and later tests start from it.
    styleManager()->setCurrentStyle(QStringLiteral("DarkStyle"));
}

void TestSettingsDialog::titleKeepsItsLookThroughThemeSwitches()
{
    auto *dialog = new SettingsDialog;
    dialog->translateUi();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QLabel *title = dialog->titleBar()->titleLabel();
    // Puts the title's font size, weight, alignment and top margin into one string, so any change
    // in them shows up in a single comparison.
    const auto look = [title] {
        return QStringLiteral("%1 px, weight %2, alignment %3, top margin %4")
                .arg(title->font().pixelSize())
                .arg(title->font().weight())
                .arg(int(title->alignment()))
                .arg(title->contentsMargins().top());
    };
    const QString atStart = look();
    QCOMPARE(atStart, QStringLiteral("16 px, weight 57, alignment %1, top margin 12")
                              .arg(int(Qt::AlignCenter)));

    // The theme changes while the dialog is open, and back.
    pickTheme(dialog, QStringLiteral("LightStyle"));
    QCOMPARE(look(), atStart);
    saveScreenshot(dialog->grab().toImage(), QStringLiteral("settings-after-theme-switch"));
    pickTheme(dialog, QStringLiteral("DarkStyle"));
    QCOMPARE(look(), atStart);

    QPointer<SettingsDialog> guard(dialog);
    dialog->done(0);
    QTRY_VERIFY(!guard);
}

void TestSettingsDialog::languageRevertsUnlessSaved()
{
    OrbTranslator *translator = OrbApplication::instance()->translator();
    const QString german = translator->localeForLanguage(QStringLiteral("de"));
    const QString english = translator->localeForLanguage(QStringLiteral("en"));
    // Runs once cancelled (0) and once saved (1). Each pass starts and ends with English so the
    // passes stay independent.
    for (int ending : {0, 1}) {
        m_setup->settings()->setLocaleName(english);
        auto *dialog = new SettingsDialog;
        dialog->translateUi();
        pickLanguage(dialog, german);
        // Picking a language writes the locale at once; the dialog's ending decides whether it
        // stays.
        QCOMPARE(m_setup->settings()->localeName(), german);
        // The new translation is polled for, as it may be installed later. The dialog is
        // retranslated only after it has loaded.
        QTRY_COMPARE(QCoreApplication::translate("Dialog_Settings", "Save"),
                     QStringLiteral("Speichern"));
        dialog->translateUi();
        QVERIFY(buttonWithText(dialog, QStringLiteral("Speichern")));
        dialog->done(ending);
        QCOMPARE(m_setup->settings()->localeName(), ending == 1 ? german : english);
        m_setup->settings()->setLocaleName(english);
        // Waits until English is back, so the next pass and later tests see English texts.
        QTRY_COMPARE(QCoreApplication::translate("Dialog_Settings", "Save"),
                     QStringLiteral("Save"));
    }
}

void TestSettingsDialog::folderIsStoredAtOnce()
{
    // The page creates a missing folder.
    QVERIFY(QFileInfo(m_setup->settings()->homePath()).isDir());
    const QString chosen = m_folders.filePath(QStringLiteral("chosen"));
    QVERIFY(QDir().mkpath(chosen));
    auto *dialog = new SettingsDialog;
    dialog->translateUi();
    OrbButton *folderButton = nullptr;
    // Keeps the last button with that style type. The check after the loop then requires at least
    // one.
    for (OrbButton *button : dialog->findChildren<OrbButton *>()) {
        if (button->styleType() == 1029)
            folderButton = button;
    }
    QVERIFY(folderButton);
    answerFolderDialog(chosen);
    emit folderButton->clicked();
    QCOMPARE(m_setup->settings()->homePath(), chosen);
    QCOMPARE(folderButton->text(), QDir::toNativeSeparators(chosen));
    // The button shows native separators, while the stored value must contain no backslashes.
    QVERIFY(!m_setup->settings()->value(QStringLiteral("HomePath")).toString().contains('\\'));
    // Cancel keeps it.
    dialog->done(0);
    QCOMPARE(m_setup->settings()->homePath(), chosen);
}

void TestSettingsDialog::conflictDisablesSave()
{
    auto *dialog = new SettingsDialog;
    dialog->translateUi();
    auto *page = dialog->findChild<HotKeyEditPage *>();
    QWidget *save = dialog->button(1);
    // `true` reports a conflict and must disable Save (button 1); `false` must enable it again.
    emit page->keysSequenceChanges(true);
    QVERIFY(!save->isEnabled());
    emit page->keysSequenceChanges(false);
    QVERIFY(save->isEnabled());
    dialog->done(0);
}

void TestSettingsDialog::hotkeysAreStoredOnlyWhenChanged()
{
    QSignalSpy changes(m_setup->settings(), &SettingsProvider::HotkeysChanged);
    auto *unchanged = new SettingsDialog;
    // Saving without any edit must not emit `HotkeysChanged`.
    unchanged->done(1);
    QCOMPARE(changes.size(), 0);

    auto *dialog = new SettingsDialog;
    auto *page = dialog->findChild<HotKeyEditPage *>();
    HotkeyInputWidget *printField = nullptr;
    const Hotkeys listed = page->hotkeys();
    const QList<HotkeyInputWidget *> fields = page->findChildren<HotkeyInputWidget *>();
    // Finds the Print field by its position in the page's list. This assumes the input widgets
    // were created in the same order as `page->hotkeys()`.
    for (int index = 0; index < listed.size(); ++index) {
        if (listed.at(index).id == HotKey::KI_Print)
            printField = fields.at(index);
    }
    // The press gives the field focus before F8 is typed into it.
    QTest::mousePress(printField, Qt::LeftButton);
    QTest::keyClick(printField, Qt::Key_F8);
    dialog->done(1);
    QCOMPARE(changes.size(), 1);

    // Read back as the stored stream is: the hidden commands keep their built-in sequences.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << m_setup->settings()->value(QStringLiteral("Hotkeys")).value<Hotkeys>();
    QDataStream in(bytes);
    Hotkeys stored;
    in >> stored;
    const Hotkeys builtIn = defaultHotkeys();
    QCOMPARE(stored.size(), builtIn.size());
    // Every entry keeps its built-in sequence except Print, which must now be "F8".
    for (int index = 0; index < stored.size(); ++index) {
        const HotKey &hotkey = stored.at(index);
        if (hotkey.id == HotKey::KI_Print)
            QCOMPARE(hotkey.keySequence, QStringLiteral("F8"));
        else
            QCOMPARE(hotkey.keySequence, builtIn.at(index).keySequence);
    }
}

void TestSettingsDialog::hotkeyPageHidesTheTitleBar()
{
    auto *dialog = new SettingsDialog;
    dialog->translateUi();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    emit dialog->findChild<SettingsMainPage *>()->hotEditClicked();
    QVERIFY(dialog->titleBar()->isHidden());
    QVERIFY(dialog->findChild<HotKeyEditPage *>()->isVisible());
    emit dialog->findChild<HotKeyEditPage *>()->backClicked();
    QVERIFY(!dialog->titleBar()->isHidden());
    QVERIFY(dialog->findChild<SettingsMainPage *>()->isVisible());
    dialog->done(0);
}

void TestSettingsDialog::usageStatsGoToTheNativeSettings()
{
    // Turned on first, so the stats checkbox starts checked and unchecking it is a real change.
    MetricSender::setEnabled(true);
    auto *dialog = new SettingsDialog;
    dialog->translateUi();
    OrbButton *stats = buttonWithText(dialog, QStringLiteral("Send anonymous usage stats"));
    OrbButton *updates = buttonWithText(dialog, QStringLiteral("Automatic check for updates"));
    QVERIFY(stats && stats->isChecked());
    QVERIFY(updates && updates->isChecked());
    stats->setChecked(false);
    updates->setChecked(false);
    dialog->done(1);
    // The stats choice is read back from the platform settings under the names set in
    // `initTestCase`, not from the settings provider.
    QCOMPARE(QSettings(QStringLiteral("Marlow"), QStringLiteral("Marlow Lumograph"))
                     .value(QStringLiteral("SendData")),
             QVariant(0));
    QVERIFY(!MetricSender::isEnabled());
    QVERIFY(!m_setup->settings()->isUpdateCheckerEnabled());
}

void TestSettingsDialog::screenshot()
{
    auto *dialog = new SettingsDialog;
    dialog->translateUi();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *themes = dialog->findChild<SettingsMainPage *>()->findChild<OrbExclusiveButtonGroup *>();
    // Both theme buttons must be visible and the dark one checked, which depends on
    // `themeRevertsUnlessSaved` restoring the dark theme.
    QCOMPARE(themes->buttons().size(), 2);
    for (OrbButton *button : themes->buttons())
        QTRY_VERIFY(button->isVisible());
    QCOMPARE(themes->currentUserData(), QVariant(QStringLiteral("DarkStyle")));
    saveScreenshot(dialog->grab().toImage(), QStringLiteral("settingsdialog"));
    emit dialog->findChild<SettingsMainPage *>()->hotEditClicked();
    // Lets the switch to the hotkey page be laid out and painted before the second grab.
    QCoreApplication::processEvents();
    saveScreenshot(dialog->grab().toImage(), QStringLiteral("settingsdialog-hotkeys"));
    dialog->done(0);
}

LUMOGRAPH_TEST_MAIN_APP(TestSettingsDialog, OrbApplication)
#include "tst_settingsdialog.moc"
