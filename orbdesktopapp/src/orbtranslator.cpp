/*
 * Offers the translations found in a folder as a table model and switches the application between
 * them. reload lists prefix_*.qm files, test-loads each one, and turns every readable file into an
 * entry of locale texts. English comes first, and a built-in English entry is added when no
 * English file exists. translate looks up the requested locale among the entries, loads its file
 * into a new QTranslator and swaps it with the installed application translator. It then replaces
 * the Qt translator from qt_<locale>.qm, records the locale and emits languageChanged. Columns
 * show entry fields through kTranslatorColumnFields, and UserRole on the native language column
 * gives the locale name.
 */
#include "orbtranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <array>

namespace {
// The texts of one language entry, in this order.
enum TranslationField {
    TrFileName,
    TrLocaleName,
    TrNativeLanguage,
    TrEnglishLanguage,
    TrBcp47,
    TrEnglishCountry,
    TrNativeCountry,
    TrCountries,
    // Also the model's column count; kTranslatorColumnFields and kTranslatorColumnHeaders have one
    // slot per column.
    TrFieldCount
};

using TranslationEntry = std::array<QString, TrFieldCount>;

// Column of the model -> field of the entry shown in it.
constexpr std::array<TranslationField, TrFieldCount> kTranslatorColumnFields = {
        TrFileName, TrLocaleName,    TrNativeLanguage, TrEnglishLanguage,
        TrBcp47,    TrNativeCountry, TrEnglishCountry, TrCountries};

// Indexed by column, not by field: column 5 is "Localized country" and shows TrNativeCountry,
// although the field order puts the English country first.
const char *const kTranslatorColumnHeaders[TrFieldCount] = {"File name",
                                                            "Locale",
                                                            "Localized language name",
                                                            "English language name",
                                                            "Bcp47",
                                                            "Localized country",
                                                            "English country",
                                                            "Countries"};

// The locale name of the built-in entry, also compared with the first two letters of each file's
// locale in reload.
const QLatin1String kTranslatorBuiltInLanguage("en");
// Qt's own translations are looked up as qt_<locale>.qm in the same folder as the application's.
const QLatin1String kTranslatorQtFilePrefix("qt_");
// A translation file is a few hundred kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxTranslationFileSize = 64 * 1024 * 1024;

// Builds the texts of one language from QLocale; TrFileName is left empty for the caller to fill.
TranslationEntry translationEntry(const QString &code)
{
    const QLocale locale(code);
    TranslationEntry entry;
    entry[TrLocaleName] = locale.name();
    QString nativeLanguage = locale.nativeLanguageName();
    // Only the first letter is raised; e.g. "français" becomes "Français".
    if (!nativeLanguage.isEmpty())
        nativeLanguage[0] = nativeLanguage.at(0).toUpper();
    entry[TrNativeLanguage] = nativeLanguage;
    entry[TrEnglishLanguage] = QLocale::languageToString(locale.language());
    entry[TrBcp47] = locale.bcp47Name();
    entry[TrEnglishCountry] = QLocale::countryToString(locale.country());
    entry[TrNativeCountry] = locale.nativeCountryName();
    QStringList countries;
    const QList<QLocale::Country> languageCountries =
            QLocale::countriesForLanguage(locale.language());
    // Every country QLocale lists for the language, joined with ", ".
    for (QLocale::Country country : languageCountries)
        countries.append(QLocale::countryToString(country));
    entry[TrCountries] = countries.join(QLatin1String(", "));
    // For the built-in entry the locale name is set to "en" so rowOfLocale finds it under that
    // name, and the language and both country columns read "English".
    if (code == kTranslatorBuiltInLanguage) {
        entry[TrLocaleName] = kTranslatorBuiltInLanguage;
        entry[TrNativeLanguage] = QStringLiteral("English");
        entry[TrEnglishCountry] = QStringLiteral("English");
        entry[TrNativeCountry] = QStringLiteral("English");
    }
    return entry;
}

// Loads the file exactly as it is: QTranslator's own file search would fall back to other files.
bool isReadableTranslation(const QString &path)
{
    QFile file(path);
    // A missing file has size 0 and then fails to open, so it counts as unreadable; the size cap
    // keeps readAll from reading an unbounded file.
    if (file.size() > kMaxTranslationFileSize || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // Only a test load: probe and data are dropped on return, and translate loads the file again.
    QTranslator probe;
    return probe.load(reinterpret_cast<const uchar *>(data.constData()), data.size());
}
} // namespace

class OrbTranslator::Private
{
public:
    explicit Private(OrbTranslator *q)
        : q(q)
    {}

