/*
 * Tests SettingsProvider over an INI file in a fresh temporary folder for each test. It covers the
 * defaults of an empty file, change signals sent only for real changes, values that survive
 * closing and reopening the file, path cleaning, and fallback to defaults when a key holds the
 * wrong type or the file is cut short. It also checks that the first load sends no signals and
 * when SettingsProvider::instance() returns the application's settings. Each test builds its own
 * provider, and scoped blocks destroy a provider before the same file is opened again, so its
 * writes reach the file first.
 */
#include "core/settingsprovider.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>

#include "app/metatypes.h"
#include "core/enums.h"
#include "orbapplication.h"
#include "support/testenvironment.h"

using ProviderGetter = std::function<QVariant(const SettingsProvider &)>;
// Declared as a metatype so that a getter can be stored in a QTest data column.
Q_DECLARE_METATYPE(ProviderGetter)

namespace {
QVariantMap toMap(const Properties &properties)
{
    QVariantMap map;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// Every value differs from the pen defaults (100, 25, black), so a check can tell a stored value
// from a default.
Properties customPen()
{
    return {{QLatin1String("Opacity"), 40},
            {QLatin1String("Size"), 7},
            {QLatin1String("FillColor"), QColor(200, 10, 10)}};
}

Properties customShape()
{
    return {{QLatin1String("ArrowSize"), QVariant::fromValue(Enums::ArrowType::Big)},
            {QLatin1String("ShapeType"), QVariant::fromValue(Enums::ShapeType::StarShape)},
            {QLatin1String("TextAlign"), QVariant::fromValue(Enums::TextAlign::Right)},
            {QLatin1String("TextLineSpacing"), 1.25}};
}

Hotkeys customHotkeys()
{
    // Starts from the defaults and changes only the pen tool, from its default Ctrl+D to
    // Ctrl+Alt+D, so the list keeps its 39 entries.
    Hotkeys hotkeys = defaultHotkeys();
    for (HotKey &hotkey : hotkeys) {
        if (hotkey.id == HotKey::KI_Pen_Tool)
            hotkey.keySequence = QStringLiteral("Ctrl+Alt+D");
    }
    return hotkeys;
}

QString penToolKey(const Hotkeys &hotkeys)
{
    for (const HotKey &hotkey : hotkeys) {
        if (hotkey.id == HotKey::KI_Pen_Tool)
            return hotkey.keySequence;
    }
    // Gives an empty string when no pen tool entry exists, which then fails the comparisons that
    // expect a key sequence.
    return QString();
}
} // namespace

class TestSettingsProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaultsOfAFreshFile();
    void settersWriteOnlyChanges();
    void propertiesCompareByIdentity();
    void valuesSurviveTheFile();
    void pathsAreStoredCleaned();
    void wrongTypesReadAsDefaults_data();
    void wrongTypesReadAsDefaults();
    void truncatedFileReadsWhatRemains();
    void firstLoadIsSilent();
    void instanceIsTheApplicationSettings();

private:
    // Uses the same file name in each test's new folder, so every test starts with no settings
    // file.
    QString settingsPath() const { return m_dir->filePath(QStringLiteral("lumograph.ini")); }

