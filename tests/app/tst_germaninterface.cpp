/*
 * Runs the whole application with its settings in a temporary directory, switches the interface
 * between English and German, and checks what the screens then show. The private helpers build and
 * show the main window, open a sample picture, and bring up a chosen screen with a chosen editor
 * tool. shownTexts records each visible widget's texts, keyed by widget and kind, so that one
 * widget's text can be compared before and after the switch. init sets English before every test,
 * so each test begins in English and switches to German itself. Further tests check German key
 * names and German object names, and save German screenshots of screens, dialogs and message
 * boxes.
 */
#include <QAbstractButton>
#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>

#include "app/application.h"
#include "app/editorpage.h"
#include "app/mainmenu.h"
#include "app/maintoolbar.h"
#include "app/mainwindow.h"
#include "app/metatypes.h"
#include "app/ui.h"
#include "core/hotkey.h"
#include "core/settingsprovider.h"
#include "dialogs/hotkeyeditpage.h"
#include "dialogs/recommendformatdialog.h"
#include "dialogs/webcamdialog.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "graphics/graphicsitem.h"
#include "library/homepage.h"
#include "library/librarypage.h"
#include "library/mainhomewidget.h"
#include "library/recentsmodel.h"
#include "orbtranslator.h"
#include "support/dialoganswer.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/toolpanelhost.h"
#include "toolpanels/sidebar.h"
#include "widgets/colordialog.h"
#include "widgets/orbbutton.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orbpopupmenubutton.h"
#include "widgets/widgettip.h"
#include "windows/orbdialog.h"
#include "windows/orbpopupmenu.h"

namespace {

// initTestCase starts the application in kEnglish, and init restores it before every test;
// initTestCase also checks that the installed translator knows kGerman.
const QString kEnglish = QStringLiteral("en");
const QString kGerman = QStringLiteral("de_DE");

// Words German shares with English, shown on these screens; the product's name and the user's
// file and object names are allowed where they appear, and numbers and units always.
const QStringList kSameInGerman = {QStringLiteral("Hand"), QStringLiteral("Lasso"),
                                   QStringLiteral("Webcam")};

// Chooses the part of the main window that show() brings up. ObjectSettings and Stickers are
// editor states, reached by adding and selecting an image or by clicking the stickers button.
enum Screen { Home, Library, Viewer, Editor, ObjectSettings, Stickers };

// One shown text of one widget: the widget and which of its texts.
using TextKey = QPair<QWidget *, int>;
// TextKind is the second half of a TextKey, so one widget can give a caption, a secondary text, a
// tooltip and a placeholder as separate entries, and each is compared only with the same entry in
// the other language.
enum TextKind { Caption, SecondaryText, ToolTip, Placeholder };

// Qt::mightBeRichText is a guess; strings it takes for HTML are reduced to their plain text, so
// markup such as <b> is never counted as English words. Other strings pass through unchanged.
QString plainText(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Whitespace is simplified, so the same text with different line breaks compares equal. A text
// that ends up empty gets no entry at all, so a widget without that kind of text is absent from
// the map.
void addText(QMap<TextKey, QString> *texts, QWidget *widget, TextKind kind, const QString &text)
{
    const QString plain = plainText(text).simplified();
    if (!plain.isEmpty())
        texts->insert({widget, kind}, plain);
}

// What the widgets on screen say. A tooltip counts where it is the only label, as on a button
// that shows an icon.
QMap<TextKey, QString> shownTexts(QWidget *root)
{
    QMap<TextKey, QString> texts;
    // findChildren searches recursively but returns only descendants, so the root is added to the
    // front of the list.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : qAsConst(widgets)) {
        // isVisible is false when any ancestor is hidden, so pages of a stacked widget that are
        // not current are left out and only what is on screen is compared.
        if (!widget->isVisible())
            continue;
        QString caption;
        // Only the first matching branch runs, so OrbButton and OrbIconLabel are tested before the
        // generic QAbstractButton branch, which would otherwise take them and drop their secondary
        // text.
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            caption = label->text();
        } else if (auto *button = qobject_cast<OrbButton *>(widget)) {
            caption = button->text();
            addText(&texts, widget, SecondaryText, button->secondaryText());
        } else if (auto *iconLabel = qobject_cast<OrbIconLabel *>(widget)) {
            caption = iconLabel->text();
            addText(&texts, widget, SecondaryText, iconLabel->secondaryText());
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // A placeholder is only drawn while the edit is empty, so it is collected only then.
            // Text typed into the edit is never collected.
            if (edit->text().isEmpty())
                addText(&texts, widget, Placeholder, edit->placeholderText());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            caption = button->text();
        }
        addText(&texts, widget, Caption, caption);
        // A label whose caption is empty gives no tooltip entry, while any other widget without a
        // caption is judged by its tooltip.
        if (caption.isEmpty() && !qobject_cast<QLabel *>(widget))
            addText(&texts, widget, ToolTip, widget->toolTip());
    }
    return texts;
}