    void reload();
    int rowOfLocale(const QString &localeName) const;
    bool installAppTranslator(QTranslator *translator, const QString &localeName);
    void installQtTranslator(const QString &localeName);

    OrbTranslator *const q;
    // Folder and prefix are set once by the constructor, before reload reads them.
    QString folder;
    QString prefix;
    // Empty until the first successful translate.
    QString currentLanguage;
    // QPointer turns null when the translator is deleted, so the removal code does not act on a
    // freed object.
    QPointer<QTranslator> appTranslator;
    QPointer<QTranslator> qtTranslator;
    // One entry per model row, in row order.
    QVector<TranslationEntry> entries;
};

void OrbTranslator::Private::reload()
{
    qDebug().noquote() << "Begin read available translations. QMPath:" << folder
                       << "AppPrefix:" << prefix;
    // Resets around the rebuild, so attached views drop their old rows.
    q->beginResetModel();
    entries.clear();

    const QDir dir(folder);
    if (!dir.exists())
        qWarning().noquote() << "Translations directory not found:" << folder;
    // Only files named prefix_*.qm, sorted by name without regard to case.
    const QStringList files = dir.entryList({prefix + QLatin1String("_*.qm")}, QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    bool hasEnglish = false;
    for (const QString &fileName : files) {
        if (!isReadableTranslation(dir.filePath(fileName))) {
            qWarning().noquote() << "Skipped unreadable translation file:"
                                 << dir.filePath(fileName);
            continue;
        }
        // With prefix "orb", "orb_de_DE.qm" loses its extension and everything up to the first
        // '_', leaving "de_DE".
        QString code = fileName.left(fileName.lastIndexOf(QLatin1Char('.')));
        code = code.mid(code.indexOf(QLatin1Char('_')) + 1);
        TranslationEntry entry = translationEntry(code);
        entry[TrFileName] = fileName;
        // English files go to the top; each one is prepended, so of several, the one sorted last
        // by name ends up first.
        if (entry[TrLocaleName].left(2).toLower() == kTranslatorBuiltInLanguage) {
            entries.prepend(entry);
            hasEnglish = true;
        } else {
            entries.append(entry);
        }
    }
    // The source texts are English, so English is offered even without a file.
    if (!hasEnglish)
        entries.prepend(translationEntry(kTranslatorBuiltInLanguage));

    qDebug() << "End read available translations";
    q->endResetModel();
}

int OrbTranslator::Private::rowOfLocale(const QString &localeName) const
{
    // Case-insensitive exact match; the first matching row wins, and -1 means none.
    for (int row = 0; row < entries.size(); ++row) {
        if (entries.at(row)[TrLocaleName].compare(localeName, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

// A null translator stands for the source texts: the current one is only removed.
bool OrbTranslator::Private::installAppTranslator(QTranslator *translator,
                                                  const QString &localeName)
{
    // The old translator is removed before the new one goes in. On failure the new one is deleted
    // and the old one put back, so the application keeps its language; on success the old one is
    // deleted.
    QTranslator *previous = appTranslator;
    if (previous) {
        qDebug().noquote() << "Remove Current application translator." << currentLanguage;
        QCoreApplication::removeTranslator(previous);
    }
    if (translator && !QCoreApplication::installTranslator(translator)) {
        qWarning() << "Failed to install translator!";
        delete translator;
        if (previous) {
            qDebug().noquote() << "Restore previous translation:" << currentLanguage;
            QCoreApplication::installTranslator(previous);
        }
        return false;
    }
    delete previous;
    appTranslator = translator;
    qInfo().noquote() << "App translation applyed. Locale:" << localeName;
    return true;
}

void OrbTranslator::Private::installQtTranslator(const QString &localeName)
{
    // The previous Qt translator is always removed, even when the new locale has no qt_ file; Qt's
    // own texts then stay untranslated.
    if (qtTranslator) {
        qDebug().noquote() << "Remove Current qt translator." << currentLanguage;
        QCoreApplication::removeTranslator(qtTranslator);
        delete qtTranslator;
    }
    // Parented to this object, so a translator still held at destruction is deleted with it.
    auto *translator = new QTranslator(q);
    if (translator->load(kTranslatorQtFilePrefix + localeName + QLatin1String(".qm"), folder) &&
        QCoreApplication::installTranslator(translator)) {
        qtTranslator = translator;
        qInfo().noquote() << "Qt translation applyed. Locale:" << localeName;
    } else {
        delete translator;
    }
}

OrbTranslator::OrbTranslator(const QString &filePrefix, QObject *parent)
    : OrbTranslator(filePrefix, defaultFolder(), parent)
{}

OrbTranslator::OrbTranslator(const QString &filePrefix, const QString &folder, QObject *parent)
    : QAbstractTableModel(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("OrbTranslator"));
    d->folder = folder;
    d->prefix = filePrefix;
    qInfo().noquote() << "Translations directory:" << d->folder << ", file prefix:" << d->prefix
                      << "system locale:" << systemLocaleName();
    // Rows exist as soon as the object does; no translator is installed until translate is called.
    d->reload();
}

OrbTranslator::~OrbTranslator() = default;

int OrbTranslator::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : d->entries.size();
}

int OrbTranslator::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TrFieldCount;
}

QVariant OrbTranslator::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= d->entries.size() || index.column() >= TrFieldCount)
        return QVariant();
    const TranslationEntry &entry = d->entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entry[kTranslatorColumnFields[index.column()]];
    // On the native language column UserRole yields the locale name; indexOfLocale returns indexes
    // in that column.
    case Qt::UserRole:
        if (index.column() == TrNativeLanguage)
            return entry[TrLocaleName];
        return QVariant::fromValue(QModelIndex());
    default:
        return QVariant();
    }
}