    // Replaced in init() before each test, so the old folder and its file are removed along with
    // the old QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsProvider::initTestCase()
{
    registerMetaTypes();
}

void TestSettingsProvider::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSettingsProvider::defaultsOfAFreshFile()
{
    const SettingsProvider settings(settingsPath(), QSettings::IniFormat);
    const QString pictures = QDir::homePath() + QStringLiteral("/Pictures/Marlow Lumograph");
    QCOMPARE(defaultPicturesFolder(), pictures);
    QCOMPARE(settings.homePath(), pictures);
    QCOMPARE(settings.libraryPath(), pictures);
    // A fresh file has the 39 default hotkeys and 9, 8 and 14 entries for the shape, image and
    // text settings.
    QCOMPARE(settings.hotkeys().size(), 39);
    QCOMPARE(penToolKey(settings.hotkeys()), QStringLiteral("Ctrl+D"));
    QVERIFY(settings.splitterSettings().isEmpty());

    QCOMPARE(toMap(settings.blurSettings()), QVariantMap({{"Strength", 100}, {"Size", 25}}));
    QCOMPARE(toMap(settings.penSettings()),
             QVariantMap({{"Opacity", 100}, {"Size", 25}, {"FillColor", QColor(Qt::black)}}));

    const Properties shape = settings.graphicsObjectSettings();
    QCOMPARE(shape.size(), 9);
    QCOMPARE(qvariant_cast<Enums::ArrowType>(shape.value(QLatin1String("ArrowSize"))),
             Enums::ArrowType::Medium);
    QCOMPARE(shape.value(QLatin1String("FillColor")).value<QColor>(), QColor(0, 0, 0, 0));
    QCOMPARE(shape.value(QLatin1String("OutlineSize")).toInt(), 25);

    const Properties image = settings.imageObjectSettings();
    QCOMPARE(image.size(), 8);
    QCOMPARE(qvariant_cast<Enums::ShapeType>(image.value(QLatin1String("ShapeType"))),
             Enums::ShapeType::RectangleShape);

    const Properties text = settings.textObjectSettings();
    QCOMPARE(text.size(), 14);
    // "Segoe UI" of the interface, as it resolves on this system: an installed family.
    const QString family = text.value(QLatin1String("TextFontFamily")).toString();
    // The family is compared with the one the system resolves, so the test passes whether or not
    // that exact font is installed.
    QCOMPARE(family, QFontInfo(QFont(QStringLiteral("Segoe UI"))).family());
    QVERIFY2(QFontDatabase().families().contains(family), qPrintable(family));
    QCOMPARE(text.value(QLatin1String("TextLetterSpacing")).userType(), int(QMetaType::Double));
    QCOMPARE(qvariant_cast<Enums::TextAlign>(text.value(QLatin1String("TextAlign"))),
             Enums::TextAlign::Left);
}

void TestSettingsProvider::settersWriteOnlyChanges()
{
    SettingsProvider settings(settingsPath(), QSettings::IniFormat);
    QSignalSpy librarySpy(&settings, &SettingsProvider::LibraryPathChanged);
    QSignalSpy splitterSpy(&settings, &SettingsProvider::SplitterSettingsChanged);

    // The absent key reads as nothing, so even the default is written once.
    settings.setLibraryPath(defaultPicturesFolder());
    settings.setLibraryPath(defaultPicturesFolder());
    QCOMPARE(librarySpy.count(), 1);
    QVERIFY(settings.contains(QStringLiteral("LibraryPath")));

    settings.setSplitterSettings(QByteArray("\x01\x02", 2));
    // The same bytes a second time send no second signal, and the signal carries the new bytes.
    settings.setSplitterSettings(QByteArray("\x01\x02", 2));
    QCOMPARE(splitterSpy.count(), 1);
    QCOMPARE(splitterSpy.at(0).at(0).toByteArray(), QByteArray("\x01\x02", 2));
}

void TestSettingsProvider::propertiesCompareByIdentity()
{
    SettingsProvider settings(settingsPath(), QSettings::IniFormat);
    QSignalSpy penSpy(&settings, &SettingsProvider::PenSettingsChanged);
    QSignalSpy hotkeysSpy(&settings, &SettingsProvider::HotkeysChanged);

    settings.setPenSettings(customPen());
    QCOMPARE(penSpy.count(), 1);
    // Setting back the object just read sends nothing. A new but equal customPen() sends again, so
    // changes are found by identity, not by content.
    settings.setPenSettings(settings.penSettings());
    QCOMPARE(penSpy.count(), 1);
    settings.setPenSettings(customPen());
    QCOMPARE(penSpy.count(), 2);

    settings.setHotkeys(customHotkeys());
    // The same holds for hotkeys: giving back the list just read adds no signal.
    settings.setHotkeys(settings.hotkeys());
    QCOMPARE(hotkeysSpy.count(), 1);
    QCOMPARE(penToolKey(hotkeysSpy.at(0).at(0).value<Hotkeys>()), QStringLiteral("Ctrl+Alt+D"));
}

void TestSettingsProvider::valuesSurviveTheFile()
{
    {
        SettingsProvider settings(settingsPath(), QSettings::IniFormat);
        settings.setPenSettings(customPen());
        settings.setGraphicsObjectSettings(customShape());
        settings.setHotkeys(customHotkeys());
        settings.setHomePath(QStringLiteral("/data/pictures"));
        // 300 bytes of one value check that binary data survives the INI file unchanged.
        settings.setSplitterSettings(QByteArray(300, '\xab'));
    }
    const SettingsProvider reread(settingsPath(), QSettings::IniFormat);
    QCOMPARE(toMap(reread.penSettings()), toMap(customPen()));
    const Properties shape = reread.graphicsObjectSettings();
    QCOMPARE(toMap(shape), toMap(customShape()));
    // The enum type must survive the file too, not only its number.
    QCOMPARE(shape.value(QLatin1String("ShapeType")).userType(), qMetaTypeId<Enums::ShapeType>());
    QCOMPARE(penToolKey(reread.hotkeys()), QStringLiteral("Ctrl+Alt+D"));
    QCOMPARE(reread.homePath(), QStringLiteral("/data/pictures"));
    QCOMPARE(reread.splitterSettings(), QByteArray(300, '\xab'));
    // A key that was never set still reads as its default after reopening.
    QCOMPARE(reread.blurSettings().value(QLatin1String("Strength")).toInt(), 100);
}

void TestSettingsProvider::pathsAreStoredCleaned()
{
    SettingsProvider settings(settingsPath(), QSettings::IniFormat);
    QSignalSpy homeSpy(&settings, &SettingsProvider::HomePathChanged);
    // The doubled slash, "." and "new/.." and the trailing slash all clean away to
    // "/data/pictures/2024". The second call then sets an equal path and sends no signal.
    settings.setHomePath(QStringLiteral("/data//pictures/./new/../2024/"));
    settings.setHomePath(QStringLiteral("/data/pictures/2024"));
    QCOMPARE(homeSpy.count(), 1);
    QCOMPARE(homeSpy.at(0).at(0).toString(), QStringLiteral("/data/pictures/2024"));
    // The file holds the cleaned path, not the raw text.
    QCOMPARE(settings.value(QStringLiteral("HomePath")).toString(),
             QStringLiteral("/data/pictures/2024"));
}

void TestSettingsProvider::wrongTypesReadAsDefaults_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<ProviderGetter>("getter");

