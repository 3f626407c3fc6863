/*
 * Implements the UI hub. Dialog and message-box calls pass through Private::onGuiThread, so a
 * worker thread blocks until the GUI thread has run the dialog and produced a value. File dialogs
 * share a remembered start folder through the framework settings. Message boxes are assembled by
 * setUpBox and run by execBox, which lifts the wait cursor while the user answers. The main window
 * is created once under a mutex, and its first show hides the splash and emits the first-show
 * signals. A self-rearming precise timer emits currentDayChanged at each midnight.
 */
#include "orbui.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QRegExpValidator>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "hoverleaveworkaround.h"
#include "notannoyingmessagetimer.h"
#include "orbapplication.h"
#include "orbsettings.h"
#include "painting/orbpixmapcache.h"
#include "platform/orbfilemanager.h"
#include "platform/qtsingleapplication.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "utils/orbdatetimeutils.h"
#include "utils/orbhooks.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orblineedit.h"
#include "windows/orbmessagebox.h"
#include "windows/orbnotificationmanager.h"
#include "windows/orbsplash.h"

namespace {
// The hub of a plain QApplication, which has no place to keep one.
QPointer<OrbUi> plainApplicationUi;

// The style colour role makeLink uses for link text when the caller passes no valid colour.
constexpr int linkColorRole = 18;

// Null when the running application is not an OrbApplication, so every caller must cope with
// having no settings.
OrbSettings *frameworkSettings()
{
    OrbApplication *app = OrbApplication::instance();
    return app ? app->settings() : nullptr;
}

// ".jpg" is shown as "JPG".
QString displayedExtension(const QString &extension)
{
    return (extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension).toUpper();
}

// Translated filters may carry fullwidth parentheses, which QFileDialog does not parse.
QString asciiParentheses(QString filter)
{
    filter.replace(QChar(0xFF08), QLatin1Char('('));
    filter.replace(QChar(0xFF09), QLatin1Char(')'));
    return filter;
}
} // namespace

// Holds the hub's state and the helpers shared by its public methods; q points back to the owning
// hub.
class OrbUi::Private
{
public:
    explicit Private(OrbUi *q)
        : q(q)
    {}

    // Runs the call on the GUI thread; another thread waits for its result.
    template <typename Call>
    auto onGuiThread(Call call) -> decltype(call());
    QString startFolder(const QString &initialFolderPath) const;
    void rememberFolder(const QString &initialFolderPath, const QString &chosen) const;
    void armDayChangeTimer();
    void onMainWindowShowed();
    void reportOpenFailure(const QString &link);
    QWidget *dialogParent(QWidget *parent) const;
    void setUpBox(OrbMessageBox &box, const QString &title, int iconType, QString b1text,
                  const QString &b2text, const QString &b3text) const;
    int execBox(OrbMessageBox &box) const;

    // Back pointer used to emit the hub's signals, as a thread-affinity check and as the context
    // object of connections and timers.
    OrbUi *const q;
    // Tracks whether this hub has pushed an override cursor, so show and hide stay paired and
    // execBox knows whether to lift it.
    bool waitCursorOn = false;
    // A QWidget pointer: windows destroyed with the main window ask for it while it is already
    // past its OrbWindow part.
    QPointer<QWidget> mainWindow;
    // Serialises initMainWindow, so two callers cannot both find no window and each create one.
    QMutex mainWindowLock;
    QPointer<OrbStyleManager> styleManager;
    QPointer<OrbNotificationManager> notificationManager;
    HoverLeaveWorkaround *hoverLeaveWorkaround = nullptr;
    QPointer<OrbPixmapCache> shadowCache;
    bool maintenanceMode = false;
    // Handle of the first-show connection, kept so onMainWindowShowed can cut it after its first
    // run.
    QMetaObject::Connection firstShow;
};

// The lambda captures result and call by reference. That is sound only because
// BlockingQueuedConnection keeps this frame alive until the GUI thread has finished. The return
// type must be default-constructible and assignable, since the value is built empty here and
// assigned on the other thread.
template <typename Call>
auto OrbUi::Private::onGuiThread(Call call) -> decltype(call())
{
    // The hub lives on the GUI thread.
    if (QThread::currentThread() == q->thread())
        return call();
    decltype(call()) result{};
    QMetaObject::invokeMethod(
            q, [&] { result = call(); }, Qt::BlockingQueuedConnection);
    return result;
}

