/*
 * Stores the editor's typed settings on top of the framework settings. Each getter reads its key
 * through typedValue and passes a default built by the namespaces above. Each setter goes through
 * storeAndNotify, which emits the matching change signal only when storeChangedValue reports that
 * the stored value changed. The constructor loads the file with the object's signals blocked, so
 * the first read notifies no one. Load and save only wrap the framework's own calls in log lines.
 */
#include "core/settingsprovider.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QSignalBlocker>

#include "core/enums.h"
#include "orbapplication.h"

// Keys of the editor's settings, all in the root group.
namespace SettingsProviderKey {
// Values are looked up by these exact strings, so changing one means anything already saved under
// the old string is no longer read.
const QString homePath = QStringLiteral("HomePath");
const QString libraryPath = QStringLiteral("LibraryPath");
const QString hotkeys = QStringLiteral("Hotkeys");
const QString blurSettings = QStringLiteral("BlurSettings");
const QString penSettings = QStringLiteral("PenSettings");
const QString graphicsObjectSettings = QStringLiteral("GraphicsObjectSettings");
const QString imageObjectSettings = QStringLiteral("ImageObjectSettings");
const QString textObjectSettings = QStringLiteral("TextObjectSettings");
const QString splitterSettings = QStringLiteral("SplitterSettings");
} // namespace SettingsProviderKey

// Values of the remembered panel settings before the user changed any.
namespace SettingsProviderDefaults {
// Fully transparent black serves as the "no colour" default for fills and outlines below.
const QColor transparent(0, 0, 0, 0);

Properties blur()
{
    return {{QLatin1String("Strength"), 100}, {QLatin1String("Size"), 25}};
}

Properties pen()
{
    return {{QLatin1String("Opacity"), 100},
            {QLatin1String("Size"), 25},
            {QLatin1String("FillColor"), QColor(Qt::black)}};
}

// ArrowSize is stored as the enum inside the variant rather than as a plain int, so readers must
// convert it back to Enums::ArrowType.
Properties graphicsObject()
{
    return {{QLatin1String("Opacity"), 100},
            {QLatin1String("RoundedCorners"), 0},
            {QLatin1String("Count"), 3},
            {QLatin1String("OutlineSize"), 25},
            {QLatin1String("Size"), 25},
            {QLatin1String("ArrowSize"), QVariant::fromValue(Enums::ArrowType::Medium)},
            {QLatin1String("FillColor"), transparent},
            {QLatin1String("OutlineColor"), QColor(Qt::black)},
            {QLatin1String("ZIndex"), 0}};
}

Properties imageObject()
{
    return {{QLatin1String("Opacity"), 100},
            {QLatin1String("ShapeType"), QVariant::fromValue(Enums::ShapeType::RectangleShape)},
            {QLatin1String("ZIndex"), 0},
            {QLatin1String("RoundedCorners"), 0},
            {QLatin1String("Count"), 3},
            {QLatin1String("OutlineSize"), 0},
            {QLatin1String("OutlineColor"), transparent},
            {QLatin1String("Shadow"), 0}};
}

// The family is resolved again by defaultTextFamily each time this default is built, rather than
// once.
Properties textObject()
{
    return {{QLatin1String("TextFontFamily"), defaultTextFamily()},
            {QLatin1String("Size"), 12},
            {QLatin1String("TextFontWeight"), false},
            {QLatin1String("TextFontItalic"), false},
            {QLatin1String("TextUnderline"), false},
            {QLatin1String("TextStrikeOut"), false},
            {QLatin1String("TextUpper"), false},
            {QLatin1String("FillColor"), QColor(Qt::black)},
            {QLatin1String("OutlineColor"), transparent},
            {QLatin1String("Opacity"), 100},
            {QLatin1String("OutlineSize"), 0},
            {QLatin1String("TextLetterSpacing"), 1.0},
            {QLatin1String("TextLineSpacing"), 1.0},
            {QLatin1String("TextAlign"), QVariant::fromValue(Enums::TextAlign::Left)}};
}
} // namespace SettingsProviderDefaults

// Computed once, on the first call, from the home folder at that moment; later calls return the
// same string.
QString defaultPicturesFolder()
{
    static const QString folder = QDir::homePath() + QLatin1String("/Pictures/Marlow Lumograph");
    return folder;
}

QString defaultTextFamily()
{
    // The themes' family; not installed everywhere, it is then answered by a substitute.
    return QFontInfo(QFont(QStringLiteral("Segoe UI"))).family();
}

// QSignalBlocker silences this object's signals until the constructor returns, so setters reached
// during the first load emit nothing.
SettingsProvider::SettingsProvider(const QString &fileName, QSettings::Format format,
                                   QObject *parent)
    : OrbSettings(fileName, format, parent)
{
    qDebug() << "First read, block signals";
    const QSignalBlocker blocker(this);
    load();
}

