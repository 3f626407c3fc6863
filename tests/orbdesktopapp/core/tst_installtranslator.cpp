/*
 * Tests how the application installs its translator. They check the start language it picks from
 * the saved setting, the system locale, a file of the same language for another country, or
 * English. They also check that the setting and the active language keep following each other. The
 * application subclass counts and records its retranslations, and its createUi gives a hub that
 * writes into the same step list, so a test can compare the order across window, hub and
 * application. Each test function gets a fresh temporary folder holding its settings file and its
 * copies of the built translations.
 */
#include "orbapplication.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "orbsettings.h"
#include "orbtranslator.h"
#include "orbui.h"
#include "support/testenvironment.h"
#include "windows/orbwindow.h"

namespace {
// The system locale is read once per process; it must be set before the application exists.
const bool kSystemLocaleSet = qputenv("LC_ALL", "de_AT.UTF-8");

// Reads the translation built into LUMOGRAPH_QM_DIR for one language code. It returns an empty
// array when the file cannot be opened, which initTestCase checks for "de".
QByteArray builtTranslation(const char *language)
{
    QFile file(QStringLiteral(LUMOGRAPH_QM_DIR "/lumograph_%1.qm").arg(QLatin1String(language)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each retranslation step appends its name, so the order shows.
class RetranslationRecordingUi : public OrbUi
{
    Q_OBJECT

public:
    RetranslationRecordingUi(QStringList *steps, QObject *parent)
        : OrbUi(parent)
        , m_steps(steps)
    {}
    void retranslate() override { *m_steps << QStringLiteral("hub"); }

private:
    QStringList *m_steps;
};

// A top-level framework window that records its retranslation.
class RetranslationRecordingWindow : public OrbWindow
{
    Q_OBJECT

public:
    explicit RetranslationRecordingWindow(QStringList *steps)
        : OrbWindow(OrbWindow::WindowParams())
        , m_steps(steps)
    {}
    void translateUi() override { *m_steps << QStringLiteral("window"); }

private:
    QStringList *m_steps;
};

// Counts application-level retranslations and owns the step list. The window and the hub created
// by createUi append to the same list.
class RetranslationCountingApplication : public OrbApplication
{
    Q_OBJECT

public:
    using OrbApplication::OrbApplication;
    void retranslate() override
    {
        ++retranslations;
        steps << QStringLiteral("application");
    }
    // The hub is parented to the application and records into the same list, so the order of hub
    // steps against application steps can be seen.
    OrbUi *createUi() override { return new RetranslationRecordingUi(&steps, this); }

    int retranslations = 0;
    QStringList steps;
};

class TestInstallTranslator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startLanguage_data();
    void startLanguage();
    void languageAndSettingsFollowEachOther();

private:
    QString makeFolder(const QStringList &languages);

    RetranslationCountingApplication *m_app = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OrbSettings> m_settings;
};

void TestInstallTranslator::initTestCase()
{
    // The variable is set during static initialization, before the main macro creates the
    // application. Checking it here confirms that qputenv succeeded.
    QVERIFY(kSystemLocaleSet);
    QCOMPARE(OrbTranslator::systemLocaleName(), QStringLiteral("de_AT"));
    // The cast gives null if the main macro created any other application type.
    m_app = qobject_cast<RetranslationCountingApplication *>(OrbApplication::instance());
    QVERIFY(m_app);
    QVERIFY2(!builtTranslation("de").isEmpty(), "build the target lumograph_translations first");
}

void TestInstallTranslator::init()
{
    // A new directory per test function keeps the ini file and translation folders of one data row
    // away from the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("lumograph.ini")),
                                               QSettings::IniFormat);
    m_app->setSettings(m_settings.get());
    // Counters are reset because the application object lives for the whole run.
    m_app->retranslations = 0;
    m_app->steps.clear();
}

void TestInstallTranslator::cleanup()
{
    // The application is detached before its settings object is destroyed.
    m_app->setSettings(nullptr);
    m_settings.reset();
}

// Each language code names a copy of a built translation: "en" of the English, others German.
QString TestInstallTranslator::makeFolder(const QStringList &languages)
{
    const QString folder = m_dir->filePath(QStringLiteral("translations"));
    QDir().mkpath(folder);
    for (const QString &language : languages) {
        QFile file(folder + QStringLiteral("/lumograph_%1.qm").arg(language));
        // For example, {"en", "de_AT"} writes lumograph_en.qm as a copy of the English build and
        // lumograph_de_AT.qm as a copy of the German one.
        const QByteArray content = builtTranslation(language == QLatin1String("en") ? "en" : "de");
        // A missing or short file would change which languages count as available, so the run
        // stops here rather than going on.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write the test translations");
    }
    return folder;
}

void TestInstallTranslator::startLanguage_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QString>("expected");

    // The saved de_DE is kept even though only a plain "de" file exists.
    QTest::newRow("saved language") << "de_DE" << QStringList{"en", "de"} << "de_DE";
    // No fr_FR file exists, so the system locale de_AT from LC_ALL is chosen.
    QTest::newRow("system language") << "fr_FR" << QStringList{"en", "de", "de_AT"} << "de_AT";
    // The system locale de_AT has no file, but de_DE shares its language.
    QTest::newRow("same language, other country")
            << "fr_FR" << QStringList{"en", "de_DE"} << "de_DE";
    // Neither French nor German is available, and Italian is not chosen; English is the fallback.
    QTest::newRow("English at last") << "fr_FR" << QStringList{"en", "it"} << "en";
    QTest::newRow("no files at all") << "fr_FR" << QStringList() << "en";
}

void TestInstallTranslator::startLanguage()
{
    QFETCH(QString, saved);
    QFETCH(QStringList, available);
    QFETCH(QString, expected);

    {
        // Only the saved value matters here, not a switch of the previous translator.
        const QSignalBlocker blocker(m_settings.get());
        m_settings->setLocaleName(saved);
    }
    m_app->installTranslator(QStringLiteral("lumograph"), makeFolder(available));

    QVERIFY(m_app->translator());
    QCOMPARE(m_app->translator()->currentLanguage(), expected);
    QCOMPARE(m_settings->localeName(), expected);
    // Comparing a real translated string shows that the German file was actually loaded, not only
    // named.
    QCOMPARE(QCoreApplication::translate("Application", "Loading%1"),
             expected.startsWith(QLatin1String("de")) ? QStringLiteral("Wird geladen%1")
                                                      : QStringLiteral("Loading%1"));
    // The first install retranslates nothing: none of the application, the hub or a window records
    // a step.
    QCOMPARE(m_app->retranslations, 0);
    QVERIFY(m_app->steps.isEmpty());
}

void TestInstallTranslator::languageAndSettingsFollowEachOther()
{
    {
        const QSignalBlocker blocker(m_settings.get());
        m_settings->setLocaleName(QStringLiteral("en"));
    }
    // The window must exist before the switch so that it takes part in the retranslation order
    // checked below.
    RetranslationRecordingWindow window(&m_app->steps);
    m_app->installTranslator(QStringLiteral("lumograph"), makeFolder({"en", "de"}));
    OrbTranslator *translator = m_app->translator();
    QCOMPARE(translator->currentLanguage(), QStringLiteral("en"));

    // The settings page changes the setting; the language follows.
    m_settings->setLocaleName(QStringLiteral("de_DE"));
    QCOMPARE(translator->currentLanguage(), QStringLiteral("de_DE"));
    QCOMPARE(m_app->retranslations, 1);
    // Top-level windows go first, then the hub, and the application last.
    QCOMPARE(m_app->steps, (QStringList{"window", "hub", "application"}));

    // A switch made elsewhere is remembered in the settings.
    QSignalSpy localeSpy(m_settings.get(), &OrbSettings::localeNameChanged);
    // A switch made directly on the translator is written back to the settings, and that emits
    // localeNameChanged exactly once.
    QVERIFY(translator->translate(QStringLiteral("en")));
    QCOMPARE(m_settings->localeName(), QStringLiteral("en"));
    QCOMPARE(localeSpy.count(), 1);
    QCOMPARE(m_app->retranslations, 2);
    QCOMPARE(QCoreApplication::translate("Application", "Loading%1"), QStringLiteral("Loading%1"));
}

LUMOGRAPH_TEST_MAIN_APP(TestInstallTranslator, RetranslationCountingApplication)
#include "tst_installtranslator.moc"