// An explicit folder wins. Otherwise the last folder stored in settings is used, or an empty
// string when there are no settings, which leaves the choice to QFileDialog.
QString OrbUi::Private::startFolder(const QString &initialFolderPath) const
{
    if (!initialFolderPath.isEmpty())
        return initialFolderPath;
    OrbSettings *settings = frameworkSettings();
    return settings ? settings->lastOpenFilePath() : QString();
}

// Stores only when the dialog was not cancelled (non-empty result) and the caller gave no folder
// of its own. For "/home/u/docs/a.txt" the stored value is "/home/u/docs".
void OrbUi::Private::rememberFolder(const QString &initialFolderPath, const QString &chosen) const
{
    if (chosen.isEmpty() || !initialFolderPath.isEmpty())
        return;
    if (OrbSettings *settings = frameworkSettings())
        settings->setLastOpenFilePath(QFileInfo(chosen).absolutePath());
}

// The lambda rearms the timer after every emission, so the signal repeats each midnight. With q as
// the context object, a pending timer dies with the hub.
void OrbUi::Private::armDayChangeTimer()
{
    // Precise: a coarse timer of a day may fire minutes before midnight.
    const qint64 msecs = OrbUtils::msecsToNextDayChange(QDateTime::currentDateTime());
    QTimer::singleShot(std::chrono::milliseconds(msecs), Qt::PreciseTimer, q, [this] {
        emit q->currentDayChanged();
        armDayChangeTimer();
    });
}

// Disconnecting first makes this run once per session even if the window is shown again. The
// wizard flag is cleared before the emit, so mainWindowShowedFirstTimeEver fires only while the
// setting is still true.
void OrbUi::Private::onMainWindowShowed()
{
    QObject::disconnect(firstShow);
    OrbApplication *app = OrbApplication::instance();
    if (app && app->isSplashVisible())
        app->splash()->hide();
    OrbSettings *settings = frameworkSettings();
    if (settings && settings->showFirstStartWizard()) {
        settings->setShowFirstStartWizard(false);
        emit q->mainWindowShowedFirstTimeEver();
    }
    emit q->mainWindowShowedFirstTimeInCurrentSession();
}

// Icon type 5 with no title, so setUpBox falls back to the application name and a single OK
// button.
void OrbUi::Private::reportOpenFailure(const QString &link)
{
    q->messageBox(QCoreApplication::translate("Application",
                                              "An error has occurred when trying to open: \"%1\"")
                          .arg(link),
                  QString(), 5);
}

// An explicit parent gives way to its top-level window. Otherwise the active window is used,
// unless it is the splash. As a last resort the main window is used, which may be null and leaves
// the box without a parent.
QWidget *OrbUi::Private::dialogParent(QWidget *parent) const
{
    if (parent)
        return parent->window();
    QWidget *active = QApplication::activeWindow();
    const OrbApplication *app = OrbApplication::instance();
    if (active && !(app && active == app->splash()))
        return active;
    return mainWindow;
}

void OrbUi::Private::setUpBox(OrbMessageBox &box, const QString &title, int iconType,
                              QString b1text, const QString &b2text, const QString &b3text) const
{
    // An empty title shows the application name. Without a current style the icon path is left
    // empty.
    box.setTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
    const OrbStyle *style = currentStyle();
    box.setIcon(style ? style->iconPath(iconType) : QString());
    if (b1text.isEmpty() && b2text.isEmpty() && b3text.isEmpty())
        b1text = QCoreApplication::translate("Application", "OK");
    // The last non-empty button becomes the default and gets the Alt2 style. For b1 "NO" and b2
    // "YES" the default is 2; with all three empty, b1 becomes "OK" and the default is 1.
    const int defaultIndex = !b3text.isEmpty() ? 3 : !b2text.isEmpty() ? 2 : 1;
    const QString texts[] = {b1text, b2text, b3text};
    // Empty texts are skipped but indices are not renumbered, so the value exec returns always
    // names b1, b2 or b3 by position.
    for (int index = 1; index <= 3; ++index) {
        const QString &text = texts[index - 1];
        if (text.isEmpty())
            continue;
        const bool isDefault = index == defaultIndex;
        auto *button = new OrbButton(isDefault ? OrbStyle::WT_Button_Push_Alt2
                                               : OrbStyle::WT_Button_Push_Alt1);
        box.addButton(index, button, isDefault, false);
        button->setText(text);
    }
    // Links in the message go through openWebLink, so only http and https addresses open.
    QObject::connect(box.messageLabel(), &QLabel::linkActivated, q,
                     [ui = q](const QString &link) { ui->openWebLink(link); });
}

