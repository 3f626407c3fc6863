/*
 * Builds the main window around a stack of three pages (home, editor and library) and routes the
 * application's signals and the pages' requests between them. Page changes go through
 * Private::switchTo, which remembers the page left so the library can return to it. Every change
 * of page also rebuilds the title, which names the open file only on the editor page. The
 * title-bar buttons are created here, placed in the title bar's right layout and wired to the UI
 * controllers. Closing is refused when the editor page is shown and maybeApplyCollage returns
 * true; otherwise it is handed to the application.
 */
#include "app/mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "app/application.h"
#include "app/editorpage.h"
#include "app/filehotkeys.h"
#include "app/splash.h"
#include "app/ui.h"
#include "core/hotkey.h"
#include "core/settingsprovider.h"
#include "document/document.h"
#include "graphics/openglcontext.h"
#include "library/homepage.h"
#include "library/librarypage.h"
#include "orbsettings.h"
#include "platform/orbnativewindowutils.h"
#include "widgets/fontscombo.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbstackedwidget.h"
#include "windows/orbtitlebar.h"

namespace {
// Movable, resizable, minimise, maximise and the title bar.
constexpr int mainWindowParams = 31;
// The default window size that defaultPlacement uses when the screen's available area is at least
// this wide.
constexpr int defaultWidth = 1400;
constexpr int defaultHeight = 865;
// Style identifiers passed straight to the button and fonts-menu constructors.
constexpr int updateButtonStyle = 1019;
constexpr int titleButtonStyle = 21;
constexpr int fontsPopupStyle = 1011;
constexpr int fontsItemStyle = 18;
constexpr int fontsSearchStyle = 1089;
} // namespace

// Holds the page stack, the pages and the title buttons, all created once in the constructor and
// never replaced. It also keeps the page left by the last real switch and the file name shown in
// the title.
class MainWindow::Private
{
public:
    explicit Private(MainWindow *window)
        : q(window)
    {}

    void switchTo(QWidget *page);
    void openInEditor();
    void openLibrary(const QString &folder);

    MainWindow *q;
    OrbButton *updateButton = nullptr;
    OrbButton *settingsButton = nullptr;
    OrbButton *helpButton = nullptr;
    OrbButton *serviceButton = nullptr;
    OrbStackedWidget *pages = nullptr;
    HomePage *homePage = nullptr;
    EditorPage *editorPage = nullptr;
    LibraryPage *libraryPage = nullptr;
    // Stays null until the first switchTo that actually changes page, because the constructor's
    // setCurrentWidget bypasses switchTo.
    QWidget *previousPage = nullptr;
    // Holds only the last path component, for example beach.png for /pictures/beach.png.
    QString fileName;
};

// Switching to the page already shown does nothing, so previousPage keeps pointing at the page
// before it instead of at itself.
void MainWindow::Private::switchTo(QWidget *page)
{
    if (pages->currentWidget() == page)
        return;
    previousPage = pages->currentWidget();
    pages->setCurrentWidget(page);
}

// The document is set before the switch, so the editor page already holds it when it becomes
// current. Without an application only the switch happens.
void MainWindow::Private::openInEditor()
{
    if (Application *application = Application::instance())
        editorPage->setDocument(application->document());
    switchTo(editorPage);
}

void MainWindow::Private::openLibrary(const QString &folder)
{
    libraryPage->setLibraryDir(folder);
    switchTo(libraryPage);
}

