// Keeps the registered themes and the current one, remembers it in the settings under
// "lastStyleId", and on a switch sets the application font and re-applies every styled object's
// look. Created and owned by the UI hub; reached through styleManager() and currentStyle().
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class OrbStyle;
class OrbStyleable;
class OrbUi;

class OrbStyleManager : public QObject
{
public:
    // Installs the framework's proxy style over the application style and adjusts the UI effects
    // and the default overshoot of kinetic scrolling.
    explicit OrbStyleManager(OrbUi *parent);
    ~OrbStyleManager() override;

    // The caller keeps ownership; no duplicate check.
    void registerStyle(OrbStyle *style);
    QList<OrbStyle *> styles() const;

    // Never null: until a theme is chosen, and after the chosen one was deleted, a base theme
    // owned by the manager answers.
    OrbStyle *currentStyle();
    // False, with everything unchanged, for an id no registered theme has.
    bool setCurrentStyle(const QString &id);
    // The saved theme, or defaultId when none is saved or it is no longer registered.
    bool restoreSavedStyle(const QString &defaultId);

    void registerStyleable(OrbStyleable *styleable);
    void unregisterStyleable(OrbStyleable *styleable);

private:
    class Private;
    std::unique_ptr<Private> d;
};

// The UI hub's style manager; creates the hub on first use. Null without an application object.
OrbStyleManager *styleManager();
// The current theme of styleManager(); null only without an application object.
OrbStyle *currentStyle();
