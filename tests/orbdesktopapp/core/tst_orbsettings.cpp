/*
 * Checks OrbSettings, a QSettings store with typed fields. load() reads the keys into fields,
 * falls back to defaults on damaged values and signals only the fields that changed; setters
 * signal only on a real change; save() writes the fields back. Constructing over a missing file
 * marks the application's first run and leaves FirstRun=false in the file, so the next
 * construction does not. Each test writes its own lumograph.ini through writeIni into a folder
 * that init creates fresh. The test home has no desktop or pictures folder, so the default open
 * folder is the home path unless a test creates one.
 */
#include "orbsettings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "orbapplication.h"
#include "support/testenvironment.h"

using SettingsGetter = std::function<QVariant(const OrbSettings &)>;
// The declaration lets a std::function serve as a QTest data column.
Q_DECLARE_METATYPE(SettingsGetter)

class TestOrbSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstRunFlagFollowsTheFile();
    void typedKeysFallBackOnDamagedValues_data();
    void typedKeysFallBackOnDamagedValues();
    void emptyOrTruncatedFileReadsDefaults_data();
    void emptyOrTruncatedFileReadsDefaults();
    void loadSignalsOnlyChangedFields();
    void flagsReadFromTextAreSavedAsRead();
    void saveWritesTheFields();
    void changeCheckingSetters();
    void fileDialogsStartInAFolderThatExists_data();
    void fileDialogsStartInAFolderThatExists();
    void lastScreenReadsTheStoredIndex();
    void failedWriteIsReported();

private:
    // Always writes lumograph.ini in the test folder, replacing any earlier content; qFatal on a
    // failed or short write stops the whole run, not just one test.
    QString writeIni(const QByteArray &content) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

QString TestOrbSettings::writeIni(const QByteArray &content) const
{
    const QString path = m_dir->filePath(QStringLiteral("lumograph.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the test settings file");
    return path;
}

void TestOrbSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestOrbSettings::firstRunFlagFollowsTheFile()
{
    const QString path = m_dir->filePath(QStringLiteral("lumograph.ini"));
    OrbApplication *app = OrbApplication::instance();
    // Clearing the flag first shows that the true read afterwards comes from the constructor.
    app->setFirstRun(false);
    {
        // init has just made an empty folder, so this file does not exist yet.
        OrbSettings settings(path, QSettings::IniFormat);
        QVERIFY(app->isFirstRun());
    }
    QSettings raw(path, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("FirstRun")).toString(), QStringLiteral("false"));
    OrbSettings second(path, QSettings::IniFormat);
    QVERIFY(!app->isFirstRun());
}