// Numbers, sizes and units read the same in both languages.
bool hasWords(const QString &text)
{
    // Removes the words px and pt and sizes such as 1200x800, then looks for any Unicode letter.
    // For example, "1200x800 px" leaves only a space and counts as no words, while "12 pt Breite"
    // still has letters.
    static const QRegularExpression units(QStringLiteral("\\b(px|pt)\\b|\\d+x\\d+"));
    return QString(text).remove(units).contains(QRegularExpression(QStringLiteral("\\p{L}")));
}

// Names a widget in the failure message as its class name, followed by "#" and the object name
// when it has one, e.g. "QLabel#title".
QString describe(QWidget *widget)
{
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) +
           (name.isEmpty() ? QString() : QLatin1Char('#') + name);
}

Application *app()
{
    return Application::instance();
}

// Makes a solid-colour RGB image. It is used for the pictures on disk, the clipboard image and
// images added to documents.
QImage photo(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Checks the German interface against the English one on the running application, sharing one main
// window, one settings file and one set of sample pictures across all tests.
class TestGermanInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void noEnglishLeft_data();
    void noEnglishLeft();
    void keyNamesFollowTheLanguage_data();
    void keyNamesFollowTheLanguage();
    void fileMenuNamesKeysInTheLanguage();
    void keyNamesOfTheHotkeyPageFollowALiveSwitch();
    void objectNamesAreMadeInTheInterfaceLanguage();
    void screenshots();

private:
    void switchTo(const QString &language);
    MainWindow *mainWindow();
    QWidget *show(Screen screen, Enums::Tool tool);
    void openPicture();
    QStringList userContent() const;

    // Holds the settings file and the picture folders. By default QTemporaryDir removes them when
    // the test object is destroyed.
    QTemporaryDir m_dir;
    // Parented to qApp in initTestCase, so this class never deletes it.
    SettingsProvider *m_settings = nullptr;
    // Paths of the three sample pictures; the first is the one opened in the editor and the
    // viewer.
    QStringList m_pictures;
    // Names given to images added on the ObjectSettings screen. userContent excuses them from the
    // English check.
    QStringList m_objectNames;
};

void TestGermanInterface::initTestCase()
{
    QVERIFY(m_dir.isValid());
    registerMetaTypes();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.5.0"));
    // Settings are attached before the translator is installed and before Ui is created, so the
    // window is built from these settings, starting in English.
    m_settings = new SettingsProvider(m_dir.filePath(QStringLiteral("lumograph.ini")),
                                      QSettings::IniFormat, qApp);
    OrbApplication::instance()->setSettings(m_settings);
    m_settings->setLocaleName(kEnglish);
    OrbApplication::instance()->installTranslator(QStringLiteral("lumograph"),
                                                  QStringLiteral(LUMOGRAPH_QM_DIR));
    // Stops the whole suite early if the translations lack German, since every German check
    // depends on them.
    QVERIFY(OrbApplication::instance()->translator()->indexOfLocale(kGerman).isValid());

    const QString folder = m_dir.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(folder));
    m_settings->setLibraryPath(folder);
    m_settings->setHomePath(folder);
    // Saves three 1200x800 pictures in different colours, "Harbour 1.jpg" to "Harbour 3.jpg", in
    // one folder that serves as both the library and the home path.
    const QColor colours[] = {QColor(70, 130, 200), QColor(200, 150, 60), QColor(60, 160, 90)};
    for (int i = 0; i < 3; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("Harbour %1.jpg").arg(i + 1));
        QVERIFY(photo(QSize(1200, 800), colours[i]).save(path));
        m_pictures << path;
    }
    // The home page offers a picture on the clipboard when it is built; an update shows a
    // button in the title bar.
    QGuiApplication::clipboard()->setImage(photo(QSize(64, 48), Qt::darkGreen));
    // Ui is first created here, after the clipboard image and the settings are in place, as the
    // comment above requires.
    QVERIFY(Ui::instance());
    for (const QString &path : qAsConst(m_pictures))
        app()->recentsModel()->addFile(path, false);
    QVERIFY(mainWindow());
    // Emitted only after mainWindow() returned a window, so there is a title bar to show the
    // button.
    emit app()->updateAvailable();
}