    const ProviderGetter blur = [](const SettingsProvider &s) {
        return QVariant(toMap(s.blurSettings()));
    };
    const ProviderGetter text = [](const SettingsProvider &s) {
        return QVariant(toMap(s.textObjectSettings()));
    };
    const ProviderGetter hotkeys = [](const SettingsProvider &s) {
        return QVariant(penToolKey(s.hotkeys()));
    };
    const ProviderGetter home = [](const SettingsProvider &s) {
        return QVariant(s.homePath());
    };
    const ProviderGetter library = [](const SettingsProvider &s) {
        return QVariant(s.libraryPath());
    };
    const ProviderGetter splitter = [](const SettingsProvider &s) {
        return QVariant(s.splitterSettings());
    };

    QTest::newRow("properties as text") << QByteArray("BlurSettings=abc") << blur;
    QTest::newRow("properties as number") << QByteArray("TextObjectSettings=12") << text;
    QTest::newRow("properties of unknown type")
            << QByteArray("BlurSettings=\"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x7NoSuch\\0\\0)\"")
            << blur;
    QTest::newRow("hotkeys as rectangle") << QByteArray("Hotkeys=@Rect(1 2 3 4)") << hotkeys;
    QTest::newRow("path as size") << QByteArray("HomePath=@Size(1 2)") << home;
    // In an INI file the commas make this value a list, not the string the path getter expects.
    QTest::newRow("path as list") << QByteArray("LibraryPath=a, b, c") << library;
    QTest::newRow("bytes as point") << QByteArray("SplitterSettings=@Point(3 4)") << splitter;
}