// Each row writes one key line and picks the field to read with a getter. Flags read true only for
// "TRUE" here; every other text row, including "yes" and "0", reads false.
void TestOrbSettings::typedKeysFallBackOnDamagedValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<SettingsGetter>("getter");
    QTest::addColumn<QVariant>("expected");

    const SettingsGetter updateChecker = [](const OrbSettings &s) {
        return QVariant(s.isUpdateCheckerEnabled());
    };
    const SettingsGetter registerDefault = [](const OrbSettings &s) {
        return QVariant(s.registerAsDefaultApp());
    };
    const SettingsGetter wizard = [](const OrbSettings &s) {
        return QVariant(s.showFirstStartWizard());
    };
    const SettingsGetter locale = [](const OrbSettings &s) {
        return QVariant(s.localeName());
    };
    const SettingsGetter screen = [](const OrbSettings &s) {
        return QVariant(s.lastScreen());
    };
    const SettingsGetter folder = [](const OrbSettings &s) {
        return QVariant(s.lastOpenFilePath());
    };
    const SettingsGetter version = [](const OrbSettings &s) {
        return QVariant(s.updateCheckerShowedVersion());
    };
    // The test home has neither a desktop nor a pictures folder.
    const QString startFolder = QDir::homePath();

    QTest::newRow("flag false") << QByteArray("updateCheckerEnabled=false") << updateChecker
                                << QVariant(false);
    QTest::newRow("flag 0") << QByteArray("updateCheckerEnabled=0") << updateChecker
                            << QVariant(false);
    // A text that is no boolean reads as false; a value that is no text and cannot be
    // converted reads as true.
    QTest::newRow("flag abc") << QByteArray("updateCheckerEnabled=abc") << updateChecker
                              << QVariant(false);
    QTest::newRow("flag yes") << QByteArray("updateCheckerEnabled=yes") << updateChecker
                              << QVariant(false);
    QTest::newRow("flag cut short")
            << QByteArray("updateCheckerEnabled=fa") << updateChecker << QVariant(false);
    QTest::newRow("flag empty") << QByteArray("updateCheckerEnabled=") << updateChecker
                                << QVariant(false);
    QTest::newRow("flag TRUE") << QByteArray("updateCheckerEnabled=TRUE") << updateChecker
                               << QVariant(true);
    QTest::newRow("other flag abc")
            << QByteArray("registerAsDefaultApp=abc") << registerDefault << QVariant(false);
    QTest::newRow("flag as rectangle") << QByteArray("registerAsDefaultApp=@Rect(1 2 3 4)")
                                       << registerDefault << QVariant(true);
    QTest::newRow("wizard off") << QByteArray("showFirstStartWizard=false") << wizard
                                << QVariant(false);
    QTest::newRow("wizard garbage")
            << QByteArray("showFirstStartWizard=\xff\xfe") << wizard << QVariant(false);
    QTest::newRow("locale") << QByteArray("localeName=de_DE") << locale
                            << QVariant(QStringLiteral("de_DE"));
    // A value that is not text falls back to the default locale name.
    QTest::newRow("locale as size") << QByteArray("localeName=@Size(3 4)") << locale
                                    << QVariant(OrbSettings::defaultLocaleName());
    QTest::newRow("screen") << QByteArray("lastScreen=2") << screen << QVariant(2);
    QTest::newRow("screen garbage") << QByteArray("lastScreen=xyz") << screen << QVariant(0);
    // Text that is not a whole number, including "1.5", gives screen 0.
    QTest::newRow("screen fraction") << QByteArray("lastScreen=1.5") << screen << QVariant(0);
    QTest::newRow("folder as list")
            << QByteArray("lastOpenFilePath=a, b") << folder << QVariant(startFolder);
    QTest::newRow("unknown variant type")
            << QByteArray("lastOpenFilePath=\"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x7NoSuch\\0\\0)\"")
            << folder << QVariant(startFolder);
    QTest::newRow("version") << QByteArray("updateCheckerShowedVersion=1.6.0") << version
                             << QVariant(QStringLiteral("1.6.0"));
}

void TestOrbSettings::typedKeysFallBackOnDamagedValues()
{
    QFETCH(QByteArray, line);
    QFETCH(SettingsGetter, getter);
    QFETCH(QVariant, expected);

    // QtTest fails the test if the announced warning does not appear, so it is only registered for
    // the row that produces it.
    if (line.contains("NoSuch"))
        QTest::ignoreMessage(QtWarningMsg, "QVariant::load: unknown user type with name NoSuch.");
    OrbSettings settings(writeIni("[General]\n" + line + "\n"), QSettings::IniFormat);
    // The constructor is followed by load(), so the getter reads what load() made of the damaged
    // line.
    settings.load();
    QCOMPARE(getter(settings), expected);
}

void TestOrbSettings::emptyOrTruncatedFileReadsDefaults_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut in section name") << QByteArray("[Gene");
    QTest::newRow("cut in key") << QByteArray("[General]\nupdateChecker");
    QTest::newRow("cut in variant") << QByteArray("[General]\nlastScreen=@Variant(\\0\\0\\0\\x2");
    // The explicit length of 13 keeps the bytes after the embedded NUL.
    QTest::newRow("binary noise") << QByteArray("\x00\x01\x02=\xff\n[\x80]\n=\n", 13);
}

void TestOrbSettings::emptyOrTruncatedFileReadsDefaults()
{
    QFETCH(QByteArray, content);

    const QString path = writeIni(content);
    {
        OrbSettings settings(path, QSettings::IniFormat);
        QSignalSpy localeSpy(&settings, &OrbSettings::localeNameChanged);
        settings.load();
        // Every field keeps its default, so load() emits no change signal.
        QCOMPARE(localeSpy.count(), 0);
        QCOMPARE(settings.localeName(), OrbSettings::defaultLocaleName());
        QVERIFY(settings.isUpdateCheckerEnabled());
        QVERIFY(settings.registerAsDefaultApp());
        QVERIFY(settings.showFirstStartWizard());
        QCOMPARE(settings.lastScreen(), 0);
        // save() writes the defaults back, replacing the damaged content.
        settings.save();
    }
    // The damaged file has been replaced by a sound one.
    const QSettings reread(path, QSettings::IniFormat);
    QCOMPARE(reread.status(), QSettings::NoError);
    QCOMPARE(reread.value(QStringLiteral("FirstRun")).toString(), QStringLiteral("false"));
    QCOMPARE(reread.value(QStringLiteral("updateCheckerEnabled")).toString(),
             QStringLiteral("true"));
}