MainWindow::MainWindow(QWidget *parent)
    : OrbWindow(0, WindowParams(mainWindowParams), parent, Default, false,
                QStringLiteral("MainWindow"))
    , d(new Private(this))
{
    FontsCombo::initSharedMenu(this, fontsPopupStyle, fontsItemStyle, fontsSearchStyle);
    setBlockedOverlayEnabled(true);

    // The framework may already give the central widget a vertical layout, which is then reused; a
    // new one is made only otherwise. Zero margins and spacing let the pages reach the window's
    // edges.
    QWidget *content = centralWidget();
    auto *contentLayout = qobject_cast<QVBoxLayout *>(content->layout());
    if (!contentLayout)
        contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    d->pages = new OrbStackedWidget(content);
    contentLayout->addWidget(d->pages);
    // Splash gets to process pending events after each step of the build.
    Splash::processEvents();

    d->homePage = new HomePage(d->pages);
    d->pages->addWidget(d->homePage);
    Splash::processEvents();
    d->editorPage = new EditorPage(d->pages);
    d->pages->addWidget(d->editorPage);
    Splash::processEvents();
    d->libraryPage = new LibraryPage(d->pages);
    d->pages->addWidget(d->libraryPage);
    Splash::processEvents();
    // The home page is shown first. Because this bypasses switchTo, there is no page to go back to
    // yet.
    d->pages->setCurrentWidget(d->homePage);

    d->updateButton = new OrbButton(updateButtonStyle, this);
    // Stays hidden until the application reports an available update through the signal connected
    // below.
    d->updateButton->hide();
    d->settingsButton = new OrbButton(titleButtonStyle, QStringLiteral(":/svg/settings.svg"), this);
    d->helpButton = new OrbButton(titleButtonStyle, QStringLiteral(":/svg/help.svg"), this);
    d->helpButton->hide();
    d->serviceButton = new OrbButton(titleButtonStyle, QStringLiteral(":/svg/bug.svg"), this);
    OrbUi *ui = OrbUi::instance();
    // Shown only while the UI reports maintenance mode, and kept in step by the
    // maintenanceModeStateChanged connection below.
    d->serviceButton->setVisible(ui && ui->maintenanceModeState());

    Application *application = Application::instance();
    if (application) {
        // Every fileChanged loads the application's document into the editor and brings the editor
        // page forward, whichever page was showing.
        connect(application, &Application::fileChanged, this, [this] { d->openInEditor(); });
        // Creating, saving and changing the path of a file all update the title the same way.
        const auto takeFileName = [this](const QString &path) {
            d->fileName = QFileInfo(path).fileName();
            updateTitle();
        };
        connect(application, &Application::projectCreated, this, takeFileName);
        connect(application, &Application::projectSaved, this, takeFileName);
        connect(application, &Application::filePathChanged, this, takeFileName);
        // The file is handed to the library page before the page is shown.
        connect(application, &Application::openGallery, this, [this](const QString &path) {
            d->libraryPage->showFile(path);
            d->switchTo(d->libraryPage);
        });
        connect(application, &Application::updateAvailable, d->updateButton, &QWidget::show);
        connect(d->updateButton, &OrbButton::clicked, this, [] {
            if (OrbUi *ui = OrbUi::instance())
                ui->openLinkInSuitableApp(Application::instance()->downloadUrl());
        });
    }
    // Nothing happens without a current document. Otherwise the library page comes forward with
    // the document's file selected.
    connect(d->editorPage, &EditorPage::libraryChanged, this, [this] {
        Application *application = Application::instance();
        Document *document = application ? application->document() : nullptr;
        if (!document)
            return;
        // Shown first, so that the picture is scrolled to in the page's own size.
        d->switchTo(d->libraryPage);
        d->libraryPage->selectFile(document->filePath());
    });
    // The editor's choice of another file goes through the application's open rather than straight
    // into the editor page.
    connect(d->editorPage, &EditorPage::fileChanged, this, [](const QString &path) {
        if (Application *application = Application::instance())
            application->open(path);
    });
    connect(d->libraryPage, &LibraryPage::finished, this, [this](const QString &path) {
        if (path.isEmpty()) {
            // Back to where the library was opened from; the way back stays the same.
            if (d->previousPage)
                d->pages->setCurrentWidget(d->previousPage);
        } else if (Application *application = Application::instance()) {
            application->open(path);
        }
    });
    connect(d->homePage, &HomePage::openFileClicked, this, [] {
        if (Application *application = Application::instance())
            application->open(QString());
    });
    connect(d->homePage, &HomePage::newFileClicked, this, [] {
        if (Application *application = Application::instance())
            application->newFile();
    });
    // The library folder comes from the settings when they exist.
    connect(d->homePage, &HomePage::openGalleryClicked, this, [this] {
        SettingsProvider *settings = SettingsProvider::instance();
        d->openLibrary(settings ? settings->libraryPath() : QString());
    });
    connect(d->homePage, &HomePage::createFromClipboardClicked, this, [] {
        if (Application *application = Application::instance())
            application->newFromClipboard();
    });
    // Every page change, whether through switchTo or directly, rewrites the title, since only the
    // editor page adds the file name.
    connect(d->pages, &QStackedWidget::currentChanged, this, &MainWindow::updateTitle);
    if (ui) {
        // Turning maintenance mode on also presses the service button, so the service view opens
        // at once. Turning it off only hides the button.
        connect(ui, &OrbUi::maintenanceModeStateChanged, this, [this](bool on) {
            d->serviceButton->setVisible(on);
            if (on)
                emit d->serviceButton->clicked();
        });
    }
    connect(d->settingsButton, &OrbButton::clicked, this, [] {
        if (Ui *ui = Ui::instance())
            ui->showSettings();
    });
    connect(d->helpButton, &OrbButton::clicked, this, [] {
        if (OrbUi *ui = OrbUi::instance())
            ui->openLinkInSuitableApp(OrbApplication::instance()->helpUrl());
    });
    connect(d->serviceButton, &OrbButton::clicked, this, [] {
        if (Ui *ui = Ui::instance())
            ui->showServiceMode();
    });

    // The four buttons keep this order at the right of the title bar, after a stretch that pushes
    // them to the far side. Hidden buttons are added too.
    const QList<QWidget *> titleButtons{d->updateButton, d->settingsButton, d->helpButton,
                                        d->serviceButton};
    if (OrbTitleBar *bar = titleBar()) {
        if (auto *title = qobject_cast<OrbLabel *>(bar->titleLabel()))
            title->setElideMode(Qt::ElideRight);
        // Right elision and a fixed vertical policy let a long file name be cut at its end rather
        // than grow the title bar.
        bar->titleLabel()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        QHBoxLayout *right = bar->rightWidgetsLayout();
        right->setContentsMargins(8, 0, 12, 0);
        right->setSpacing(8);
        right->addStretch();
        for (QWidget *button : titleButtons)
            right->addWidget(button);
    }
    // All four buttons, hidden ones included, are registered with the native window code as
    // non-caption widgets, even when there is no title bar.
    nativeWindowUtils()->addNonCaptionWidgets(titleButtons);

    Splash::processEvents();
    // Texts are set here, after all pages and buttons exist, since translateUi reaches into each
    // of them.
    translateUi();
    Splash::processEvents();
    restoreSavedGeometry();
    // The themes address these parts by name.
    centralWidget()->setObjectName(QStringLiteral("Content"));
    if (titleBar())
        titleBar()->setObjectName(QStringLiteral("TitleBar"));

    // An OpenGL context that reports an error is shown to the user once the window is built.
    OpenGLContext *context = application ? application->openGLContext() : nullptr;
    if (context && context->hasError()) {
        if (Ui *controller = Ui::instance())
            controller->showOpenGLNotSupportedError();
    }
}