int OrbUi::Private::execBox(OrbMessageBox &box) const
{
    // A locked interface shows the wait cursor; the user must be able to answer.
    const bool wasLocked = waitCursorOn;
    if (wasLocked)
        q->hideWaitCursor();
    box.applyStyle();
    // The wait cursor is restored afterwards only if it was on before, leaving the lock state as
    // the caller had it.
    const int result = box.exec(OrbWindow::CenteredOnParent);
    if (wasLocked)
        q->showWaitCursor();
    return result;
}

OrbUi::OrbUi(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
    // Both are children of the hub. The hover workaround is a plain pointer because it lives
    // exactly as long as the hub; the style manager is watched through a QPointer.
    d->styleManager = new OrbStyleManager(this);
    d->hoverLeaveWorkaround = new HoverLeaveWorkaround(this);
    d->armDayChangeTimer();
}

OrbUi::~OrbUi()
{
    // mainWindow is a QPointer, so a window already destroyed elsewhere yields a null delete here.
    delete d->mainWindow;
}

OrbUi *OrbUi::instance()
{
    // Never during shutdown: a destructor must not bring the hub back.
    if (QCoreApplication::closingDown())
        return nullptr;
    if (OrbApplication *app = OrbApplication::instance())
        return app->ui();
    // A hub is only created on the application's own thread, where its parent lives. Other threads
    // get the existing hub or null.
    QCoreApplication *app = QCoreApplication::instance();
    if (!plainApplicationUi && app && QThread::currentThread() == app->thread())
        plainApplicationUi = new OrbUi(app);
    return plainApplicationUi;
}

QString OrbUi::getExistingDirectory(const QString &title, const QString &initialFolderPath)
{
    return d->onGuiThread([&] {
        const QString folder = QFileDialog::getExistingDirectory(
                QApplication::activeWindow(), title, d->startFolder(initialFolderPath),
                QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
        d->rememberFolder(initialFolderPath, folder);
        return folder;
    });
}

QString OrbUi::getSaveFileName(const QString &title, const QString &filter,
                               const QString &candidateName, const QString &initialFolderPath)
{
    return d->onGuiThread([&] {
        // The candidate name is joined with the native separator, e.g. "C:/docs" + "\" +
        // "shot.png".
        QString proposed = d->startFolder(initialFolderPath);
        if (!candidateName.isEmpty())
            proposed += QDir::separator() + candidateName;
        const QString file = QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                                          proposed, asciiParentheses(filter));
        d->rememberFolder(initialFolderPath, file);
        return file;
    });
}

QString OrbUi::getOpenFileName(const QString &title, const QString &filter,
                               const QString &initialFolderPath)
{
    return d->onGuiThread([&] {
        const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), title,
                                                          d->startFolder(initialFolderPath),
                                                          asciiParentheses(filter));
        d->rememberFolder(initialFolderPath, file);
        return file;
    });
}

QStringList OrbUi::getOpenFileNames(const QString &title, const QString &filter,
                                    const QString &initialFolderPath)
{
    return d->onGuiThread([&] {
        const QStringList files = QFileDialog::getOpenFileNames(QApplication::activeWindow(), title,
                                                                d->startFolder(initialFolderPath),
                                                                asciiParentheses(filter));
        // Only the first file's folder is remembered. A cancelled dialog gives an empty list, and
        // value(0) is then empty, so nothing is stored.
        d->rememberFolder(initialFolderPath, files.value(0));
        return files;
    });
}