// The file's locale equals the default and registerAsDefaultApp=true matches its default, so only
// updateCheckerEnabled changes and signals; a second load of the same file signals nothing.
void TestOrbSettings::loadSignalsOnlyChangedFields()
{
    const QByteArray content =
            "[General]\nlocaleName=" + OrbSettings::defaultLocaleName().toUtf8() +
            "\nupdateCheckerEnabled=false\nregisterAsDefaultApp=true\n";
    OrbSettings settings(writeIni(content), QSettings::IniFormat);
    QSignalSpy localeSpy(&settings, &OrbSettings::localeNameChanged);
    QSignalSpy updateSpy(&settings, &OrbSettings::updateCheckerEnabledChanged);
    QSignalSpy registerSpy(&settings, &OrbSettings::registerAsDefaultAppChanged);

    settings.load();
    QCOMPARE(localeSpy.count(), 0);
    QCOMPARE(registerSpy.count(), 0);
    QCOMPARE(updateSpy.count(), 1);
    QCOMPARE(updateSpy.at(0).at(0).toBool(), false);

    settings.load();
    QCOMPARE(updateSpy.count(), 1);
}

// "abc" and "on" both read as false and are saved as "false": what is written back is the value
// that was read, not the original text.
void TestOrbSettings::flagsReadFromTextAreSavedAsRead()
{
    const QString path = writeIni("[General]\nupdateCheckerEnabled=abc\nregisterAsDefaultApp=on\n");
    {
        OrbSettings settings(path, QSettings::IniFormat);
        QSignalSpy updateSpy(&settings, &OrbSettings::updateCheckerEnabledChanged);
        QSignalSpy registerSpy(&settings, &OrbSettings::registerAsDefaultAppChanged);
        settings.load();
        QVERIFY(!settings.isUpdateCheckerEnabled());
        QVERIFY(!settings.registerAsDefaultApp());
        QCOMPARE(updateSpy.count(), 1);
        QCOMPARE(registerSpy.count(), 1);
        settings.save();
    }
    const QSettings reread(path, QSettings::IniFormat);
    QCOMPARE(reread.value(QStringLiteral("updateCheckerEnabled")).toString(),
             QStringLiteral("false"));
    QCOMPARE(reread.value(QStringLiteral("registerAsDefaultApp")).toString(),
             QStringLiteral("false"));
}

void TestOrbSettings::saveWritesTheFields()
{
    const QString path = writeIni(QByteArray());
    {
        OrbSettings settings(path, QSettings::IniFormat);
        QSignalSpy localeSpy(&settings, &OrbSettings::localeNameChanged);
        settings.setLocaleName(QStringLiteral("de_DE"));
        // The second identical call must not signal again.
        settings.setLocaleName(QStringLiteral("de_DE"));
        QCOMPARE(localeSpy.count(), 1);
        settings.setUpdateCheckerEnabled(false);
        settings.setRegisterAsDefaultApp(false);
        settings.save();
    }
    OrbSettings reread(path, QSettings::IniFormat);
    reread.load();
    QCOMPARE(reread.localeName(), QStringLiteral("de_DE"));
    QVERIFY(!reread.isUpdateCheckerEnabled());
    QVERIFY(!reread.registerAsDefaultApp());
}