SettingsProvider::~SettingsProvider() = default;

void SettingsProvider::load()
{
    // noquote prints the file name without surrounding quotes and escapes.
    qDebug().noquote() << "Begin load app settings from file" << fileName();
    OrbSettings::load();
    qDebug().noquote() << "End load app settings from file" << fileName();
}

void SettingsProvider::save()
{
    qDebug().noquote() << "Begin write app settings to file" << fileName();
    OrbSettings::save();
    qDebug().noquote() << "End write app settings to file" << fileName();
}

// Null when there is no application object or when its settings object is not a SettingsProvider.
SettingsProvider *SettingsProvider::instance()
{
    const OrbApplication *app = OrbApplication::instance();
    return app ? qobject_cast<SettingsProvider *>(app->settings()) : nullptr;
}

QString SettingsProvider::homePath() const
{
    return typedValue(SettingsProviderKey::homePath, defaultPicturesFolder());
}

void SettingsProvider::setHomePath(const QString &val)
{
    // The normalised path is what gets compared, stored and emitted, not val as given.
    storeAndNotify(SettingsProviderKey::homePath, normalizedPath(val),
                   &SettingsProvider::HomePathChanged);
}

QString SettingsProvider::libraryPath() const
{
    return typedValue(SettingsProviderKey::libraryPath, defaultPicturesFolder());
}

void SettingsProvider::setLibraryPath(const QString &val)
{
    storeAndNotify(SettingsProviderKey::libraryPath, normalizedPath(val),
                   &SettingsProvider::LibraryPathChanged);
}

Hotkeys SettingsProvider::hotkeys() const
{
    // When the key is absent the defaultHotkeys set is returned, not an empty one.
    return typedValue(SettingsProviderKey::hotkeys, defaultHotkeys());
}

void SettingsProvider::setHotkeys(const Hotkeys &val)
{
    storeAndNotify(SettingsProviderKey::hotkeys, val, &SettingsProvider::HotkeysChanged);
}

Properties SettingsProvider::blurSettings() const
{
    return typedValue(SettingsProviderKey::blurSettings, SettingsProviderDefaults::blur());
}

void SettingsProvider::setBlurSettings(const Properties &val)
{
    storeAndNotify(SettingsProviderKey::blurSettings, val, &SettingsProvider::BlurSettingsChanged);
}

Properties SettingsProvider::penSettings() const
{
    return typedValue(SettingsProviderKey::penSettings, SettingsProviderDefaults::pen());
}

void SettingsProvider::setPenSettings(const Properties &val)
{
    storeAndNotify(SettingsProviderKey::penSettings, val, &SettingsProvider::PenSettingsChanged);
}

Properties SettingsProvider::graphicsObjectSettings() const
{
    return typedValue(SettingsProviderKey::graphicsObjectSettings,
                      SettingsProviderDefaults::graphicsObject());
}

void SettingsProvider::setGraphicsObjectSettings(const Properties &val)
{
    storeAndNotify(SettingsProviderKey::graphicsObjectSettings, val,
                   &SettingsProvider::GraphicsObjectSettingsChanged);
}

Properties SettingsProvider::imageObjectSettings() const
{
    return typedValue(SettingsProviderKey::imageObjectSettings,
                      SettingsProviderDefaults::imageObject());
}

void SettingsProvider::setImageObjectSettings(const Properties &val)
{
    storeAndNotify(SettingsProviderKey::imageObjectSettings, val,
                   &SettingsProvider::ImageObjectSettingsChanged);
}

Properties SettingsProvider::textObjectSettings() const
{
    return typedValue(SettingsProviderKey::textObjectSettings,
                      SettingsProviderDefaults::textObject());
}

void SettingsProvider::setTextObjectSettings(const Properties &val)
{
    storeAndNotify(SettingsProviderKey::textObjectSettings, val,
                   &SettingsProvider::TextObjectSettingsChanged);
}

QByteArray SettingsProvider::splitterSettings() const
{
    // An empty byte array is the default, meaning no splitter state has been saved yet.
    return typedValue(SettingsProviderKey::splitterSettings, QByteArray());
}

void SettingsProvider::setSplitterSettings(const QByteArray &val)
{
    storeAndNotify(SettingsProviderKey::splitterSettings, val,
                   &SettingsProvider::SplitterSettingsChanged);
}

// T is deduced from both val and the signal's parameter, so the two must be the same type. For
// example, setHomePath passes the QString from normalizedPath, and HomePathChanged takes a
// QString.
template <typename T>
void SettingsProvider::storeAndNotify(const QString &key, const T &val,
                                      void (SettingsProvider::*changed)(T))
{
    // Calls the signal through the member pointer; it runs only when storeChangedValue returned
    // true.
    if (storeChangedValue(key, QVariant::fromValue(val)))
        emit(this->*changed)(val);
}