int OrbUi::messageBox(const QString &message, const QString &title, int icnType,
                      const QString &b1text, const QString &b2text, const QString &b3text,
                      bool *remember, const QString &rememberText, QWidget *parent)
{
    return d->onGuiThread([&] {
        // Guarded: the parent window may go while the box runs, and takes the box with it.
        QPointer<OrbMessageBox> box = new OrbMessageBox(d->dialogParent(parent), true);
        box->setMessage(message);
        OrbButton *rememberBox = nullptr;
        if (remember) {
            rememberBox = new OrbButton(OrbStyle::WT_Button_CheckBox);
            rememberBox->setText(rememberText);
            rememberBox->setCheckedSilently(*remember);
            box->addContentWidget(rememberBox, true);
        }
        d->setUpBox(*box, title, icnType, b1text, b2text, b3text);
        const int result = d->execBox(*box);
        // If the box was destroyed together with its parent, remember is left unchanged and the
        // exec result is still returned.
        if (box) {
            if (remember)
                *remember = rememberBox->isChecked();
            delete box;
        }
        return result;
    });
}

int OrbUi::textInputBox(QString message, QString title, QString &resultText,
                        TextInputType textInputType, int icnType, QString b1text, QString b2text,
                        QString b3text, QString regexp, QWidget *parent)
{
    return d->onGuiThread([&] {
        QPointer<OrbMessageBox> box = new OrbMessageBox(d->dialogParent(parent), true);
        box->setMessage(message);
        const bool password =
                textInputType == PasswordTextInput || textInputType == NotEmptyPasswordTextInput;
        // Password types use the password line edit; every other type, read-only included, uses
        // the default input.
        auto *edit = new OrbLineEdit(password ? OrbStyle::WT_LineEdit_Password
                                              : OrbStyle::WT_Input_Default);
        edit->setMaxLength(32767);
        edit->setText(resultText);
        edit->setReadOnly(textInputType == ReadOnlyTextInput);
        if (!regexp.isEmpty()) {
            // The validator is parented to the edit and dies with it. The pattern is
            // case-sensitive with full QRegExp syntax.
            edit->setValidator(new QRegExpValidator(
                    QRegExp(regexp, Qt::CaseSensitive, QRegExp::RegExp), edit));
        }
        const bool allowEmpty = textInputType == AnyTextInput || textInputType == PasswordTextInput;
        // The second argument carries whether empty input is allowed: true only for AnyTextInput
        // and PasswordTextInput.
        box->addContentWidget(edit, allowEmpty);
        d->setUpBox(*box, title, icnType, b1text, b2text, b3text);
        // For the types that need text, the default button starts disabled when the initial text
        // is empty.
        if (!allowEmpty) {
            if (QWidget *button = box->defaultButton())
                button->setEnabled(!resultText.isEmpty());
        }
        const int result = d->execBox(*box);
        if (box) {
            resultText = edit->text();
            delete box;
        }
        return result;
    });
}

void OrbUi::init() {}

void OrbUi::retranslate() {}

OrbWindow::ShadowType OrbUi::defaultShadowType() const
{
    // Without a desktop window manager frame a window takes the custom shadow, which shows
    // whenever a compositor runs.
    return OrbWindow::DWM_API;
}

void OrbUi::showNewVersionDialog(const QString &newVersion, const QString &featuresUrl,
                                 const QString &downloadUrl)
{
    Q_UNUSED(newVersion)
    Q_UNUSED(featuresUrl)
    Q_UNUSED(downloadUrl)
    qWarning() << "REIMPLEMENT THIS";
}

bool OrbUi::openLink(const QString &link)
{
    return openLinkInSuitableApp(link);
}

bool OrbUi::showRegisterAsDefaultDialog(const QString &extension, const QString &appName,
                                        bool *remember)
{
    const QString question =
            QCoreApplication::translate("Dialog_RegisterAppAsDefault",
                                        "%1 is not currently your default app to process "
                                        "\"%2\" files. Would you like to make it default?")
                    .arg(appName, displayedExtension(extension));
    // Button 2 is YES, so only that answer yields true. Closing the box (0) or NO (1) yields
    // false.
    return messageBox(question, QString(), 7,
                      QCoreApplication::translate("Dialog_RegisterAppAsDefault", "NO"),
                      QCoreApplication::translate("Dialog_RegisterAppAsDefault", "YES"), QString(),
                      remember,
                      QCoreApplication::translate("Dialog_RegisterAppAsDefault",
                                                  "Always perform this check when starting.")) == 2;
}

