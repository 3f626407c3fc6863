/*
 * Tests how a Properties map is written to and read from a QDataStream, both alone and inside a
 * QVariant. The helpers build streams by hand, so each case can feed exact bytes: nulls,
 * duplicates, cuts and unknown types. registerMetaTypes() must run first, in initTestCase, because
 * reading a variant resolves its user types by name. The tests check that reading replaces what
 * the map held, that it keeps the pairs read before a bad one, that enum values keep their own
 * types, and that the name keys two reads produce share the same data.
 */
#include "core/properties.h"

#include <QDataStream>
#include <functional>

#include "app/metatypes.h"
#include "core/enums.h"
#include "core/hotkey.h"
#include "library/imageanimation.h"
#include "support/testenvironment.h"

namespace {
// Runs the callback on a write-only stream over a new array, using the default stream version, and
// returns the bytes it wrote.
QByteArray streamed(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    write(stream);
    return bytes;
}

// A (name, value) pair in the stream form, written by hand.
void writePair(QDataStream &stream, const QByteArray &name, const QVariant &value)
{
    // The length passed counts the closing zero, so the four-byte name "Size" is written with
    // length 5, the form the stream test expects.
    stream.writeBytes(name.constData(), uint(name.size() + 1));
    stream << value;
}

// Copies into a QVariantMap so that QCOMPARE can compare two maps and print them on failure.
QVariantMap toMap(const Properties &properties)
{
    QVariantMap map;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

Properties readProperties(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    Properties properties;
    stream >> properties;
    return properties;
}
} // namespace

class TestProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typesAreRegistered();
    void streamForm();
    void roundTrip_data();
    void roundTrip();
    void reading_data();
    void reading();
    void survivesTruncation();
    void namesAreInterned();

private:
    Properties sample() const;
};

void TestProperties::initTestCase()
{
    registerMetaTypes();
}

Properties TestProperties::sample() const
{
    return {{QLatin1String("Opacity"), 80},
            {QLatin1String("TextLetterSpacing"), 1.5},
            {QLatin1String("TextFontFamily"), QStringLiteral("Roboto")},
            {QLatin1String("FillColor"), QColor(10, 20, 30, 40)},
            {QLatin1String("TextFontItalic"), true},
            {QLatin1String("ShapeType"), QVariant::fromValue(Enums::ShapeType::StarShape)},
            {QLatin1String("TextAlign"), QVariant::fromValue(Enums::TextAlign::Center)},
            {QLatin1String("DrawingType"), QVariant::fromValue(Enums::DrawingType::TextDrawing)},
            {QLatin1String("ArrowSize"), QVariant::fromValue(Enums::ArrowType::Big)}};
}

void TestProperties::typesAreRegistered()
{
    // Reads the id before calling registerMetaTypes() again, so the comparison shows a second
    // registration keeps the same id.
    const int properties = qMetaTypeId<Properties>();
    registerMetaTypes();
    QCOMPARE(qMetaTypeId<Properties>(), properties);
    QCOMPARE(QMetaType::type("Properties"), properties);
    QCOMPARE(QMetaType::type("Hotkeys"), qMetaTypeId<Hotkeys>());
    QCOMPARE(QMetaType::type("ImageAnimation"), qMetaTypeId<ImageAnimation>());
    QCOMPARE(QMetaType::type("Enums::TextAlign"), qMetaTypeId<Enums::TextAlign>());

    // Enumerations travel as their signed 32-bit value.
    const QByteArray align =
            streamed([](QDataStream &s) { s << QVariant::fromValue(Enums::TextAlign::Center); });
    // The stream names the user type, which is how the loader finds the type again when it reads.
    QVERIFY(align.contains("Enums::TextAlign"));
    QVERIFY(align.endsWith(QByteArray::fromHex("00000004")));
}

void TestProperties::streamForm()
{
    const Properties properties{{QLatin1String("Size"), 25}};
    const QByteArray bytes = streamed([&](QDataStream &s) { s << properties; });
    // Length with the closing zero, the name, then the variant: type 2 (int), not null, 25.
    QCOMPARE(bytes.toHex(), QByteArray("00000005"
                                       "53697a6500"
                                       "00000002"
                                       "00"
                                       "00000019"));

    // A null name must still write a length field, and that field is zero.
    const Properties nullName{{QLatin1String(nullptr), 1}};
    QVERIFY(streamed([&](QDataStream &s) { s << nullName; }).startsWith(QByteArray(4, '\0')));
}

void TestProperties::roundTrip_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("current stream") << int(QDataStream::Qt_DefaultCompiledVersion);
    // The same data must also survive the older stream version that the row name ties to the
    // settings file.
    QTest::newRow("settings file stream") << int(QDataStream::Qt_4_0);
}

