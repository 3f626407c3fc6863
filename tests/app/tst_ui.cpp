/*
 * Checks the Ui controller: which theme it restores from the settings, the styles and icons it
 * registers, where it sits under the application, its open-image file dialog, the main window's
 * geometry being saved as the controller goes, reuse of the service-mode window, which dialog each
 * launcher shows and over which parent, and how the update prompt shows text that comes from
 * outside. init gives each case a new temporary folder and settings set on the application;
 * cleanup deletes the controller and then clears and frees those settings. Modal dialogs are
 * caught by a 10 ms QTimer that finds and closes them while the launcher waits in their event
 * loop, or answered through answerWhenShown. https links go to openTestLink, so the case can read
 * which URLs were opened.
 */
#include <QDesktopServices>
#include <QFileDialog>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/ui.h"
#include "orbsettings.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "service/servicemodewindow.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "support/dialoganswer.h"
#include "support/dialogtestsetup.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "windows/orbdialog.h"
#include "windows/orbmessagebox.h"
#include "windows/orbtitlebar.h"

class TestUiController : public QObject
{
    Q_OBJECT

public slots:
    // Must stay a slot with this exact name: setUrlHandler is given the method name as a string
    // and calls it by that name.
    void openTestLink(const QUrl &url) { m_opened.append(url); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void restoresTheSavedTheme_data();
    void restoresTheSavedTheme();
    void registersLightThenDarkAndTheIcons();
    void isTheApplicationsHub();

    void openImageDialogFiltersEveryReadableFormat();
    void mainWindowSavesItsGeometryWhenItGoes();
    void serviceWindowIsMadeOnce();
    void dialogLaunchersRunOverTheMainWindow_data();
    void dialogLaunchersRunOverTheMainWindow();

    void updatePromptShowsOutsideTextAsText_data();
    void updatePromptShowsOutsideTextAsText();

private:
    Ui *ui() const { return Ui::instance(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OrbSettings> m_settings;
    QList<QUrl> m_opened;
};

void TestUiController::initTestCase()
{
    // The version appears at the end of the main window title checked in
    // mainWindowSavesItsGeometryWhenItGoes.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.5.0"));
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openTestLink");
}

void TestUiController::init()
{
    // A new folder per case keeps settings written in one case out of the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("lumograph.ini")),
                                               QSettings::IniFormat);
    OrbApplication::instance()->setSettings(m_settings.get());
    m_opened.clear();
}

void TestUiController::cleanup()
{
    // Every case starts with a new controller.
    delete OrbUi::instance();
    // The application lets go of the settings before they are freed, so it is not left pointing at
    // a deleted object.
    OrbApplication::instance()->setSettings(nullptr);
    m_settings.reset();
}

void TestUiController::restoresTheSavedTheme_data()
{
    QTest::addColumn<QVariant>("saved");
    QTest::addColumn<QString>("current");
    // Only the exact ids "LightStyle" and "DarkStyle" restore a theme; nothing saved, an unknown
    // id, an empty text, a different case or a list all give DarkStyle.
    QTest::newRow("nothing saved") << QVariant() << "DarkStyle";
    QTest::newRow("light saved") << QVariant(QStringLiteral("LightStyle")) << "LightStyle";
    QTest::newRow("dark saved") << QVariant(QStringLiteral("DarkStyle")) << "DarkStyle";
    QTest::newRow("neither theme") << QVariant(QStringLiteral("BlueStyle")) << "DarkStyle";
    QTest::newRow("empty") << QVariant(QString()) << "DarkStyle";
    QTest::newRow("case differs") << QVariant(QStringLiteral("lightstyle")) << "DarkStyle";
    QTest::newRow("not a text") << QVariant(QStringList{QStringLiteral("LightStyle")})
                                << "DarkStyle";
}

void TestUiController::restoresTheSavedTheme()
{
    QFETCH(QVariant, saved);
    QFETCH(QString, current);
    const QString key = QStringLiteral("lastStyleId");
    // The "nothing saved" row leaves the key unset; every other row writes it before the case
    // first calls ui().
    if (saved.isValid())
        m_settings->setValue(key, saved);

    QVERIFY(ui());

    QCOMPARE(currentStyle()->id(), current);
    QCOMPARE(currentStyle()->isDarkTheme(), current == QLatin1String("DarkStyle"));
    // The chosen id is written back, so a rejected value such as "lightstyle" ends up replaced by
    // "DarkStyle".
    QCOMPARE(m_settings->value(key).toString(), current);
}

void TestUiController::registersLightThenDarkAndTheIcons()
{
    Ui *controller = ui();
    QStringList ids;
    for (const OrbStyle *style : controller->styleManager()->styles()) {
        ids.append(style->id());
        QCOMPARE(style->parent(), controller->styleManager());
    }
    // The order is part of the check: light comes before dark.
    QCOMPARE(ids, (QStringList{QStringLiteral("LightStyle"), QStringLiteral("DarkStyle")}));
    for (const char *name : {"CheckBoxIcon", "RadioIcon", "ToggleIcon"}) {
        OrbIcon *icon = OrbApplication::instance()->iconsProvider()->icon(name);
        QVERIFY2(icon->isValid(), name);
        QCOMPARE(icon->name(), QLatin1String(name));
    }
}

void TestUiController::isTheApplicationsHub()
{
    Ui *controller = ui();
    QVERIFY(controller);
    QCOMPARE(controller->parent(), QCoreApplication::instance());
    QCOMPARE(OrbApplication::instance()->ui(), controller);
    QVERIFY(Application::instance()->recentsModel());
    // The capture starts before the delete, so the message logged as the controller goes is
    // caught.
    MessageCapture log;
    delete controller;
    QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Delete UI controller")));
}

void TestUiController::openImageDialogFiltersEveryReadableFormat()
{
    QString patterns;
    // Builds the expected pattern list, for example "*.bmp *.png "; simplified() on both sides
    // drops the trailing space and any spacing differences.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns += QLatin1String("*.") + QString::fromLatin1(format) + QLatin1Char(' ');
    QStringList filters;
    QString title;
    QTimer poll;
    // Runs inside the file dialog's modal loop; rejecting it makes getOpenImageFileName return an
    // empty string.
    connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        filters = dialog->nameFilters();
        title = dialog->windowTitle();
        dialog->reject();
    });
    poll.start(10);