void TestGermanInterface::init()
{
    switchTo(kEnglish);
}

void TestGermanInterface::cleanupTestCase()
{
    // The UI is deleted while the settings are still attached, and only then are the settings
    // detached. qApp, as their parent, destroys them later.
    app()->recentsModel()->clear(false);
    delete OrbUi::instance();
    OrbApplication::instance()->setSettings(nullptr);
}

void TestGermanInterface::switchTo(const QString &language)
{
    // Setting the locale name is what switches the translator. If the QCOMPARE fails it returns
    // only from this helper, and the calling test is still marked failed.
    m_settings->setLocaleName(language);
    QCOMPARE(OrbApplication::instance()->translator()->currentLanguage(), language);
    // Some screens lay out their new texts on the next turn of the event loop.
    QCoreApplication::processEvents();
}

MainWindow *TestGermanInterface::mainWindow()
{
    // On the first call that finds the window hidden, it is sized to 1400x865, shown and waited
    // for. Later calls return the visible window unchanged. It returns null if the window never
    // becomes exposed.
    Ui::instance()->initMainWindow();
    auto *window = qobject_cast<MainWindow *>(Ui::instance()->mainWindow());
    if (window && !window->isVisible()) {
        window->resize(1400, 865);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
    }
    return window;
}

void TestGermanInterface::openPicture()
{
    // Reopens the picture only when no document is open or a different file is open, so repeated
    // editor screens keep one document and the images already added to it.
    Document *document = app()->document();
    if (!document || document->filePath() != m_pictures.first())
        app()->openFile(m_pictures.first(), false);
}

// Returns the main window as the root for text collection, or null when the window, the stickers
// button or the added image cannot be had. Home and Library emit the same signals a click would;
// Viewer asks the application to open the gallery at the first picture.
QWidget *TestGermanInterface::show(Screen screen, Enums::Tool tool)
{
    MainWindow *window = mainWindow();
    if (!window)
        return nullptr;
    switch (screen) {
    case Home:
        window->pages()->setCurrentWidget(window->homePage());
        return window;
    case Library:
        window->pages()->setCurrentWidget(window->homePage());
        emit window->homePage()->openGalleryClicked();
        return window;
    case Viewer:
        emit app()->openGallery(m_pictures.first());
        return window;
    case Editor:
    case ObjectSettings:
    case Stickers:
        // The three editor screens share these steps: open the picture, show the editor page and
        // set the tool.
        openPicture();
        window->pages()->setCurrentWidget(window->editorPage());
        app()->document()->setTool(tool);
        if (screen == Stickers) {
            // The button is found by its English caption, so Stickers only works while English is
            // active. noEnglishLeft calls show() before switchTo for this reason.
            OrbButton *stickers = buttonWithText(window->editorPage(), QStringLiteral("Stickers"));
            if (!stickers)
                return nullptr;
            emit stickers->clicked();
        }
        if (screen == ObjectSettings) {
            // The image has an empty name argument, so the document names it. That name is
            // recorded for userContent, and selecting the image brings up its settings panel.
            GraphicsItem *item = app()->document()->addImage(
                    photo(QSize(200, 150), Qt::darkRed), Enums::ImageSource::Clipboard, QString());
            if (!item)
                return nullptr;
            m_objectNames << item->name();
            item->setSelected(true);
        }
        return window;
    }
    return nullptr;
}