void OrbUi::showRegisterAsDefaultDialogWin8(const QString &extension, const QString &appName,
                                            const QString &learnMoreUrl, bool *remember)
{
    const QString notice =
            QCoreApplication::translate("Dialog_RegisterAppAsDefault_Win8+",
                                        "%1 is not currently your default app to process "
                                        "\"%2\" files.")
                    .arg(appName, displayedExtension(extension));
    const int choice = messageBox(
            notice, QString(), 6,
            QCoreApplication::translate("Dialog_RegisterAppAsDefault_Win8+", "LEARN MORE"),
            QCoreApplication::translate("Dialog_RegisterAppAsDefault_Win8+", "OK"), QString(),
            remember,
            QCoreApplication::translate("Dialog_RegisterAppAsDefault_Win8+",
                                        "Always perform this check when starting."));
    // Button 1 is LEARN MORE; its address is opened here, outside the box.
    if (choice == 1)
        openLinkInSuitableApp(learnMoreUrl);
}

OrbWindow *OrbUi::createMainWindow()
{
    return nullptr;
}

void OrbUi::initMainWindow()
{
    QMutexLocker locker(&d->mainWindowLock);
    // A window that already exists makes this a no-op. If createMainWindow returns null, nothing
    // is stored, so a later call tries again, but mainWindowCreated is still emitted with null.
    if (d->mainWindow)
        return;
    OrbWindow *window = createMainWindow();
    d->mainWindow = window;
    if (window) {
        // A second start of the program brings the window forward.
        if (auto *app = qobject_cast<QtSingleApplication *>(QCoreApplication::instance())) {
            // The window is the context object, so the connection ends when the window is
            // destroyed.
            connect(app, &QtSingleApplication::messageReceived, window,
                    [window] { OrbWindow::showWithStrategy(window, OrbWindow::NoChange); });
        }
        // Queued, so the handler runs after the show has been processed rather than inside the
        // show event.
        d->firstShow = connect(
                window, &OrbWidget::showed, this, [this] { d->onMainWindowShowed(); },
                Qt::QueuedConnection);
        OrbApplication *app = OrbApplication::instance();
        if (OrbSplash *splash = app ? app->splash() : nullptr)
            splash->setMainWindowIsReady(window);
    }
    emit mainWindowCreated(window);
}

OrbWindow *OrbUi::mainWindow() const
{
    // Null while the window is being destroyed past its OrbWindow part, even though the QWidget
    // pointer is still set.
    return qobject_cast<OrbWindow *>(d->mainWindow.data());
}

OrbStyleManager *OrbUi::styleManager() const
{
    return d->styleManager;
}

OrbPixmapCache *OrbUi::shadowCache()
{
    // The QPointer reads null after the cache is destroyed, so a fresh cache is built on the next
    // call.
    if (!d->shadowCache) {
        auto *cache = new OrbPixmapCache(this);
        cache->setObjectName(QStringLiteral("OrbShadowCache"));
        cache->setCacheLimit(50);
        d->shadowCache = cache;
    }
    return d->shadowCache;
}

OrbNotificationManager *OrbUi::notificationManager()
{
    if (!d->notificationManager)
        d->notificationManager = new OrbNotificationManager(this);
    return d->notificationManager;
}

HoverLeaveWorkaround *OrbUi::hoverLeaveWorkaround() const
{
    return d->hoverLeaveWorkaround;
}

QString OrbUi::makeLink(const QString &url, const QString &text, int flags, const QColor &color)
{
    QColor linkColor = color;
    // Without a valid colour and without a current style, linkColor stays invalid.
    if (!linkColor.isValid()) {
        if (OrbStyle *style = currentStyle())
            linkColor = style->color(linkColorRole);
    }
    QString link =
            QStringLiteral("<a href='%1' style='color: %2; %3'>%4</a>")
                    .arg(url, linkColor.name(),
                         flags & NoUnderline ? QStringLiteral("text-decoration: none;") : QString(),
                         text);
    if (flags & Bold)
        link = QStringLiteral("<b>%1</b>").arg(link);
    if (flags & Italic)
        link = QStringLiteral("<i>%1</i>").arg(link);
    return link;
}

