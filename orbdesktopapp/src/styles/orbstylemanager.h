// Keeps the registered themes and the current one, and re-applies looks when it changes.
// Thin placeholder until the look subsystem lands.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class OrbStyle;
class OrbStyleable;

class OrbStyleManager : public QObject
{
public:
    explicit OrbStyleManager(QObject *parent = nullptr);
    ~OrbStyleManager() override;

    void registerStyle(OrbStyle *style);
    QList<OrbStyle *> styles() const;
    OrbStyle *currentStyle();
    bool setCurrentStyle(const QString &id);

    void registerStyleable(OrbStyleable *styleable);
    void unregisterStyleable(OrbStyleable *styleable);

private:
    QList<OrbStyle *> m_styles;
    QPointer<OrbStyle> m_current;
    QList<OrbStyleable *> m_styleables;
};

OrbStyleManager *styleManager();
OrbStyle *currentStyle();
