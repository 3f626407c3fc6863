/*
 * Tests Resolution, a width and height pair. It checks the order of its presets, its text form
 * "WxH px", which sizes count as presets, and that it stays intact in a QVariant under its type
 * name.
 */
#include "core/resolution.h"

#include "support/testenvironment.h"

class TestResolution : public QObject
{
    Q_OBJECT

private slots:
    void presetsInOrder();
    void toStringAndPreset_data();
    void toStringAndPreset();
    void travelsInVariant();
};

void TestResolution::presetsInOrder()
{
    const QList<Resolution> presets = Resolution::presets();
    QStringList texts;
    for (const Resolution &preset : presets)
        texts.append(preset.toString());
    // The presets are landscape sizes in a fixed order, largest width first and then, for equal
    // widths, largest height first.
    QCOMPARE(texts, QStringList({"3840x2160 px", "2880x1800 px", "2560x1600 px", "2560x1440 px",
                                 "1920x1080 px", "1440x1024 px", "1440x900 px", "1366x768 px",
                                 "1280x800 px", "1024x768 px"}));
}

void TestResolution::toStringAndPreset_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("preset");

    QTest::newRow("landscape preset") << QSize(1920, 1080) << "1920x1080 px" << true;
    // The same numbers in the other orientation are not a preset, so the match takes width and
    // height in order.
    QTest::newRow("portrait is no preset") << QSize(1080, 1920) << "1080x1920 px" << false;
    QTest::newRow("second 1440 width") << QSize(1440, 900) << "1440x900 px" << true;
    QTest::newRow("near miss") << QSize(1440, 901) << "1440x901 px" << false;
    QTest::newRow("zero") << QSize(0, 0) << "0x0 px" << false;
    // Even zero and negative sizes are formatted, with no checks, keeping their minus signs.
    QTest::newRow("negative") << QSize(-5, -7) << "-5x-7 px" << false;
}

void TestResolution::toStringAndPreset()
{
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(bool, preset);

    const Resolution resolution(size);
    QCOMPARE(resolution.width(), size.width());
    QCOMPARE(resolution.height(), size.height());
    QCOMPARE(resolution.toSize(), size);
    QCOMPARE(resolution.toString(), text);
    QCOMPARE(resolution.isPreset(), preset);
}

void TestResolution::travelsInVariant()
{
    const QVariant value = QVariant::fromValue(Resolution(1366, 768));
    QCOMPARE(QMetaType::typeName(value.userType()), "Resolution");
    QCOMPARE(value.value<Resolution>(), Resolution(1366, 768));
    // Equality is sensitive to orientation: 1366x768 and 768x1366 differ.
    QVERIFY(value.value<Resolution>() != Resolution(768, 1366));
}

LUMOGRAPH_TEST_MAIN(TestResolution)
#include "tst_resolution.moc"