    QCOMPARE(ui()->getOpenImageFileName(), QString());

    QCOMPARE(title, QStringLiteral("Open image..."));
    // One filter only: no "All Files" entry.
    QCOMPARE(filters.size(), 1);
    QCOMPARE(filters.at(0).simplified(),
             (QLatin1String("Image Files(") + patterns + QLatin1Char(')')).simplified());
}

void TestUiController::mainWindowSavesItsGeometryWhenItGoes()
{
    ui()->initMainWindow();
    auto *window = qobject_cast<MainWindow *>(ui()->mainWindow());
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window->titleBar()->titleLabel()->text(), QStringLiteral("Marlow Lumograph 1.5.0"));
    QVERIFY(!window->parent());
    window->setGeometry(100, 80, 900, 640);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    saveScreenshot(window->grab().toImage(), QStringLiteral("mainwindow"));
    // Showing the window writes no geometry, so the key can only come from the delete below.
    QVERIFY(!m_settings->contains(QStringLiteral("MainWindow_Geometry")));

    // Deleting the controller takes the window along; the settings still live for its save.
    delete ui();

    QVERIFY(m_settings->contains(QStringLiteral("MainWindow_Geometry")));
}

void TestUiController::serviceWindowIsMadeOnce()
{
    ui()->initMainWindow();
    ui()->showServiceMode();
    const QList<ServiceModeWindow *> first =
            ui()->mainWindow()->findChildren<ServiceModeWindow *>();
    // The service window is looked up among the main window's children; exactly one must exist
    // after the first call.
    QCOMPARE(first.size(), 1);
    QVERIFY(first.at(0)->isVisible());
    first.at(0)->hide();

    // After hiding, a second call must show the same object again rather than make another.
    ui()->showServiceMode();
    QCOMPARE(ui()->mainWindow()->findChildren<ServiceModeWindow *>(), first);
    QVERIFY(first.at(0)->isVisible());
}

void TestUiController::dialogLaunchersRunOverTheMainWindow_data()
{
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<QString>("dialogClass");
    QTest::newRow("settings") << "settings"
                              << "SettingsDialog";
    QTest::newRow("new image") << "new image"
                               << "NewImageDialog";
    QTest::newRow("file information") << "file info"
                                      << "FileInfoDialog";
    // An empty class means no dialog may show for a file that does not exist, and the parent stays
    // null.
    QTest::newRow("file gone") << "missing file info" << QString();
}