MainWindow::~MainWindow()
{
    // Geometry is saved before d and its members are deleted.
    saveGeometryToSettings();
    delete d;
}

void MainWindow::translateUi()
{
    // The framework's texts come first, then the title, which depends on the current page, then
    // each page's own texts.
    OrbWindow::translateUi();
    updateTitle();
    d->homePage->retranslate();
    d->editorPage->retranslate();
    d->libraryPage->retranslate();
    d->updateButton->setText(QCoreApplication::translate("MainWindow_Title", "Update available"));
    d->settingsButton->setToolTip(
            QCoreApplication::translate("MainWindow_Title", "Application settings ..."));
    d->helpButton->setToolTip(QCoreApplication::translate("MainWindow_Title", "Show help ..."));
    FontsCombo::setPlaceholderText(
            QCoreApplication::translate("MainWindow_Tool_Text", "Start typing to filter fonts"));
}

// Example: on the editor page with beach.png open, the title is the translated name, a blank, the
// version and " - beach.png". On the other pages the file part is left out.
void MainWindow::updateTitle()
{
    QString title = QCoreApplication::translate("MainWindow_Title", "Marlow Lumograph") +
                    QLatin1Char(' ') + QCoreApplication::applicationVersion();
    if (d->pages->currentWidget() == d->editorPage)
        title += QLatin1String(" - ") + d->fileName;
    setTitle(title);
    // The task bar and the window manager show the same text.
    setWindowTitle(title);
}

