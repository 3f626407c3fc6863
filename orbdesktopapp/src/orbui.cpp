#include "orbui.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopServices>
#include <QPointer>
#include <QRegExpValidator>
#include <QThread>
#include <QUrl>

#include "orbapplication.h"
#include "painting/orbpixmapcache.h"
#include "platform/orbx11.h"
#include "styles/orbstylemanager.h"
#include "utils/orbhooks.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orblineedit.h"
#include "windows/orbmessagebox.h"
#include "windows/orbnotificationmanager.h"
#include "windows/orbsplash.h"

namespace {
QPointer<OrbUi> uiInstance;

// Who may parent a message box: the active window, the main window while visible, the main
// window also while hidden.
enum ParentPolicy {
    ActiveWindowParent = 0x1,
    VisibleMainWindowParent = 0x2,
    HiddenMainWindowParent = 0x4,
};

// The position of the last mouse event Qt delivered, not a fresh query of the pointer.
QPoint lastCursorPosition()
{
    return QCursor::pos();
}

bool isGuiThread()
{
    if (const OrbApplication *app = OrbApplication::instance())
        return app->isMainThread();
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}
} // namespace

class OrbUi::Private
{
public:
    bool waitCursorOn = false;
    QPointer<OrbStyleManager> styleManager;
    QPointer<OrbPixmapCache> shadowCache;
    bool maintenanceMode = false;
    QPointer<OrbWindow> mainWindow;
    QPointer<OrbNotificationManager> notificationManager;
    const int parentPolicy = ActiveWindowParent | VisibleMainWindowParent | HiddenMainWindowParent;

    QWidget *dialogParent(QWidget *parent) const;
    void setUpBox(OrbUi *ui, OrbMessageBox &box, const QString &title, int iconType, QString b1text,
                  const QString &b2text, const QString &b3text) const;
    int execBox(OrbUi *ui, OrbMessageBox &box) const;
};

QWidget *OrbUi::Private::dialogParent(QWidget *parent) const
{
    if (parent)
        return parent->window();
    QWidget *active = QApplication::activeWindow();
    const OrbApplication *app = OrbApplication::instance();
    const bool isSplash = app && active && active == app->splash();
    if (active && !isSplash && (parentPolicy & ActiveWindowParent))
        return active;
    if (mainWindow) {
        const int needed =
                mainWindow->isVisible() ? VisibleMainWindowParent : HiddenMainWindowParent;
        if (parentPolicy & needed)
            return mainWindow;
    }
    return nullptr;
}

void OrbUi::Private::setUpBox(OrbUi *ui, OrbMessageBox &box, const QString &title, int iconType,
                              QString b1text, const QString &b2text, const QString &b3text) const
{
    box.setTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
    const OrbStyle *style = currentStyle();
    box.setIcon(style ? style->iconPath(iconType) : QString());
    if (b1text.isEmpty() && b2text.isEmpty() && b3text.isEmpty())
        b1text = QCoreApplication::translate("Application", "OK");
    const int defaultIndex = !b3text.isEmpty() ? 3 : !b2text.isEmpty() ? 2 : 1;
    const QString texts[] = {b1text, b2text, b3text};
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
    QObject::connect(box.messageLabel(), &QLabel::linkActivated, ui,
                     [ui](const QString &link) { ui->openWebLink(link); });
}

int OrbUi::Private::execBox(OrbUi *ui, OrbMessageBox &box) const
{
    // A locked interface shows the wait cursor; the user must be able to answer.
    const bool wasLocked = waitCursorOn;
    if (wasLocked)
        ui->hideWaitCursor();
    box.applyStyle();
    const int result = box.exec(OrbWindow::CenteredOnParent);
    if (wasLocked)
        ui->showWaitCursor();
    return result;
}

OrbUi::OrbUi(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->styleManager = new OrbStyleManager(this);
}

OrbUi::~OrbUi() = default;

OrbUi *OrbUi::instance()
{
    if (!uiInstance) {
        QCoreApplication *app = QCoreApplication::instance();
        // Never during shutdown: a destructor must not bring the hub back.
        if (!app || QCoreApplication::closingDown())
            return nullptr;
        uiInstance = new OrbUi(app);
    }
    return uiInstance;
}

OrbStyleManager *OrbUi::styleManager() const
{
    return d->styleManager;
}

OrbPixmapCache *OrbUi::shadowCache()
{
    if (!d->shadowCache) {
        auto *cache = new OrbPixmapCache(this);
        cache->setObjectName(QStringLiteral("OrbShadowCache"));
        cache->setCacheLimit(50);
        d->shadowCache = cache;
    }
    return d->shadowCache;
}