void TestProperties::roundTrip()
{
    QFETCH(int, version);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(version);
        out << QVariant::fromValue(sample());
    }
    QDataStream in(bytes);
    in.setVersion(version);
    QVariant value;
    in >> value;
    // Checks the type id first, so a variant that came back as another type fails here and not
    // later in value<>().
    QCOMPARE(value.userType(), qMetaTypeId<Properties>());
    const Properties read = value.value<Properties>();
    QCOMPARE(toMap(read), toMap(sample()));
    // An enum must come back as its own type, not as a plain int.
    QCOMPARE(read.value(QLatin1String("ShapeType")).userType(), qMetaTypeId<Enums::ShapeType>());
    QCOMPARE(qvariant_cast<Enums::TextAlign>(read.value(QLatin1String("TextAlign"))),
             Enums::TextAlign::Center);
    // Ok shows that the reader took every byte it expected and did not stop early.
    QCOMPARE(in.status(), QDataStream::Ok);
}

void TestProperties::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariantMap>("expected");

    const QVariantMap size{{"Size", 25}};
    const QByteArray sizePair = streamed([](QDataStream &s) { writePair(s, "Size", 25); });

    QTest::newRow("empty") << QByteArray() << QVariantMap();
    QTest::newRow("one pair") << sizePair << size;
    QTest::newRow("null name skipped")
            << streamed([](QDataStream &s) { s << quint32(0) << QVariant(7); }) + sizePair << size;
    QTest::newRow("invalid value skipped")
            << streamed([](QDataStream &s) { writePair(s, "Opacity", QVariant()); }) + sizePair
            << size;
    QTest::newRow("later value wins")
            << streamed([](QDataStream &s) { writePair(s, "Size", 1); }) + sizePair << size;
    QTest::newRow("name up to the first zero") << streamed([](QDataStream &s) {
        // The 10 bytes are "Size", a zero, "junk" and the literal's own closing zero, and the name
        // ends at the first zero.
        s.writeBytes("Size\0junk", 10);
        s << QVariant(25);
    }) << size;
    QTest::newRow("cut in a name")
            << sizePair + streamed([](QDataStream &s) { s << quint32(8); }) + "Opa" << size;
    QTest::newRow("cut in a value")
            << sizePair + streamed([](QDataStream &s) { writePair(s, "Opacity", 80); }).chopped(2)
            << size;
    QTest::newRow("unknown type ends reading")
            << sizePair + streamed([](QDataStream &s) {
                   s.writeBytes("Shadow", 7);
                   // The Opacity pair written after the bad one is missing from the result, which
                   // shows that reading stops at the unknown type and does not skip it.
                   s << quint32(QMetaType::User) << qint8(0) << QByteArray("NoSuchType");
                   writePair(s, "Opacity", 80);
               })
            << size;
    QTest::newRow("huge list count")
            << sizePair + streamed([](QDataStream &s) {
                   s.writeBytes("Points", 7);
                   // The count claims far more elements than the stream holds, and reading must
                   // end with the earlier Size pair intact.
                   s << quint32(QMetaType::QVariantList) << qint8(0) << quint32(0x7ffffff0);
               })
            << size;
    QTest::newRow("unknown names kept")
            << streamed([](QDataStream &s) { writePair(s, "NotAProperty", 3); })
            << QVariantMap{{"NotAProperty", 3}};
}

void TestProperties::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QVariantMap, expected);

    if (bytes.contains("NoSuchType"))
        QTest::ignoreMessage(QtWarningMsg,
                             "QVariant::load: unknown user type with name NoSuchType.");
    // The entry that is there before reading is missing from every expected map, even the one for
    // empty input, so reading replaces the old contents.
    Properties properties{{QLatin1String("Stale"), 1}};
    QDataStream stream(bytes);
    stream >> properties;
    QCOMPARE(toMap(properties), expected);
}

void TestProperties::survivesTruncation()
{
    // The sample has 9 pairs. Each cut keeps at most the pairs that lie fully before it.
    const QByteArray valid = streamed([&](QDataStream &s) { s << sample(); });
    const QVariantMap all = toMap(sample());
    // Cuts inside a name make the rest of the stream unreadable; quiet the loader's warnings.
    const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    int kept = 0;
    // The cut stays below the full size, so the last pair is never complete, and at most 8 of the
    // 9 pairs are read.
    for (int cut = 0; cut < valid.size(); ++cut) {
        const QVariantMap read = toMap(readProperties(valid.left(cut)));
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            QCOMPARE(it.value(), all.value(it.key()));
        // A longer prefix must never read fewer pairs than a shorter one.
        QVERIFY(read.size() >= kept);
        kept = read.size();
    }
    qInstallMessageHandler(previous);
    QCOMPARE(kept, all.size() - 1);
}

void TestProperties::namesAreInterned()
{
    const QByteArray bytes = streamed([&](QDataStream &s) { s << sample(); });
    const Properties first = readProperties(bytes);
    const Properties second = readProperties(bytes);
    QCOMPARE(first.size(), sample().size());
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        const auto again = second.find(it.key());
        QVERIFY(again != second.cend());
        // Compares the key data pointers, not the text, so both reads must give one shared copy of
        // each name.
        QCOMPARE(again.key().data(), it.key().data());
    }
}

LUMOGRAPH_TEST_MAIN(TestProperties)
#include "tst_properties.moc"