void TestOrbSettings::changeCheckingSetters()
{
    OrbSettings settings(writeIni(QByteArray()), QSettings::IniFormat);
    QCOMPARE(settings.lastOpenFilePath(), QDir::homePath());

    QSignalSpy folderSpy(&settings, &OrbSettings::lastOpenFilePathChanged);
    // The path is cleaned before it is compared and stored: "/data//pictures/./2024/" becomes
    // "/data/pictures/2024", so the second call is no change, and the signal carries the cleaned
    // form.
    settings.setLastOpenFilePath(QStringLiteral("/data//pictures/./2024/"));
    settings.setLastOpenFilePath(QStringLiteral("/data/pictures/2024"));
    QCOMPARE(folderSpy.count(), 1);
    QCOMPARE(folderSpy.at(0).at(0).toString(), QStringLiteral("/data/pictures/2024"));
    QCOMPARE(settings.lastOpenFilePath(), QStringLiteral("/data/pictures/2024"));

    QSignalSpy wizardSpy(&settings, &OrbSettings::showFirstStartWizardChanged);
    settings.setShowFirstStartWizard(false);
    settings.setShowFirstStartWizard(false);
    QCOMPARE(wizardSpy.count(), 1);
    QVERIFY(!settings.showFirstStartWizard());

    QSignalSpy versionSpy(&settings, &OrbSettings::updateCheckerShowedVersionChanged);
    settings.setUpdateCheckerShowedVersion(QStringLiteral("1.6.0"));
    settings.setUpdateCheckerShowedVersion(QStringLiteral("1.6.0"));
    QCOMPARE(versionSpy.count(), 1);
    QCOMPARE(settings.updateCheckerShowedVersion(), QStringLiteral("1.6.0"));
}

// The default start folder is the first existing one of desktop, pictures and home.
void TestOrbSettings::fileDialogsStartInAFolderThatExists_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("expected");

    const QString desktop =
            QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).value(0);
    const QString pictures =
            QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
    QTest::newRow("desktop") << true << true << desktop;
    QTest::newRow("only the desktop") << true << false << desktop;
    QTest::newRow("no desktop: pictures") << false << true << pictures;
    QTest::newRow("neither: home") << false << false << QDir::homePath();
}

void TestOrbSettings::fileDialogsStartInAFolderThatExists()
{
    QFETCH(bool, desktop);
    QFETCH(bool, pictures);
    QFETCH(QString, expected);

    QStringList made;
    const std::pair<bool, QStandardPaths::StandardLocation> folders[] = {
            {desktop, QStandardPaths::DesktopLocation},
            {pictures, QStandardPaths::PicturesLocation}};
    for (const auto &[wanted, location] : folders) {
        const QString folder = QStandardPaths::standardLocations(location).value(0);
        // Both locations must be real paths apart from home and absent on disk, so only the
        // folders this row creates can exist.
        QVERIFY(!folder.isEmpty() && folder != QDir::homePath());
        QVERIFY(!QFileInfo::exists(folder));
        if (wanted) {
            QVERIFY(QDir().mkpath(folder));
            made << folder;
        }
    }
    OrbSettings settings(writeIni(QByteArray()), QSettings::IniFormat);
    const QString shown = settings.lastOpenFilePath();
    // Existence is recorded before the created folders are removed, and the comparisons come after
    // the removal, so a failing comparison does not leave folders behind.
    const bool exists = QFileInfo(shown).isDir();
    for (const QString &folder : made)
        QVERIFY(QDir(folder).removeRecursively());
    QCOMPARE(shown, expected);
    QVERIFY(exists);

    // A folder the user picked stays, wherever the default would lie.
    settings.setLastOpenFilePath(m_dir->path());
    QCOMPARE(settings.lastOpenFilePath(), m_dir->path());
}

void TestOrbSettings::lastScreenReadsTheStoredIndex()
{
    OrbSettings settings(writeIni(QByteArray()), QSettings::IniFormat);
    QCOMPARE(settings.lastScreen(), 0);
    settings.setValue(QStringLiteral("lastScreen"), 5);
    // The read after setValue returns 5 without load(), so lastScreen reads the stored key each
    // time.
    QCOMPARE(settings.lastScreen(), 5);
}

void TestOrbSettings::failedWriteIsReported()
{
    // A plain file where the settings folder should be: nothing can be written below it.
    const QString blocker = writeIni(QByteArray());
    // The settings path lies below a plain file, so no folder can be made for it.
    const QString path = blocker + QStringLiteral("/lumograph.ini");
    QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("Settings file could not be written: \"%1\"").arg(path)));
    {
        OrbSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("lastScreen"), 1);
    }
    // The blocking file is still a plain file; the failed write did not replace it.
    QVERIFY(QFileInfo(blocker).isFile());
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbSettings, OrbApplication)
#include "tst_orbsettings.moc"
