// The framework's application object, reached everywhere through QCoreApplication::instance: a
// single-instance application that installs the framework's hooks, keeps the settings, the
// translator, the splash and the UI hub, and corrects mouse moves for the hover workaround.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <memory>

#include "platform/qtsingleapplication.h"

class OrbIconsProvider;
class OrbSplash;
class OrbSettings;
class OrbTranslator;
class OrbUi;

class OrbApplication : public QtSingleApplication
{
    Q_OBJECT

public:
    OrbApplication(int &argc, char **argv);
    ~OrbApplication() override;

    static OrbApplication *instance();

    virtual bool init();
    // Called after every change of language, after the windows and the hub.
    virtual void retranslate();
    virtual OrbUi *createUi();

    bool isMainThread() const;

    OrbSettings *settings() const;
    // Created on first call with the application as parent; kept for the rest of the run.
    OrbIconsProvider *iconsProvider();
    void setSettings(OrbSettings *settings);

    bool isFirstRun() const;
    void setFirstRun(bool firstRun);

    QString displayName() const;
    void setDisplayName(const QString &name);
    QString displayVersion() const;
    void setDisplayVersion(const QString &version);
    QString helpUrl() const;
    void setHelpUrl(const QString &url);
    void setAuxUrl(const QString &url);

    // The hub, created on first use on the GUI thread through createUi.
    OrbUi *ui();

    OrbTranslator *translator() const;
    // An empty folder means the folder "translations" beside the executable.
    void installTranslator(const QString &baseName, const QString &folder = QString());

    // The splash made by showSplash while it exists, else null.
    OrbSplash *splash() const;
    bool isSplashVisible() const;
    // Shows the start-up splash on the screen the main window was last on (else the primary
    // screen), with the icon rendered at that screen's pixel ratio; null without a screen.
    OrbSplash *showSplash(const QString &iconName, int minDurationMs, int tickIntervalMs,
                          int firstDotCount, int maxDotCount, const QString &fontFamily,
                          int pixelSize, bool showMainWindow, QPoint textOffset = QPoint(),
                          QPoint versionOffset = QPoint(), QColor textColor = QColor(),
                          QColor versionColor = QColor());

    static QString configFilePath(const QString &fileName = QString());
    static QString dataFilePath(const QString &fileName = QString());

    // Loads the SSL library on a pool thread while the GUI thread keeps painting.
    void prepareNetworkAccessManager();

    // Delivers window mouse moves at whole local positions and feeds them to the hover
    // workaround.
    bool notify(QObject *receiver, QEvent *event) override;

protected:
    // Deletes the hub with the main window while the settings and the application still live, so
    // that the windows' destructors can save into them; nothing brings the hub back afterwards.
    void destroyUi();

    virtual void onAboutToQuit();
    virtual void onSplashDestroyed();

private:
    class Private;
    std::unique_ptr<Private> d;
};