// The names of the product and of what the user made: files, folders, objects.
QStringList TestGermanInterface::userContent() const
{
    // Starts with the product's name. Each picture adds its file name ("Harbour 1.jpg"), its base
    // name ("Harbour 1") and its folder, with forward slashes and with native separators.
    QStringList content{QStringLiteral("Marlow Lumograph")};
    for (const QString &path : m_pictures) {
        const QFileInfo file(path);
        content << file.fileName() << file.completeBaseName() << file.absolutePath()
                << QDir::toNativeSeparators(file.absolutePath());
    }
    return content + m_objectNames;
}

void TestGermanInterface::noEnglishLeft_data()
{
    // Screen and tool are stored as int columns and cast back in the test.
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("tool");

    QTest::newRow("home page") << int(Home) << 0;
    QTest::newRow("library") << int(Library) << 0;
    QTest::newRow("viewer") << int(Viewer) << 0;
    const QMetaEnum tools = QMetaEnum::fromType<Enums::Tool>();
    // Adds one editor row for each key of Enums::Tool except None and All, named after the key.
    for (int i = 0; i < tools.keyCount(); ++i) {
        const auto tool = Enums::Tool(tools.value(i));
        if (tool == Enums::Tool::None || tool == Enums::Tool::All)
            continue;
        QTest::newRow(qPrintable(QStringLiteral("editor, ") + QLatin1String(tools.key(i))))
                << int(Editor) << int(tool);
    }
    QTest::newRow("editor, settings of a selected image")
            << int(ObjectSettings) << int(Enums::Tool::Select);
    QTest::newRow("editor, stickers") << int(Stickers) << int(Enums::Tool::AddImage);
}

// Every text that reads the same after the switch to German is English left over, unless the
// two languages share it.
void TestGermanInterface::noEnglishLeft()
{
    QFETCH(int, screen);
    QFETCH(int, tool);

    QWidget *root = show(Screen(screen), Enums::Tool(tool));
    QVERIFY(root);
    const QMap<TextKey, QString> english = shownTexts(root);
    // Guards against a screen that shows nothing, where the test would pass without checking
    // anything.
    QVERIFY(!english.isEmpty());
    switchTo(kGerman);
    const QMap<TextKey, QString> german = shownTexts(root);
    const QStringList content = userContent();
    // Font names are names; the text panel's default is substituted by an installed one.
    const QStringList fonts = QFontDatabase().families() << QStringLiteral("Segoe UI");

    QStringList left;
    for (auto it = german.cbegin(); it != german.cend(); ++it) {
        const QString &text = it.value();
        // A text is skipped when it changed, when it is a word German shares with English, or when
        // it is an installed font family.
        if (english.value(it.key()) != text || kSameInGerman.contains(text) || fonts.contains(text))
            continue;
        // The title names the product and the file around the version.
        QString rest = text;
        // Removes every occurrence of each user-content string. For example, a title made of
        // "Harbour 1.jpg", the product's name and the version keeps only spaces, punctuation and
        // digits, which hasWords rejects.
        for (const QString &name : content)
            rest.remove(name);
        if (hasWords(rest))
            left << describe(it.key().first) + QStringLiteral(": \"") + text + QLatin1Char('"');
    }
    // Reports all leftover texts at once, one per line.
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1String("\n"))));
}

void TestGermanInterface::keyNamesFollowTheLanguage_data()
{
    // Each row pairs a hotkey id with its expected German text: Strg for Ctrl, Umschalt for Shift,
    // Entf for Delete and Rechts for Right.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("german");

    QTest::newRow("Ctrl") << int(HotKey::KI_New) << "Strg+N";
    QTest::newRow("Ctrl and Shift") << int(HotKey::KI_Save_As) << "Strg+Umschalt+S";
    QTest::newRow("Delete") << int(HotKey::KI_Delete) << "Entf";
    QTest::newRow("arrow key") << int(HotKey::KI_NextImage) << "Rechts";
    QTest::newRow("Ctrl and plus") << int(HotKey::KI_Zoom_In) << "Strg++";
    QTest::newRow("a letter alone") << int(HotKey::KI_Select) << "S";
}

