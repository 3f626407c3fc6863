// The framework's theme object: colours, icons and looks by small integer ids.
// Thin placeholder until the look subsystem lands: only the queries the editor asks today.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class OrbStyle : public QObject
{
public:
    explicit OrbStyle(QObject *parent = nullptr);
    ~OrbStyle() override;

    virtual QString id() const;
    virtual QString name() const;
    virtual bool isDarkTheme() const;
    virtual QColor color(int role) const;
    virtual QString iconPath(int id) const;
};