void TestUiController::dialogLaunchersRunOverTheMainWindow()
{
    QFETCH(QString, launcher);
    QFETCH(QString, dialogClass);
    DialogTestSetup setup;
    ui()->initMainWindow();
    OrbWindow *window = ui()->mainWindow();
    QVERIFY(window);
    // Dialogs over a hidden main window wait until it shows.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString picture = setup.filePath(QStringLiteral("picture.png"));
    // An 8 by 8 picture gives the file information dialog a real file to describe.
    QImage(8, 8, QImage::Format_RGB32).save(picture);

    // Closes the first visible dialog of the class once it runs, noting its parent.
    QStringList seen;
    QWidget *parent = nullptr;
    QTimer poll;
    // Scans the top-level widgets for a visible OrbDialog, notes its class and parent and closes
    // it; a dialog with a parent widget is still listed there, as a dialog is a window of its own.
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<OrbDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            seen << QString::fromLatin1(dialog->metaObject()->className());
            parent = dialog->parentWidget();
            dialog->close();
            return;
        }
    });
    poll.start(10);

    QImage result;
    if (launcher == QLatin1String("settings"))
        ui()->showSettings();
    else if (launcher == QLatin1String("new image"))
        ui()->showNewImageDialog(&result);
    else if (launcher == QLatin1String("file info"))
        ui()->showFileInfo(picture);
    else
        ui()->showFileInfo(setup.filePath(QStringLiteral("gone.png")));

    QCOMPARE(seen, dialogClass.isEmpty() ? QStringList() : QStringList{dialogClass});
    QCOMPARE(parent, dialogClass.isEmpty() ? nullptr : window);
    // The new image dialog is closed, not accepted, so the result image stays null.
    QVERIFY(result.isNull());
}

void TestUiController::updatePromptShowsOutsideTextAsText_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("button");
    // Answer 2 is Download, 1 is Cancel and 0 closes the box without a button; the last two rows
    // put markup and a 10000-digit version through the same prompt.
    QTest::newRow("download") << "2.0.0" << 2;
    QTest::newRow("cancel") << "2.0.0" << 1;
    QTest::newRow("closed") << "2.0.0" << 0;
    QTest::newRow("markup") << "2.0.0<b>&amp;</b>" << 2;
    QTest::newRow("10 kB") << QString(10000, QLatin1Char('9')) << 1;
}

void TestUiController::updatePromptShowsOutsideTextAsText()
{
    QFETCH(QString, version);
    QFETCH(int, button);
    QStringList messages;
    QStringList titles;
    QStringList buttons;
    answerWhenShown(QStringLiteral("OrbMessageBox"), button, [&](OrbDialog *dialog) {
        auto *box = static_cast<OrbMessageBox *>(dialog);
        messages << box->messageLabel()->text();
        titles << box->titleBar()->titleLabel()->text();
        // Footer indexes 1 to 3 are tried and missing buttons skipped, so the list holds only the
        // buttons the box has.
        for (int index = 1; index <= 3; ++index) {
            if (OrbButton *footer = footerButton(box, index))
                buttons << footer->text();
        }
    });
    MessageCapture log;

    ui()->showNewVersionDialog(version, QStringLiteral("https://www.example.com/new?a=1&b='2'"),
                               QStringLiteral("https://www.example.com/get"));

    QCOMPARE(messages.size(), 1);
    QCOMPARE(titles.at(0), QStringLiteral("Update available!"));
    QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Download")}));
    const QString message = messages.at(0);
    // The version must appear escaped: "2.0.0<b>&amp;</b>" shows as
    // "2.0.0&lt;b&gt;&amp;amp;&lt;/b&gt;", so none of it reads as markup.
    QVERIFY2(message.startsWith(QStringLiteral("New version of the program is available: <b>") +
                                version.toHtmlEscaped() + QStringLiteral("</b>.<br>Read about <a")),
             qPrintable(message.left(200)));
    // The link sits in a single-quoted href, so its ampersand and quotes must come escaped; an
    // unescaped quote would end the attribute early.
    QVERIFY2(message.contains(
                     QStringLiteral("href='https://www.example.com/new?a=1&amp;b=&#39;2&#39;'")),
             qPrintable(message));
    QVERIFY(message.endsWith(QStringLiteral(">new features</a>")));
    const bool downloaded = button == 2;
    // Only Download opens a link, and it is the download address, not the release notes one.
    QCOMPARE(m_opened, downloaded ? QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/get"))}
                                  : QList<QUrl>());
    // The info line with "#upd" is logged exactly when the download was chosen.
    QCOMPARE(log.contains(QtInfoMsg, QStringLiteral("#upd")), downloaded);
}

LUMOGRAPH_TEST_MAIN_APP(TestUiController, Application)
#include "tst_ui.moc"
