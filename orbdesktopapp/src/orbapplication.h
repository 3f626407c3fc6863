// The framework's application object, reached everywhere through QCoreApplication::instance.
#pragma once

#include <QApplication>
#include <QPointer>
#include <memory>

class OrbIconsProvider;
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

    static QString configFilePath(const QString &fileName = QString());
    static QString dataFilePath(const QString &fileName = QString());

protected:
    virtual void onAboutToQuit();

private:
    class Private;
    std::unique_ptr<Private> d;
};