OrbWindow::ShadowType OrbUi::defaultShadowType() const
{
    // No desktop window manager frame here; a shadow window needs a compositor, without one it
    // would show as a black frame.
    return OrbX11::isCompositorRunning() ? OrbWindow::Custom_D2D_Compatible : OrbWindow::Not_Set;
}

OrbWindow *OrbUi::mainWindow() const
{
    return d->mainWindow;
}

void OrbUi::setMainWindow(OrbWindow *window)
{
    d->mainWindow = window;
}

bool OrbUi::maintenanceModeState() const
{
    return d->maintenanceMode;
}

void OrbUi::setMaintenanceModeState(bool on)
{
    if (on == d->maintenanceMode)
        return;
    d->maintenanceMode = on;
    emit maintenanceModeStateChanged(on);
}

void OrbUi::showWaitCursor()
{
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

bool OrbUi::openLink(const QString &link)
{
    return QDesktopServices::openUrl(QUrl::fromUserInput(link));
}

bool OrbUi::openWebLink(const QString &link)
{
    const QString scheme = QUrl(link).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qWarning().noquote() << "Link ignored, only http and https links open:" << link.left(200);
        return false;
    }
    return openLink(link);
}

OrbNotificationManager *OrbUi::notificationManager()
{
    if (!d->notificationManager)
        d->notificationManager = new OrbNotificationManager(this);
    return d->notificationManager;
}

int OrbUi::messageBox(const QString &message, const QString &title, int iconType,
                      const QString &b1text, const QString &b2text, const QString &b3text,
                      bool *remember, const QString &rememberText, QWidget *parent)
{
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
    d->setUpBox(this, *box, title, iconType, b1text, b2text, b3text);
    const int result = d->execBox(this, *box);
    if (box) {
        if (remember)
            *remember = rememberBox->isChecked();
        delete box;
    }
    return result;
}

int OrbUi::textInputBox(QString message, QString title, QString &resultText,
                        TextInputType textInputType, int icnType, QString b1text, QString b2text,
                        QString b3text, QString regexp, QWidget *parent)
{
    if (!isGuiThread()) {
        int result = 0;
        QMetaObject::invokeMethod(
                this, "textInputBox", Qt::BlockingQueuedConnection, Q_RETURN_ARG(int, result),
                Q_ARG(QString, message), Q_ARG(QString, title), Q_ARG(QString &, resultText),
                Q_ARG(TextInputType, textInputType), Q_ARG(int, icnType), Q_ARG(QString, b1text),
                Q_ARG(QString, b2text), Q_ARG(QString, b3text), Q_ARG(QString, regexp),
                Q_ARG(QWidget *, parent));
        return result;
    }
    QPointer<OrbMessageBox> box = new OrbMessageBox(d->dialogParent(parent), true);
    box->setMessage(message);
    const bool password =
            textInputType == PasswordTextInput || textInputType == NotEmptyPasswordTextInput;
    auto *edit =
            new OrbLineEdit(password ? OrbStyle::WT_LineEdit_Password : OrbStyle::WT_Input_Default);
    edit->setMaxLength(32767);
    edit->setText(resultText);
    edit->setReadOnly(textInputType == ReadOnlyTextInput);
    if (!regexp.isEmpty()) {
        edit->setValidator(
                new QRegExpValidator(QRegExp(regexp, Qt::CaseSensitive, QRegExp::RegExp), edit));
    }
    const bool allowEmpty = textInputType == AnyTextInput || textInputType == PasswordTextInput;
    box->addContentWidget(edit, allowEmpty);
    d->setUpBox(this, *box, title, icnType, b1text, b2text, b3text);
    if (!allowEmpty) {
        if (QWidget *button = box->defaultButton())
            button->setEnabled(!resultText.isEmpty());
    }
    const int result = d->execBox(this, *box);
    if (box) {
        resultText = edit->text();
        delete box;
    }
    return result;
}

void OrbUi::translateTopLevelWindows()
{
    qInfo() << "Retranslate toplevel windows (call topLevelWidgets->translateUi)";
    // A window's translateUi may close another one.
    QVector<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows.append(widget);
    for (const QPointer<QWidget> &widget : qAsConst(windows)) {
        if (auto *window = qobject_cast<OrbWindow *>(widget.data()))
            window->translateUi();
    }
}

QWidget *OrbUi::widgetUnderCursor() const
{
    return OrbUtils::widgetAt(lastCursorPosition());
}