// Shown in German, and still found from the key pressed: the stored bindings stay portable.
void TestGermanInterface::keyNamesFollowTheLanguage()
{
    QFETCH(int, id);
    QFETCH(QString, german);

    // The stored sequence is read while English is active, because init runs first.
    const QString stored = hotkeyById(id).keySequence;
    switchTo(kGerman);
    QCOMPARE(hotkeyText(id), german);
    QCOMPARE(hotkeyById(id).keySequence, stored);
    // The stored portable text must still parse and find the same id after the switch.
    QCOMPARE(hotkeyBySequence(QKeySequence(stored, QKeySequence::PortableText)).id, id);
}

void TestGermanInterface::fileMenuNamesKeysInTheLanguage()
{
    MainMenu *menu = mainWindow()->editorPage()->findChild<MainMenu *>();
    QVERIFY(menu);
    // The menu's secondary text puts spaces around each "+", unlike hotkeyText.
    QCOMPARE(menu->item(MainMenu::SaveAs)->secondaryText(), QStringLiteral("Ctrl + Shift + S"));
    switchTo(kGerman);
    QCOMPARE(menu->item(MainMenu::SaveAs)->secondaryText(), QStringLiteral("Strg + Umschalt + S"));
}

// The page is built once, in the language of the time; the language changes while it lives.
void TestGermanInterface::keyNamesOfTheHotkeyPageFollowALiveSwitch()
{
    // The page is created on the stack while English is active; after the switch only translateUi
    // is called, and the page is not rebuilt.
    HotKeyEditPage page;
    const auto chips = [&page] {
        QStringList texts;
        const QList<OrbIconLabel *> labels = page.findChildren<OrbIconLabel *>();
        for (const OrbIconLabel *label : labels)
            texts << label->text();
        return texts;
    };
    QVERIFY(chips().contains(QStringLiteral("Ctrl")));
    switchTo(kGerman);
    page.translateUi();
    QVERIFY(chips().contains(QStringLiteral("Strg")));
    QVERIFY(chips().contains(QStringLiteral("Umschalt")));
    QVERIFY(!chips().contains(QStringLiteral("Ctrl")));
}

void TestGermanInterface::objectNamesAreMadeInTheInterfaceLanguage()
{
    openPicture();
    Document *document = app()->document();
    switchTo(kGerman);
    // The image is added after the switch, so its name is made in German.
    GraphicsItem *image = document->addImage(photo(QSize(40, 30), Qt::darkRed),
                                             Enums::ImageSource::Clipboard, QString());
    QVERIFY(image);
    QVERIFY(image->name().startsWith(QLatin1String("Bild ")));
    GraphicsObject copy(*image->object());
    // Copying a GraphicsObject names the copy after its source. A copy of the copy counts on to "
    // Kopie 2" of the original name rather than adding a second suffix.
    QCOMPARE(copy.name(), image->name() + QStringLiteral(" Kopie 1"));
    GraphicsObject copyOfCopy(copy);
    QCOMPARE(copyOfCopy.name(), image->name() + QStringLiteral(" Kopie 2"));
}