// Example: an area of 1920 x 1040 at the origin with minimum height 600 gives 1400 x min(1030,
// 865) = 1400 x 865 at (260, 87). An area of 1366 x 728 gives (10, 10, 1346 x 708), maximised.
MainWindow::Placement MainWindow::defaultPlacement(const QRect &available, int minimumHeight)
{
    Placement placement;
    const int width = available.width();
    const int height = available.height();
    if (width >= defaultWidth) {
        const QSize size(defaultWidth, qMax(minimumHeight, qMin(height - 10, defaultHeight)));
        placement.geometry = QRect(QPoint(available.x() + (width - size.width()) / 2,
                                          available.y() + (height - size.height()) / 2),
                                   size);
    } else {
        placement.geometry =
                QRect(available.topLeft() + QPoint(10, 10), QSize(width - 20, height - 20));
        placement.maximized = true;
    }
    return placement;
}

void MainWindow::moveToDefaultPosition()
{
    // Falls back to the primary screen when there are no settings or the saved index is out of
    // range. With no screen at all, the window is left where it is.
    const QList<QScreen *> screens = QGuiApplication::screens();
    const OrbSettings *settings =
            OrbApplication::instance() ? OrbApplication::instance()->settings() : nullptr;
    const int index = settings ? settings->lastScreen() : -1;
    // A monitor that was removed leaves an index that no longer exists.
    QScreen *screen = index >= 0 && index < screens.size() ? screens.at(index)
                                                           : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const Placement placement =
            defaultPlacement(screen->availableGeometry(), minimumSizeHint().height());
    // The margined geometry is set before maximising, so leaving the maximised state returns to
    // it.
    setGeometry(placement.geometry);
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Without an application the event stays as it arrived, accepted, so the window closes.
    Application *application = Application::instance();
    if (!application)
        return;
    // On the editor page a true result from maybeApplyCollage refuses the close. On other pages it
    // is not asked.
    if (d->pages->currentWidget() == d->editorPage && application->maybeApplyCollage()) {
        event->ignore();
        return;
    }
    // In every other case the application gets the event and decides whether to accept or ignore
    // it.
    application->close(event);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // The editor's File menu takes these keys there; home and library pass them on to here.
    if (d->pages->currentWidget() != d->editorPage && runFileHotkey(hotkeyIdFromKeyEvent(event)))
        return;
    OrbWindow::keyPressEvent(event);
}

// These accessors hand out objects built unconditionally in the constructor, so none is null after
// it.
QStackedWidget *MainWindow::pages() const
{
    return d->pages;
}

HomePage *MainWindow::homePage() const
{
    return d->homePage;
}

EditorPage *MainWindow::editorPage() const
{
    return d->editorPage;
}

LibraryPage *MainWindow::libraryPage() const
{
    return d->libraryPage;
}

OrbButton *MainWindow::updateButton() const
{
    return d->updateButton;
}

OrbButton *MainWindow::settingsButton() const
{
    return d->settingsButton;
}

OrbButton *MainWindow::helpButton() const
{
    return d->helpButton;
}

OrbButton *MainWindow::serviceButton() const
{
    return d->serviceButton;
}