QVariant OrbTranslator::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole) {
        // Vertical headers number the rows from 1.
        if (orientation == Qt::Vertical)
            return section + 1;
        if (section >= 0 && section < TrFieldCount)
            return QString::fromLatin1(kTranslatorColumnHeaders[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool OrbTranslator::translate(const QString &localeName, bool force)
{
    if (localeName.isEmpty()) {
        qWarning() << "Can't translate: Empty language code.";
        return false;
    }
    // The same language counts as a success without any work, unless force asks for a reload.
    if (localeName == d->currentLanguage && !force) {
        qWarning().noquote() << "Current LocaleName is the same as requested:" << localeName;
        return true;
    }
    const int row = d->rowOfLocale(localeName);
    if (row < 0) {
        qWarning().noquote() << "Can't translate: LocaleName not found:" << localeName;
        return false;
    }

    QTranslator *translator = nullptr;
    // The built-in English entry has no file name, so loading is skipped and installAppTranslator
    // only removes the current translator.
    if (!d->entries.at(row)[TrFileName].isEmpty()) {
        translator = new QTranslator(this);
        // Loaded from prefix and locale within the folder; on failure the translator is deleted
        // later and nothing installed changes.
        if (!translator->load(QLocale(localeName), d->prefix, QStringLiteral("_"), d->folder)) {
            qWarning().noquote() << "Failed to load app translation:" << localeName;
            translator->deleteLater();
            return false;
        }
        qDebug().noquote() << "App translation sucessfully loaded into temporary translator:"
                           << localeName;
        // Qt refuses to install a translator without messages; such a file means source texts.
        if (translator->isEmpty()) {
            delete translator;
            translator = nullptr;
        }
    }
    if (!d->installAppTranslator(translator, localeName))
        return false;
    // The Qt translator follows the application one; its absence does not make the call fail.
    d->installQtTranslator(localeName);

    // Recorded only after the application translator is in place, so a failed switch leaves
    // currentLanguage unchanged and languageChanged unsent.
    d->currentLanguage = localeName;
    emit languageChanged(localeName);
    return true;
}

QString OrbTranslator::currentLanguage() const
{
    return d->currentLanguage;
}

QModelIndex OrbTranslator::indexOfLocale(const QString &localeName) const
{
    const int row = d->rowOfLocale(localeName);
    // Column TrNativeLanguage is the one whose UserRole holds the locale name.
    return row < 0 ? QModelIndex() : index(row, TrNativeLanguage);
}

QString OrbTranslator::localeForLanguage(const QString &language) const
{
    for (const TranslationEntry &entry : qAsConst(d->entries)) {
        // A case-insensitive prefix match in row order; e.g. "de" returns the first row whose
        // locale is "de" or starts with it, such as "de_DE".
        if (entry[TrLocaleName].startsWith(language, Qt::CaseInsensitive))
            return entry[TrLocaleName];
    }
    return QString();
}

QString OrbTranslator::systemLocaleName()
{
    // Language and country joined by '_', e.g. "de_DE".
    return QLocale::system().name();
}

QString OrbTranslator::defaultFolder()
{
    // The translations folder next to the executable.
    return QCoreApplication::applicationDirPath() + QLatin1String("/translations");
}
