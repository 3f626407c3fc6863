// The framework's application object, reached everywhere through QCoreApplication::instance.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPoint>
#include <QPointer>
#include <memory>

class OrbIconsProvider;
class OrbSplash;
class OrbSettings;
class OrbTranslator;

class OrbApplication : public QApplication
{
    Q_OBJECT

public:
    OrbApplication(int &argc, char **argv);
    ~OrbApplication() override;

    static OrbApplication *instance();

    virtual bool init();
    virtual void retranslate();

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

    OrbTranslator *translator() const;
    // An empty folder means the folder "translations" beside the executable.
    void installTranslator(const QString &baseName, const QString &folder = QString());

    // The splash made by showSplash while it exists, else null.
    OrbSplash *splash() const;
    // Shows the start-up splash on the screen the main window was last on (else the primary
    // screen), with the icon rendered at that screen's pixel ratio; null without a screen.
    OrbSplash *showSplash(const QString &iconName, int minDurationMs, int tickIntervalMs,
                          int firstDotCount, int maxDotCount, const QString &fontFamily,
                          int pixelSize, bool showMainWindow, QPoint textOffset = QPoint(),
                          QPoint versionOffset = QPoint(), QColor textColor = QColor(),
                          QColor versionColor = QColor());

    static QString configFilePath(const QString &fileName = QString());
    static QString dataFilePath(const QString &fileName = QString());

protected:
    virtual void onAboutToQuit();

private:
    class Private;
    std::unique_ptr<Private> d;
};
