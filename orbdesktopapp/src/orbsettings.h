// The framework's settings: a QSettings on the program's settings file with typed framework keys.
#pragma once

#include <QSettings>

class OrbSettings : public QSettings
{
    Q_OBJECT

public:
    OrbSettings(const QString &fileName, QSettings::Format format, QObject *parent = nullptr);
    ~OrbSettings() override;

    virtual void load();
    virtual void save();

    static QString defaultLocaleName();

    QString localeName() const;
    void setLocaleName(const QString &localeName);

    bool isUpdateCheckerEnabled() const;
    void setUpdateCheckerEnabled(bool enabled);

    bool registerAsDefaultApp() const;
    void setRegisterAsDefaultApp(bool enabled);

    QString updateCheckerShowedVersion() const;
    void setUpdateCheckerShowedVersion(const QString &version);

    QString lastOpenFilePath() const;
    void setLastOpenFilePath(const QString &path);

    bool showFirstStartWizard() const;
    void setShowFirstStartWizard(bool show);

    int lastScreen() const;

signals:
    void localeNameChanged(QString val);
    void lastScreenChanged(int val);
    void updateCheckerEnabledChanged(bool val);
    void updateCheckerShowedVersionChanged(QString val);
    void registerAsDefaultAppChanged(bool val);
    void checkIsNotDefaultChanged(bool val);
    void lastOpenFilePathChanged(QString val);
    void lastStyleIdChanged(QString val);
    void showFirstStartWizardChanged(bool val);

protected:
    // The stored value in the type of defaultValue; the default when it is absent or of a type
    // that does not convert (a damaged file must not turn into surprising values).
    QVariant typedValue(const QString &key, const QVariant &defaultValue) const;
    template <typename T>
    T typedValue(const QString &key, const T &defaultValue) const
    {
        return typedValue(key, QVariant::fromValue(defaultValue)).template value<T>();
    }

    // Writes the value only when it differs from the stored one; returns whether it wrote.
    bool storeChangedValue(const QString &key, const QVariant &value);

    // Paths are kept with forward slashes and without redundant parts.
    static QString normalizedPath(const QString &path);

private:
    void setFlag(bool &field, bool value, void (OrbSettings::*changed)(bool));

    QString m_localeName;
    bool m_updateCheckerEnabled = true;
    bool m_registerAsDefaultApp = true;
};
