// The framework's UI service hub: one per application, created on first use through
// OrbApplication::createUi. Creates and owns the main window, shows message boxes and file
// dialogs (also for other threads), opens links and files in the desktop, switches the wait
// cursor, owns the style manager, the notification manager, the shadow cache and the hover
// workaround, and signals the first show of the main window and each new day.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "windows/orbwindow.h"

class HoverLeaveWorkaround;
class OrbNotificationManager;
class OrbPixmapCache;
class OrbStyleManager;

class OrbUi : public QObject
{
    Q_OBJECT

public:
    // Flags of makeLink.
    enum LinkFlag {
        NoUnderline = 0x1,
        Bold = 0x2,
        Italic = 0x4,
    };

    enum TextInputType {
        AnyTextInput = 0,
        NotEmptyTextInput = 1,
        PasswordTextInput = 2,
        NotEmptyPasswordTextInput = 3,
        ReadOnlyTextInput = 4,
    };
    Q_ENUM(TextInputType)

    explicit OrbUi(QObject *parent = nullptr);
    ~OrbUi() override;

    // The hub of the running application, created on first use; null without an application
    // object and while it shuts down. Under a plain QApplication (tests) the hub is created as
    // the application's child.
    static OrbUi *instance();

    // The dialogs run on the GUI thread; called from another thread they block that thread
    // until the user has closed them. Without an initial folder they start in the last folder
    // a file was chosen in and remember the new one.
    Q_INVOKABLE QString getExistingDirectory(const QString &title = QString(),
                                             const QString &initialFolderPath = QString());
    Q_INVOKABLE QString getSaveFileName(const QString &title = QString(),
                                        const QString &filter = QString(),
                                        const QString &candidateName = QString(),
                                        const QString &initialFolderPath = QString());
    Q_INVOKABLE QString getOpenFileName(const QString &title = QString(),
                                        const QString &filter = QString(),
                                        const QString &initialFolderPath = QString());
    Q_INVOKABLE QStringList getOpenFileNames(const QString &title = QString(),
                                             const QString &filter = QString(),
                                             const QString &initialFolderPath = QString());

    // A question with buttons, callable from any thread (a call from another thread blocks it
    // until the box on the GUI thread is done): 1, 2 or 3 for the chosen button, 0 when the box
    // was closed otherwise. With remember, a check box showing rememberText keeps the answer's
    // flag. Only http and https links of the message open.
    Q_INVOKABLE int messageBox(const QString &message, const QString &title = QString(),
                               int icnType = 6, const QString &b1text = QString(),
                               const QString &b2text = QString(), const QString &b3text = QString(),
                               bool *remember = nullptr, const QString &rememberText = QString(),
                               QWidget *parent = nullptr);
    // A question with one line of text input; callable from any thread like messageBox. Returns
    // the chosen button (1, 2 or 3) or 0, and leaves the edited text in resultText in every case.
    Q_INVOKABLE int textInputBox(QString message, QString title, QString &resultText,
                                 TextInputType textInputType, int icnType = 6,
                                 QString b1text = QString(), QString b2text = QString(),
                                 QString b3text = QString(), QString regexp = QString(),
                                 QWidget *parent = nullptr);

    virtual void init();
    virtual void retranslate();
    // The shadow type given to windows created with OrbWindow::Default: the custom shadow while
    // a compositing manager runs, none otherwise.
    virtual OrbWindow::ShadowType defaultShadowType() const;
    virtual void showNewVersionDialog(const QString &newVersion, const QString &featuresUrl,
                                      const QString &downloadUrl);
    virtual bool openLink(const QString &link);
    virtual bool showRegisterAsDefaultDialog(const QString &extension, const QString &appName,
                                             bool *remember);
    virtual void showRegisterAsDefaultDialogWin8(const QString &extension, const QString &appName,
                                                 const QString &learnMoreUrl, bool *remember);
    virtual OrbWindow *createMainWindow();

    // Creates the main window once, under a lock.
    void initMainWindow();
    OrbWindow *mainWindow() const;

    // Null once the manager has been destroyed.
    OrbStyleManager *styleManager() const;
    // Created with the hub as parent on first use and again after it was destroyed.
    OrbNotificationManager *notificationManager();
    // The cache shared by drop shadows and edge shadows, created on first use and again after it
    // was destroyed: object name "OrbShadowCache", 50 MB.
    OrbPixmapCache *shadowCache();
    HoverLeaveWorkaround *hoverLeaveWorkaround() const;

    // Rich text of a link; an invalid colour means the current style's link colour.
    static QString makeLink(const QString &url, const QString &text, int flags = 0,
                            const QColor &color = QColor());

    // An existing file or folder opens with its default program, anything else as an address.
    bool openLinkInSuitableApp(const QString &link);
    // Hands http and https links to openLink; logs and ignores any other. Message texts may carry
    // outside text, whose links must not open local files or programs.
    bool openWebLink(const QString &link);
    // Shows the file selected in the file manager, or opens the folder.
    bool openLinkInExplorer(const QString &path);

    // Locks the user interface behind the wait cursor; a second call while locked does nothing.
    void showWaitCursor();
    void hideWaitCursor();

    bool maintenanceModeState() const;
    void setMaintenanceModeState(bool on);

    // Runs the action once the main window is free, asking again every delayMs until it is.
    void startNotAnnoyingMessageTimer(QObject *parent, const QString &name, int delayMs,
                                      std::function<void()> action);

    // Calls translateUi of every top-level framework window.
    void translateTopLevelWindows();
    // The widget under the cursor as the hover workaround follows it; before the first window
    // mouse move, the widget under the pointer.
    QWidget *widgetUnderCursor() const;

signals:
    void linkOpened(QString url);
    void shellExecuteFailed(QString url, int resultCode);
    void mainWindowCreated(OrbWindow *mainWindow);
    void mainWindowShowedFirstTimeEver();
    void mainWindowShowedFirstTimeInCurrentSession();
    void currentDayChanged();
    void maintenanceModeStateChanged(bool val);

private:
    class Private;
    std::unique_ptr<Private> d;
};
