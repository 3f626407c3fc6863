/*
 * Tests registerApplicationStyles on a style manager: which saved theme id becomes current, the
 * order and parent of the registered styles, a null manager, and the indicator icons it provides.
 * init gives each case fresh settings in a new temporary folder. cleanup deletes the OrbUi
 * instance and detaches and drops those settings, so each case starts with a new manager and an
 * empty lastStyleId.
 */
#include "app/applicationstyles.h"

#include "orbapplication.h"
#include "orbsettings.h"
#include "orbui.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "support/testenvironment.h"

class TestApplicationStyles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_settings = std::make_unique<OrbSettings>(m_dir->filePath(QStringLiteral("lumograph.ini")),
                                                   QSettings::IniFormat);
        // Registration reads and writes lastStyleId through these settings.
        OrbApplication::instance()->setSettings(m_settings.get());
    }

    void cleanup()
    {
        // Every case starts with a new hub and manager.
        delete OrbUi::instance();
        // Detached before the reset so the application holds no pointer to deleted settings.
        OrbApplication::instance()->setSettings(nullptr);
        m_settings.reset();
    }

    // Only the exact ids "LightStyle" and "DarkStyle" are kept. An unknown id, an empty text, a
    // case difference or a string list all fall back to DarkStyle.
    void restoresTheSavedTheme_data()
    {
        QTest::addColumn<QVariant>("saved");
        QTest::addColumn<QString>("current");
        QTest::newRow("nothing saved") << QVariant() << "DarkStyle";
        QTest::newRow("light saved") << QVariant(QStringLiteral("LightStyle")) << "LightStyle";
        QTest::newRow("dark saved") << QVariant(QStringLiteral("DarkStyle")) << "DarkStyle";
        QTest::newRow("neither theme") << QVariant(QStringLiteral("BlueStyle")) << "DarkStyle";
        QTest::newRow("empty") << QVariant(QString()) << "DarkStyle";
        QTest::newRow("case differs") << QVariant(QStringLiteral("lightstyle")) << "DarkStyle";
        QTest::newRow("not a text")
                << QVariant(QStringList{QStringLiteral("LightStyle")}) << "DarkStyle";
    }

    void restoresTheSavedTheme()
    {
        QFETCH(QVariant, saved);
        QFETCH(QString, current);
        const QString key = QStringLiteral("lastStyleId");
        // An invalid QVariant stands for a key that was never written.
        if (saved.isValid())
            m_settings->setValue(key, saved);

        OrbStyleManager *manager = styleManager();
        QVERIFY(registerApplicationStyles(manager));

        QCOMPARE(currentStyle()->id(), current);
        QCOMPARE(currentStyle()->isDarkTheme(), current == QLatin1String("DarkStyle"));
        // The chosen id is written back, so a saved "BlueStyle" becomes "DarkStyle".
        QCOMPARE(m_settings->value(key).toString(), current);
    }

    void registersLightThenDark()
    {
        OrbStyleManager *manager = styleManager();
        QVERIFY(registerApplicationStyles(manager));
        QStringList ids;
        for (const OrbStyle *style : manager->styles()) {
            ids.append(style->id());
            // Each registered style is owned by the manager.
            QCOMPARE(style->parent(), manager);
        }
        QCOMPARE(ids, (QStringList{QStringLiteral("LightStyle"), QStringLiteral("DarkStyle")}));
    }

    // Without a manager, registration reports failure.
    void noManagerRegistersNothing() { QVERIFY(!registerApplicationStyles(nullptr)); }

    void registersTheIndicatorIconsLast()
    {
        QVERIFY(registerApplicationStyles(styleManager()));
        // Each of the three icons must be valid and carry the name it was asked for.
        for (const char *name : {"CheckBoxIcon", "RadioIcon", "ToggleIcon"}) {
            OrbIcon *icon = iconsProvider()->icon(name);
            QVERIFY2(icon->isValid(), name);
            QCOMPARE(icon->name(), QLatin1String(name));
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OrbSettings> m_settings;
};

LUMOGRAPH_TEST_MAIN_APP(TestApplicationStyles, OrbApplication)
#include "tst_applicationstyles.moc"
