// The application's settings: the framework settings plus the editor's own typed keys.
#pragma once

#include <QByteArray>

#include "core/hotkey.h"
#include "core/properties.h"
#include "orbsettings.h"

// Default folder of new pictures and of the image library.
QString defaultPicturesFolder();
// Default family of new texts: the installed family the interface's font resolves to, so that it
// is listed among the fonts and has its bold and italic faces.
QString defaultTextFamily();

class SettingsProvider : public OrbSettings
{
    Q_OBJECT

public:
    SettingsProvider(const QString &fileName, QSettings::Format format, QObject *parent = nullptr);
    ~SettingsProvider() override;

    void load() override;
    void save() override;

    static SettingsProvider *instance();

    QString homePath() const;
    void setHomePath(const QString &val);
    QString libraryPath() const;
    void setLibraryPath(const QString &val);
    Hotkeys hotkeys() const;
    void setHotkeys(const Hotkeys &val);
    Properties blurSettings() const;
    void setBlurSettings(const Properties &val);
    Properties penSettings() const;
    void setPenSettings(const Properties &val);
    Properties graphicsObjectSettings() const;
    void setGraphicsObjectSettings(const Properties &val);
    Properties imageObjectSettings() const;
    void setImageObjectSettings(const Properties &val);
    Properties textObjectSettings() const;
    void setTextObjectSettings(const Properties &val);
    QByteArray splitterSettings() const;
    void setSplitterSettings(const QByteArray &val);

signals:
    void PenSettingsChanged(Properties val);
    void GraphicsObjectSettingsChanged(Properties val);
    void TextObjectSettingsChanged(Properties val);
    void ImageObjectSettingsChanged(Properties val);
    void SplitterSettingsChanged(QByteArray val);
    void HomePathChanged(QString val);
    void LibraryPathChanged(QString val);
    void BlurSettingsChanged(Properties val);
    void HotkeysChanged(Hotkeys val);

private:
    template <typename T>
    void storeAndNotify(const QString &key, const T &val, void (SettingsProvider::*changed)(T));
};