void TestGermanInterface::screenshots()
{
    // Everything below runs in German; the buttons found by caption use German texts such as
    // "Bearbeiten".
    switchTo(kGerman);
    MainWindow *window = mainWindow();
    QVERIFY(window);
    const auto shoot = [](QWidget *widget, const QString &name) {
        // Pending events are processed before each grab, so layouts queued by the last step are in
        // the picture.
        QCoreApplication::processEvents();
        saveScreenshot(widget->grab().toImage(), QStringLiteral("german-") + name);
    };

    QVERIFY(show(Home, Enums::Tool::None));
    shoot(window, QStringLiteral("home"));
    QVERIFY(show(Library, Enums::Tool::None));
    // QTRY_VERIFY polls, because the library page and the viewer become visible only after the
    // signal is handled.
    QTRY_VERIFY(window->libraryPage()->isVisible());
    shoot(window, QStringLiteral("library"));
    QVERIFY(show(Viewer, Enums::Tool::None));
    QTRY_VERIFY(window->libraryPage()->isViewerShown());
    shoot(window, QStringLiteral("viewer"));
    // A file the viewer cannot show, and a folder without pictures.
    const QString empty = m_dir.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(empty));
    const QString broken = QDir(empty).filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    // The file has a .jpg name but holds no picture data, so the viewer must show its error state.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    file.close();
    emit app()->openGallery(broken);
    QTRY_VERIFY(window->libraryPage()->isViewerShown());
    shoot(window, QStringLiteral("viewer-broken"));
    QVERIFY(file.remove());
    // The library points at the empty folder only for one shot and is then set back to the
    // pictures folder for the screens that follow.
    m_settings->setLibraryPath(empty);
    QVERIFY(show(Library, Enums::Tool::None));
    shoot(window, QStringLiteral("library-empty"));
    m_settings->setLibraryPath(QFileInfo(m_pictures.first()).absolutePath());

    const QList<QPair<Enums::Tool, QString>> tools = {
            {Enums::Tool::Filters, QStringLiteral("filters")},
            {Enums::Tool::ImageEnhancement, QStringLiteral("enhancement")},
            {Enums::Tool::BackgroundChange, QStringLiteral("background")},
            {Enums::Tool::Retouching, QStringLiteral("retouching")},
            {Enums::Tool::SmartEraser, QStringLiteral("smarteraser")},
            {Enums::Tool::SelectionArea, QStringLiteral("selectionarea")},
            {Enums::Tool::Resize, QStringLiteral("resize")},
            {Enums::Tool::Crop, QStringLiteral("crop")},
            {Enums::Tool::Flip, QStringLiteral("rotateflip")},
            {Enums::Tool::PhotoFrame, QStringLiteral("photoframe")},
            {Enums::Tool::AddImage, QStringLiteral("addimage")},
            {Enums::Tool::Pen, QStringLiteral("draw")},
            {Enums::Tool::Draw, QStringLiteral("shape")},
            {Enums::Tool::Blur, QStringLiteral("blur")},
            {Enums::Tool::Hand, QStringLiteral("hand")},
            {Enums::Tool::Text, QStringLiteral("text")}};
    {
        // The blur tool asks what to blur while objects lie over the picture.
        const ModalAnswer blurBackgroundOnly(1);
        for (const auto &tool : tools) {
            QVERIFY(show(Editor, tool.first));
            shoot(window, QStringLiteral("editor-") + tool.second);
        }
    }
    QVERIFY(show(ObjectSettings, Enums::Tool::Select));
    shoot(window, QStringLiteral("editor-imagesettings"));
    // The whole panels, also what lies below the side bar's fold.
    const QList<QScrollArea *> panels =
            window->editorPage()->findChild<SideBar *>()->findChildren<QScrollArea *>();
    for (int i = 0; i < panels.size(); ++i) {
        if (panels.at(i)->isVisible() && panels.at(i)->widget())
            saveScreenshot(widgetShot(panels.at(i)->widget()),
                           QStringLiteral("german-panel-imagesettings-%1").arg(i));
    }

    // A tool's tip names its key.
    MainToolBar *toolbar = window->editorPage()->findChild<MainToolBar *>();
    OrbButton *addImage = toolbar->buttonByTool(Enums::Tool::AddImage);
    // A ToolTip help event is sent directly at the button's centre, with the global position
    // mapped from it, so no real mouse hover is needed.
    QHelpEvent tipEvent(QEvent::ToolTip, addImage->rect().center(),
                        addImage->mapToGlobal(addImage->rect().center()));
    QCoreApplication::sendEvent(addImage, &tipEvent);
    QTRY_VERIFY(WidgetTip::currentTip() && WidgetTip::currentTip()->isVisible());
    shoot(WidgetTip::currentTip(), QStringLiteral("tooltip"));
    WidgetTip::currentTip()->close();

    // The first OrbPopupMenuButton in the toolbar is taken as the file menu.
    auto *fileMenu = toolbar->findChild<OrbPopupMenuButton *>();
    QVERIFY(fileMenu);
    fileMenu->showPopup();
    QTRY_VERIFY(fileMenu->popupMenu()->isVisible());
    shoot(fileMenu->popupMenu(), QStringLiteral("filemenu"));
    fileMenu->popupMenu()->hide();

    // Each answer is registered before the call that opens its dialog, so it is in place when the
    // dialog appears; the screenshot is taken inside the callback while the dialog is shown.
    const auto shootDialog = [&shoot](const QString &objectName, const QString &name) {
        answerWhenShown(objectName, 0, [&shoot, name](OrbDialog *dialog) { shoot(dialog, name); });
    };
    // Clicks every visible "Bearbeiten" button to open the hotkey editor, then also grabs its
    // whole row list beyond the scrolled view.
    answerWhenShown(QStringLiteral("SettingsDialog"), 0, [&shoot](OrbDialog *dialog) {
        shoot(dialog, QStringLiteral("settings"));
        const QList<OrbButton *> buttons = dialog->findChildren<OrbButton *>();
        for (OrbButton *button : buttons) {
            if (button->isVisible() && button->text() == QStringLiteral("Bearbeiten"))
                emit button->clicked();
        }
        shoot(dialog, QStringLiteral("settings-hotkeys"));
        if (auto *page = dialog->findChild<HotKeyEditPage *>()) {
            if (auto *rows = page->findChild<QScrollArea *>())
                saveScreenshot(widgetShot(rows->widget()),
                               QStringLiteral("german-settings-hotkeys-all"));
        }
    });
    Ui::instance()->showSettings();
    shootDialog(QStringLiteral("SaveDialog"), QStringLiteral("save"));
    Ui::instance()->showSaveDialog();
    // Receives the image made by the new-image dialog; the test does not check it.
    QImage created;
    shootDialog(QStringLiteral("NewImageDialog"), QStringLiteral("newimage"));
    Ui::instance()->showNewImageDialog(&created);
    shootDialog(QStringLiteral("FileInfoDialog"), QStringLiteral("fileinfo"));
    Ui::instance()->showFileInfo(m_pictures.first());

    const QList<QPair<QString, std::function<void()>>> boxes = {
            {QStringLiteral("question-quit"),
             [] {
                 Ui::instance()->askSaveOnQuit(nullptr);
             }},
            {QStringLiteral("question-remove"),
             [this] {
                 Ui::instance()->askRemoveFile(m_pictures.first());
             }},
            {QStringLiteral("question-flattenblur"),
             [] {
                 Ui::instance()->askFlattenBlur(nullptr);
             }},
            {QStringLiteral("question-flattencollage"),
             [] {
                 Ui::instance()->askFlattenCollage(nullptr);
             }},
            {QStringLiteral("question-overwrite"),
             [this] {
                 Ui::instance()->askOverwriteFile(m_pictures.first());
             }},
            {QStringLiteral("error-undo"),
             [] {
                 Ui::instance()->showUndoStepDroppedError();
             }},
            {QStringLiteral("error-opengl"),
             [] {
                 Ui::instance()->showOpenGLNotSupportedError();
             }},
            {QStringLiteral("error-save"),
             [] {
                 Ui::instance()->showSaveFileError(QStringLiteral("Permission denied"));
             }},
            {QStringLiteral("error-rotate"), [this] {
                 Ui::instance()->showRotateFileError(m_pictures.first(),
                                                     QStringLiteral("Permission denied"));
             }}};
    // Every message box is found by the same object name, so the answer for each is registered
    // right before the call that shows it.
    for (const auto &box : boxes) {
        shootDialog(QStringLiteral("OrbMessageBox"), box.first);
        box.second();
    }
    shootDialog(QStringLiteral("NotificationWidget"), QStringLiteral("question-saveoverwrite"));
    Ui::instance()->askSaveOverwrite(QLatin1String("germanInterfaceShots"));

    // Windows that other windows open.
    QImage transparent(400, 300, QImage::Format_ARGB32);
    transparent.fill(QColor(200, 80, 40, 120));
    RecommendFormatDialog recommend(window, transparent);
    recommend.setFormat("JPEG");
    ColorDialog colors(window);
    WebcamDialog webcam(window);
    const QList<QPair<OrbWindow *, QString>> dialogs = {
            {&recommend, QStringLiteral("recommendformat")},
            {&colors, QStringLiteral("colors")},
            {&webcam, QStringLiteral("webcam")}};
    // Each window gets translateUi, is shown and waited for, grabbed, and hidden before the next
    // one.
    for (const auto &dialog : dialogs) {
        dialog.first->translateUi();
        dialog.first->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.first));
        shoot(dialog.first, dialog.second);
        dialog.first->hide();
    }
}

// Runs the suite inside an Application, so Application::instance() and app() work.
LUMOGRAPH_TEST_MAIN_APP(TestGermanInterface, Application)
#include "tst_germaninterface.moc"
