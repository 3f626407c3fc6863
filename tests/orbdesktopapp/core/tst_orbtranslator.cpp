/*
 * Checks OrbTranslator against real compiled translations. Each test fills a fresh temporary
 * folder with copies of the built German and English .qm files, some of them misnamed or damaged,
 * and builds a translator over that folder. It then inspects the translator's table rows, or the
 * texts QCoreApplication::translate returns after a language switch. initTestCase loads the two
 * built files once, and init gives every test its own empty folder. makeFolder writes into that
 * folder, so it only works after init. Expected warnings are registered with QTest::ignoreMessage
 * before the call that prints them.
 */
#include "orbtranslator.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "support/testenvironment.h"

namespace {
// Reads a .qm produced by the build from LUMOGRAPH_QM_DIR; a missing or unreadable file yields an
// empty array, which initTestCase turns into a failure.
QByteArray builtTranslation(const char *language)
{
    QFile file(QStringLiteral(LUMOGRAPH_QM_DIR "/lumograph_%1.qm").arg(QLatin1String(language)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Goes through QCoreApplication, so the result shows which translators are installed at this
// moment; %1 is left unsubstituted, which is why the German text also ends in %1.
QString loadingText()
{
    return QCoreApplication::translate("Application", "Loading%1");
}
} // namespace

// File name -> content of a translations folder.
using FolderContent = QMap<QString, QByteArray>;

class TestOrbTranslator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void languagesFromTheFolder_data();
    void languagesFromTheFolder();
    void builtInEnglishRow();
    void switchesLanguage();
    void repeatedAndForcedSwitch();
    void failedSwitchKeepsTranslation();
    void qtTranslationFollows();
    void lookups();

private:
    QString makeFolder(const FolderContent &content);

    // Built translations read once in initTestCase and copied into the folders of later tests.
    QByteArray m_german;
    QByteArray m_english;
    // Replaced in each init; destroying the previous QTemporaryDir removes the previous test's
    // folder and files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestOrbTranslator::initTestCase()
{
    m_german = builtTranslation("de");
    m_english = builtTranslation("en");
    QVERIFY2(!m_german.isEmpty() && !m_english.isEmpty(),
             "build the target lumograph_translations first");
}

void TestOrbTranslator::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Writes each map entry as a file in the current test's folder and returns the folder path. A
// failed or short write ends the whole run with qFatal, because QVERIFY returns without a value
// and cannot be used in a function returning QString.
QString TestOrbTranslator::makeFolder(const FolderContent &content)
{
    for (auto it = content.cbegin(); it != content.cend(); ++it) {
        QFile file(m_dir->filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            qFatal("cannot write the test translations");
    }
    return m_dir->path();
}

void TestOrbTranslator::languagesFromTheFolder_data()
{
    QTest::addColumn<FolderContent>("content");
    QTest::addColumn<QStringList>("locales");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("skipped");

    const QByteArray de = builtTranslation("de");
    const QByteArray en = builtTranslation("en");
    // With no English file, the built-in English row with an empty file name comes first. The
    // French file holds German data: only the file name decides the locale.
    QTest::newRow("no English file")
            << FolderContent{{"lumograph_fr_FR.qm", de}, {"lumograph_de_DE.qm", de}}
            << QStringList{"en", "de_DE", "fr_FR"}
            << QStringList{"", "lumograph_de_DE.qm", "lumograph_fr_FR.qm"} << QStringList();
    // An English file takes the place of the built-in row and is listed first; a language-only
    // name such as lumograph_de.qm comes out as de_DE.
    QTest::newRow("English file first")
            << FolderContent{{"lumograph_de.qm", de}, {"lumograph_en_GB.qm", en}}
            << QStringList{"en_GB", "de_DE"} << QStringList{"lumograph_en_GB.qm", "lumograph_de.qm"}
            << QStringList();
    // A plain en file keeps the locale en, while plain de still becomes de_DE.
    QTest::newRow("plain en file")
            << FolderContent{{"lumograph_en.qm", en}, {"lumograph_de.qm", de}}
            << QStringList{"en", "de_DE"} << QStringList{"lumograph_en.qm", "lumograph_de.qm"}
            << QStringList();
    // Another prefix, a .ts suffix and Qt's own qt_ file are all passed over, leaving just the
    // built-in row.
    QTest::newRow("other files ignored")
            << FolderContent{{"other_de.qm", de}, {"lumograph_de.ts", de}, {"qt_de.qm", de}}
            << QStringList{"en"} << QStringList{""} << QStringList();
    // Garbage bytes, a file cut in half and an empty file each drop out with a warning; the
    // readable German file remains.
    QTest::newRow("damaged files skipped")
            << FolderContent{{"lumograph_de.qm", de},
                             {"lumograph_fr.qm", "not a translation"},
                             {"lumograph_it.qm", de.left(de.size() / 2)},
                             {"lumograph_es.qm", QByteArray()}}
            << QStringList{"en", "de_DE"} << QStringList{"", "lumograph_de.qm"}
            << QStringList{"lumograph_es.qm", "lumograph_fr.qm", "lumograph_it.qm"};
}

void TestOrbTranslator::languagesFromTheFolder()
{
    QFETCH(FolderContent, content);
    QFETCH(QStringList, locales);
    QFETCH(QStringList, files);
    QFETCH(QStringList, skipped);

    const QString folder = makeFolder(content);
    // Each skipped file must print this warning with its full path; a registered message that
    // never arrives fails the test.
    for (const QString &name : qAsConst(skipped)) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Skipped unreadable translation file: " +
                                                      folder + '/' + name));
    }
    const OrbTranslator translator(QStringLiteral("lumograph"), folder);
    QCOMPARE(translator.objectName(), QStringLiteral("OrbTranslator"));
    // Eight columns; the loop reads column 1 for locale names and column 0 for file names, row by
    // row.
    QCOMPARE(translator.columnCount(), 8);
    QStringList foundLocales;
    QStringList foundFiles;
    for (int row = 0; row < translator.rowCount(); ++row) {
        foundLocales.append(translator.index(row, 1).data().toString());
        foundFiles.append(translator.index(row, 0).data().toString());
    }
    QCOMPARE(foundLocales, locales);
    QCOMPARE(foundFiles, files);
}

void TestOrbTranslator::builtInEnglishRow()
{
    // A folder that does not exist: the constructor warns with its path and the model keeps only
    // the built-in English row.
    const QString missing = m_dir->filePath(QStringLiteral("missing"));
    QTest::ignoreMessage(QtWarningMsg, qPrintable("Translations directory not found: " + missing));
    const OrbTranslator translator(QStringLiteral("lumograph"), missing);
    QCOMPARE(translator.rowCount(), 1);

    // Columns 0 to 6 are compared exactly; column 7 is only checked for containing the country
    // name.
    QStringList row;
    for (int column = 0; column < 7; ++column)
        row.append(translator.index(0, column).data().toString());
    QCOMPARE(row, QStringList({"", "en", "English", "English", "en", "English", "English"}));
    QVERIFY(translator.index(0, 7).data().toString().contains(QLatin1String("United Kingdom")));

    QCOMPARE(translator.headerData(0, Qt::Horizontal).toString(), QStringLiteral("File name"));
    QCOMPARE(translator.headerData(5, Qt::Horizontal).toString(),
             QStringLiteral("Localized country"));
    QCOMPARE(translator.headerData(6, Qt::Horizontal).toString(),
             QStringLiteral("English country"));
    // The vertical header numbers rows from 1.
    QCOMPARE(translator.headerData(0, Qt::Vertical).toInt(), 1);
    QCOMPARE(translator.index(0, 2).data(Qt::UserRole).toString(), QStringLiteral("en"));
    // In column 3, UserRole holds a QModelIndex, here an invalid one, rather than a string.
    const QVariant other = translator.index(0, 3).data(Qt::UserRole);
    QCOMPARE(other.userType(), qMetaTypeId<QModelIndex>());
    QVERIFY(!other.value<QModelIndex>().isValid());
    QVERIFY(!translator.index(0, 2).data(Qt::DecorationRole).isValid());
}

void TestOrbTranslator::switchesLanguage()
{
    OrbTranslator translator(
            QStringLiteral("lumograph"),
            makeFolder({{"lumograph_en.qm", m_english}, {"lumograph_de.qm", m_german}}));
    QSignalSpy spy(&translator, &OrbTranslator::languageChanged);

    // A successful switch installs the German translation at once, so translate() returns the
    // German text.
    QVERIFY(translator.translate(QStringLiteral("de_DE")));
    QCOMPARE(loadingText(), QStringLiteral("Wird geladen%1"));
    QCOMPARE(translator.currentLanguage(), QStringLiteral("de_DE"));

    QVERIFY(translator.translate(QStringLiteral("en")));
    QCOMPARE(loadingText(), QStringLiteral("Loading%1"));

    // Another spelling of the same locale is found; the code keeps the caller's spelling.
    QVERIFY(translator.translate(QStringLiteral("DE_de")));
    QCOMPARE(loadingText(), QStringLiteral("Wird geladen%1"));
    QCOMPARE(translator.currentLanguage(), QStringLiteral("DE_de"));
    // Three switches give three signals, and the last one carries the caller's spelling.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("DE_de"));
}

void TestOrbTranslator::repeatedAndForcedSwitch()
{
    OrbTranslator translator(QStringLiteral("lumograph"),
                             makeFolder({{"lumograph_de.qm", m_german}}));
    QSignalSpy spy(&translator, &OrbTranslator::languageChanged);
    QVERIFY(translator.translate(QStringLiteral("de_DE")));

    // Asking again for the current locale warns and still returns true, but emits nothing.
    QTest::ignoreMessage(QtWarningMsg, "Current LocaleName is the same as requested: de_DE");
    QVERIFY(translator.translate(QStringLiteral("de_DE")));
    QCOMPARE(spy.count(), 1);

    // The second argument forces the reload, so the signal fires although the locale is unchanged.
    QVERIFY(translator.translate(QStringLiteral("de_DE"), true));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(loadingText(), QStringLiteral("Wird geladen%1"));

    // Without an English file the source texts come back.
    QVERIFY(translator.translate(QStringLiteral("en")));
    QCOMPARE(loadingText(), QStringLiteral("Loading%1"));
    QCOMPARE(spy.count(), 3);
}

void TestOrbTranslator::failedSwitchKeepsTranslation()
{
    const QString folder =
            makeFolder({{"lumograph_de.qm", m_german}, {"lumograph_fr.qm", m_german}});
    OrbTranslator translator(QStringLiteral("lumograph"), folder);
    QVERIFY(translator.translate(QStringLiteral("de_DE")));
    // The spy starts after the switch to German, so it counts only the failed attempts below.
    QSignalSpy spy(&translator, &OrbTranslator::languageChanged);

    // An empty code and an unknown locale both fail with a warning before anything is loaded.
    QTest::ignoreMessage(QtWarningMsg, "Can't translate: Empty language code.");
    QVERIFY(!translator.translate(QString()));
    QTest::ignoreMessage(QtWarningMsg, "Can't translate: LocaleName not found: ja_JP");
    QVERIFY(!translator.translate(QStringLiteral("ja_JP")));

    // Damaged after the scan: the switch fails and German stays.
    QFile french(folder + QStringLiteral("/lumograph_fr.qm"));
    // The French row from the constructor's scan stays in the model, so fr_FR is found and the
    // failure comes from loading, not from the lookup.
    QVERIFY(french.open(QIODevice::WriteOnly | QIODevice::Truncate));
    french.write("garbage");
    french.close();
    QTest::ignoreMessage(QtWarningMsg, "Failed to load app translation: fr_FR");
    QVERIFY(!translator.translate(QStringLiteral("fr_FR")));

    // No signal: the current language and the installed German texts stay as they were.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(translator.currentLanguage(), QStringLiteral("de_DE"));
    QCOMPARE(loadingText(), QStringLiteral("Wird geladen%1"));
}

void TestOrbTranslator::qtTranslationFollows()
{
    // Any valid file serves as Qt's own translation here; what counts is that it is installed.
    OrbTranslator translator(QStringLiteral("lumograph"),
                             makeFolder({{"lumograph_de.qm", m_german}, {"qt_de.qm", m_german}}));
    // Both info messages must appear, so a switch also installs the qt_ file from the same folder
    // next to the program's own file.
    QTest::ignoreMessage(QtInfoMsg, "App translation applyed. Locale: de_DE");
    QTest::ignoreMessage(QtInfoMsg, "Qt translation applyed. Locale: de_DE");
    QVERIFY(translator.translate(QStringLiteral("de_DE")));

    // Leaving German removes both; the program's texts are back to the source.
    QVERIFY(translator.translate(QStringLiteral("en")));
    QCOMPARE(loadingText(), QStringLiteral("Loading%1"));
}

void TestOrbTranslator::lookups()
{
    const OrbTranslator translator(
            QStringLiteral("lumograph"),
            makeFolder({{"lumograph_de.qm", m_german}, {"lumograph_de_AT.qm", m_german}}));
    // Lookup ignores case and returns column 2 of the matching row. The rows here are en, de_DE,
    // de_AT: lumograph_de.qm sorts before lumograph_de_AT.qm, so de_AT is row 2, although it would
    // come first by locale name.
    QCOMPARE(translator.indexOfLocale(QStringLiteral("DE_at")), translator.index(2, 2));
    QVERIFY(!translator.indexOfLocale(QStringLiteral("fr_FR")).isValid());
    // A bare language maps to the locale of a row with that language, ignoring case; a language
    // with no row gives an empty string.
    QCOMPARE(translator.localeForLanguage(QStringLiteral("de")), QStringLiteral("de_DE"));
    QCOMPARE(translator.localeForLanguage(QStringLiteral("EN")), QStringLiteral("en"));
    QCOMPARE(translator.localeForLanguage(QStringLiteral("fr")), QString());
    QCOMPARE(OrbTranslator::systemLocaleName(), QLocale::system().name());
}

LUMOGRAPH_TEST_MAIN(TestOrbTranslator)
#include "tst_orbtranslator.moc"
