// The framework's UI service hub: one per application, created on first use, owner of the style
// manager. Thin placeholder until the application base lands: the services the look and the
// widgets use today.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "windows/orbwindow.h"

class OrbNotificationManager;
class OrbPixmapCache;
class OrbStyleManager;

class OrbUi : public QObject
{
    Q_OBJECT

public:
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

    // The hub of the running application, created on first use as its child; null without an
    // application object.
    static OrbUi *instance();

    // Null once the manager has been destroyed.
    OrbStyleManager *styleManager() const;

    // The cache shared by drop shadows and edge shadows, created on first use and again after it
    // was destroyed: object name "OrbShadowCache", 50 MB.
    OrbPixmapCache *shadowCache();

    // The shadow type given to windows created with OrbWindow::Default: the custom shadow while
    // a compositing manager runs, none otherwise.
    virtual OrbWindow::ShadowType defaultShadowType() const;

    // The application's main window while it exists, else null.
    OrbWindow *mainWindow() const;
    void setMainWindow(OrbWindow *window);

    bool maintenanceModeState() const;
    void setMaintenanceModeState(bool on);

    // Locks the user interface behind the wait cursor; a second call while locked does nothing.
    void showWaitCursor();
    void hideWaitCursor();

    // Opens the link with the system's default application.
    virtual bool openLink(const QString &link);
    // Hands http and https links to openLink; logs and ignores any other. Message texts may carry
    // outside text, whose links must not open local files or programs.
    bool openWebLink(const QString &link);

    // Created with the hub as parent on first use and again after it was destroyed.
    OrbNotificationManager *notificationManager();

    // A question with buttons: 1, 2 or 3 for the chosen button, 0 when the box was closed
    // otherwise. With remember, a check box showing rememberText keeps the answer's flag.
    int messageBox(const QString &message, const QString &title = QString(), int iconType = 6,
                   const QString &b1text = QString(), const QString &b2text = QString(),
                   const QString &b3text = QString(), bool *remember = nullptr,
                   const QString &rememberText = QString(), QWidget *parent = nullptr);

    // A question with one line of text input; callable from any thread (a call from another
    // thread blocks it until the box on the GUI thread is done). Returns the chosen button (1, 2
    // or 3) or 0, and leaves the edited text in resultText in every case.
    Q_INVOKABLE int textInputBox(QString message, QString title, QString &resultText,
                                 TextInputType textInputType, int icnType = 6,
                                 QString b1text = QString(), QString b2text = QString(),
                                 QString b3text = QString(), QString regexp = QString(),
                                 QWidget *parent = nullptr);

    // Calls translateUi of every top-level framework window.
    void translateTopLevelWindows();
    // The widget under the position the last delivered mouse event carried, or null.
    QWidget *widgetUnderCursor() const;

signals:
    void maintenanceModeStateChanged(bool val);

private:
    class Private;
    std::unique_ptr<Private> d;
};