bool OrbUi::openLinkInSuitableApp(const QString &link)
{
    const QFileInfo file(link);
    // An existing path becomes an absolute file URL. Anything else goes through fromUserInput,
    // which turns a bare host like "example.org" into an http URL.
    const QUrl url = !link.isEmpty() && file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath())
                                                      : QUrl::fromUserInput(link);
    const bool opened = QDesktopServices::openUrl(url);
    if (!opened) {
        qWarning().noquote() << "Open link in suitable app failed: " << link;
        d->reportOpenFailure(link);
    }
    // Emitted whether or not the open succeeded.
    emit linkOpened(link);
    return opened;
}

bool OrbUi::openWebLink(const QString &link)
{
    const QString scheme = QUrl(link).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // Logs at most the first 200 characters of the rejected link.
        qWarning().noquote() << "Link ignored, only http and https links open:" << link.left(200);
        return false;
    }
    return openLink(link);
}

bool OrbUi::openLinkInExplorer(const QString &path)
{
    if (path.isEmpty()) {
        qWarning() << "Request open link in explorer but the link is empty.";
        return false;
    }
    const QFileInfo file(path);
    if (!file.exists()) {
        qWarning().noquote() << "Request open link in explorer but the link is not exists." << path;
        return false;
    }
    // A folder is opened itself rather than selected in its parent.
    if (file.isDir())
        return openLinkInSuitableApp(path);
    if (!OrbPlatform::showInFileManager(file.absoluteFilePath())) {
        // 0 is what a failed shell call reports: no program could be started.
        emit shellExecuteFailed(path, 0);
        qWarning().noquote() << "Request open link in explorer but the link is not exists." << path;
        d->reportOpenFailure(path);
        return false;
    }
    emit linkOpened(path);
    return true;
}

void OrbUi::showWaitCursor()
{
    // The flag keeps exactly one override cursor pushed, because Qt stacks override cursors and
    // each push needs its own restore.
    if (d->waitCursorOn)
        return;
    d->waitCursorOn = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qWarning() << "UI is locked";
}

void OrbUi::hideWaitCursor()
{
    if (!d->waitCursorOn)
        return;
    d->waitCursorOn = false;
    qWarning() << "UI is unlocked";
    QApplication::restoreOverrideCursor();
}

bool OrbUi::maintenanceModeState() const
{
    return d->maintenanceMode;
}

void OrbUi::setMaintenanceModeState(bool on)
{
    // The signal fires only on a real change.
    if (on == d->maintenanceMode)
        return;
    d->maintenanceMode = on;
    emit maintenanceModeStateChanged(on);
}

void OrbUi::startNotAnnoyingMessageTimer(QObject *parent, const QString &name, int delayMs,
                                         std::function<void()> action)
{
    // The timer is not kept here; its lifetime rests with the parent passed in or with the timer
    // itself.
    new NotAnnoyingMessageTimer(parent, name, delayMs, std::move(action));
}

void OrbUi::translateTopLevelWindows()
{
    qInfo() << "Retranslate toplevel windows (call topLevelWidgets->translateUi)";
    // A window's translateUi may close another one.
    QVector<QPointer<QWidget>> windows;
    // Every top-level widget is collected first as a QPointer, so a window destroyed by another's
    // translateUi reads null and is skipped. Widgets that are not OrbWindows are skipped too.
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows.append(widget);
    for (const QPointer<QWidget> &widget : qAsConst(windows)) {
        if (auto *window = qobject_cast<OrbWindow *>(widget.data()))
            window->translateUi();
    }
}

QWidget *OrbUi::widgetUnderCursor() const
{
    const HoverLeaveWorkaround *hover = d->hoverLeaveWorkaround;
    // Not tracking: the widget at the cursor. Tracking with a current widget: that widget.
    // Tracking without one: the widget at the last position the workaround recorded.
    if (!hover->isTracking())
        return OrbUtils::widgetAt(QCursor::pos());
    if (QWidget *current = hover->currentWidget())
        return current;
    return OrbUtils::widgetAt(hover->lastGlobalPos());
}