void TestSettingsProvider::wrongTypesReadAsDefaults()
{
    QFETCH(QByteArray, line);
    QFETCH(ProviderGetter, getter);

    QVariant expected;
    {
        // The expected value comes from an empty file with another name, so it is the default that
        // the bad line must fall back to.
        const SettingsProvider fresh(m_dir->filePath(QStringLiteral("fresh.ini")),
                                     QSettings::IniFormat);
        expected = getter(fresh);
    }
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Writes the single raw line under the [General] group, where the provider's keys are read.
    file.write("[General]\n" + line + "\n");
    file.close();

    if (line.contains("NoSuch"))
        QTest::ignoreMessage(QtWarningMsg, "QVariant::load: unknown user type with name NoSuch.");
    const SettingsProvider settings(settingsPath(), QSettings::IniFormat);
    QCOMPARE(getter(settings), expected);
}

void TestSettingsProvider::truncatedFileReadsWhatRemains()
{
    {
        SettingsProvider settings(settingsPath(), QSettings::IniFormat);
        settings.setPenSettings(customPen());
        settings.setGraphicsObjectSettings(customShape());
        settings.setHotkeys(customHotkeys());
    }
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();

    const QVariantMap custom = toMap(customPen());
    const QVariantMap standard = toMap(
            SettingsProvider(m_dir->filePath(QStringLiteral("fresh.ini")), QSettings::IniFormat)
                    .penSettings());

    // Each key holds its stored value, the part of it read before the cut, or its default.
    const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Takes about 97 cuts across the file, and always at least a step of 1 for tiny files.
    const int step = qMax(1, whole.size() / 97);
    for (int cut = 0; cut < whole.size(); cut += step) {
        QFile damaged(settingsPath());
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(whole.left(cut));
        damaged.close();

        const SettingsProvider settings(settingsPath(), QSettings::IniFormat);
        const QVariantMap pen = toMap(settings.penSettings());
        for (auto it = pen.cbegin(); it != pen.cend(); ++it) {
            // Each pen key must hold either its stored value or its default, and never a third
            // value.
            QVERIFY2(it.value() == custom.value(it.key()) || it.value() == standard.value(it.key()),
                     qPrintable(it.key()));
        }
        // Hotkeys always read as 39 entries, stored or default, however the file is cut.
        QCOMPARE(settings.hotkeys().size(), 39);
    }
    qInstallMessageHandler(previous);
}

void TestSettingsProvider::firstLoadIsSilent()
{
    {
        QSettings raw(settingsPath(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("localeName"), QStringLiteral("xx_XX"));
        // Written straight to the file, with no provider, before the provider first loads it.
        raw.setValue(QStringLiteral("updateCheckerEnabled"), false);
    }
    SettingsProvider settings(settingsPath(), QSettings::IniFormat);
    QCOMPARE(settings.localeName(), QStringLiteral("xx_XX"));
    QVERIFY(!settings.isUpdateCheckerEnabled());
    // Loading while constructing must leave signals unblocked afterwards.
    QVERIFY(!settings.signalsBlocked());

    // A later load reports what changed since.
    QSignalSpy updateSpy(&settings, &OrbSettings::updateCheckerEnabledChanged);
    settings.setValue(QStringLiteral("updateCheckerEnabled"), true);
    // Only the changed key sends its signal when load() runs again.
    settings.load();
    QCOMPARE(updateSpy.count(), 1);
}

void TestSettingsProvider::instanceIsTheApplicationSettings()
{
    OrbApplication *app = OrbApplication::instance();
    // Before any settings are given to the application, instance() returns null.
    QCOMPARE(SettingsProvider::instance(), nullptr);
    SettingsProvider settings(settingsPath(), QSettings::IniFormat);
    app->setSettings(&settings);
    QCOMPARE(SettingsProvider::instance(), &settings);

    OrbSettings plain(m_dir->filePath(QStringLiteral("plain.ini")), QSettings::IniFormat);
    app->setSettings(&plain);
    // The application's settings are a plain OrbSettings here, not a SettingsProvider, so
    // instance() gives null.
    QCOMPARE(SettingsProvider::instance(), nullptr);
    // Clears the pointer before both local settings objects are destroyed at the end of the test.
    app->setSettings(nullptr);
}

LUMOGRAPH_TEST_MAIN_APP(TestSettingsProvider, OrbApplication)
#include "tst_settingsprovider.moc"
