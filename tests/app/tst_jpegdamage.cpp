#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>
#include <vector>

#include "core/jpegdamage.h"
#include "support/jpegvariants.h"
#include "support/testenvironment.h"

namespace {

// The handlers installed before and while the checks run: count what reaches them.
std::atomic<int> loggedMessages{0};

void countMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++loggedMessages;
}

void countMessagesToo(QtMsgType, const QMessageLogContext &, const QString &)
{
    ++loggedMessages;
}

QByteArray fixture(const QString &name)
{
    QFile file(TestEnvironment::dataPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray progressive()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(QImage(TestEnvironment::dataPath(QStringLiteral("sample.png"))));
    return bytes;
}

// The JPEG with the bytes put in right before the nth marker of that code.
QByteArray insertedBefore(QByteArray jpeg, const char *marker, int nth, const QByteArray &bytes)
{
    int at = -1;
    for (int found = 0; found < nth; ++found)
        at = jpeg.indexOf(QByteArray(marker, 2), at + 1);
    return at < 0 ? QByteArray() : jpeg.insert(at, bytes);
}

// The JPEG's headers up to its frame header, then a frame header naming that many components,
// cut after the first three of them.
QByteArray cutInFrameOf(const QByteArray &jpeg, int components)
{
    QByteArray bytes = jpeg.left(jpeg.indexOf(QByteArray("\xff\xc0", 2)));
    const int length = 8 + 3 * components;
    bytes += QByteArray("\xff\xc0") + char(length >> 8) + char(length & 0xff);
    bytes += QByteArray("\x08\x01\xab\x02\x80", 5) + char(components);
    for (int component = 1; component <= 3; ++component)
        bytes += char(component) + QByteArray("\x11\x00", 2);
    return bytes;
}

} // namespace

class TestJpegDamage : public QObject
{
    Q_OBJECT

private slots:
    void tellsMissingOrWrongData_data();
    void tellsMissingOrWrongData();
    void answersAloneWhateverTheLogDoes_data();
    void answersAloneWhateverTheLogDoes();
};

void TestJpegDamage::tellsMissingOrWrongData_data()
{
    QTest::addColumn<QByteArray>("data");
    // The start of the report; empty for whole data.
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("gaveUp");

    const QByteArray sample = fixture(QStringLiteral("sample.jpg"));
    const QByteArray zeros(8, '\0');
    QTest::newRow("whole") << sample << QString() << false;
    QTest::newRow("zero padding before the end")
            << fixture(QStringLiteral("zero-padded-end.jpg")) << QString() << false;
    QTest::newRow("cut short") << fixture(QStringLiteral("truncated.jpg"))
                               << QStringLiteral("Premature end of JPEG file") << false;
    // The scrambled data throws the decoder off: it ends the picture with coded data left over.
    QTest::newRow("corrupt coded data")
            << fixture(QStringLiteral("corrupt-data.jpg"))
            << QStringLiteral("Corrupt JPEG data: 52 extraneous bytes before marker 0xd9") << false;
    QTest::newRow("stray bytes between the headers")
            << insertedBefore(sample, "\xff\xdb", 1, "stray") << QString() << false;
    // The major version of the JFIF segment, which the decoder does not know.
    QTest::newRow("unknown JFIF revision")
            << QByteArray(sample).replace(11, 1, "\x02") << QString() << false;
    const QByteArray scans = progressive();
    QTest::newRow("progressive") << scans << QString() << false;
    QTest::newRow("progressive, zero padding between scans")
            << insertedBefore(scans, "\xff\xda", 3, zeros) << QString() << false;
    QTest::newRow("progressive, cut short")
            << fixture(QStringLiteral("truncated-progressive.jpg"))
            << QStringLiteral("Premature end of JPEG file") << false;
    // Stray bytes before a scan are damage, but the error the decoder then stops at says more.
    QTest::newRow("a scan the decoder gives up on")
            << fixture(QStringLiteral("unreadable-scan.jpg"))
            << QStringLiteral("Huffman table 0x0e was not defined") << true;

    // The end marker alone holds no pixel; scans or coded data missing before it are damage.
    using JpegVariants::Coding;
    const QImage picture(TestEnvironment::dataPath(QStringLiteral("sample.png")));
    const QByteArray perComponent = JpegVariants::written(picture, Coding::ScanPerComponent);
    const QByteArray restarts = JpegVariants::written(picture, Coding::Interleaved, 1);
    const QByteArray arithmetic = JpegVariants::written(picture, Coding::Arithmetic);
    QVERIFY(!perComponent.isEmpty() && !restarts.isEmpty() && !arithmetic.isEmpty());
    const auto cut = [](const QByteArray &jpeg, int bytes) {
        return jpeg.left(jpeg.size() - bytes);
    };
    const QString endedEarly = QStringLiteral("Premature end of JPEG file");
    QTest::newRow("no end marker") << cut(sample, 2) << QString() << false;
    QTest::newRow("half an end marker") << cut(sample, 1) << QString() << false;
    QTest::newRow("no end marker, progressive") << cut(scans, 2) << QString() << false;
    QTest::newRow("no end marker, a scan per component")
            << cut(perComponent, 2) << QString() << false;
    QTest::newRow("no end marker, restart markers") << cut(restarts, 2) << QString() << false;
    QTest::newRow("no end marker, nor the last byte of coded data")
            << cut(sample, 3) << endedEarly << false;
    QTest::newRow("progressive, cut between scans")
            << JpegVariants::cutBeforeScan(scans, scans.count("\xff\xda")) << endedEarly << false;
    QTest::newRow("a scan per component, cut between scans")
            << JpegVariants::cutBeforeScan(perComponent, 3) << endedEarly << false;
    QTest::newRow("arithmetic coding") << arithmetic << QString() << false;
    // Its decoder reads on past the end without a word.
    QTest::newRow("arithmetic coding, cut short")
            << cut(arithmetic, arithmetic.size() / 3) << endedEarly << false;

    // The decoder counts the bytes left over before a restart marker it meets in the coded data
    // on into the next interval; only the zeros among them are padding.
    QTest::newRow("restart markers") << restarts << QString() << false;
    for (const int count : {1, 2, 3, 8}) {
        QTest::addRow("zero padding before restart markers, %d of them", count)
                << JpegVariants::beforeRestarts(restarts, QByteArray(count, '\0')) << QString()
                << false;
    }
    QByteArray otherBytesOnce = JpegVariants::beforeRestarts(restarts, QByteArray(2, '\0'));
    const int fourthRestart = otherBytesOnce.indexOf(QByteArray("\0\0\xff\xd3", 4));
    QVERIFY(fourthRestart > 0);
    otherBytesOnce.replace(fourthRestart, 2, "\x55\x55");
    QTest::newRow("zero padding before restart markers, other bytes before one")
            << otherBytesOnce << QStringLiteral("Corrupt JPEG data") << false;
    QTest::newRow("other bytes before restart markers")
            << JpegVariants::beforeRestarts(restarts, QByteArray(9, '\x55'))
            << QStringLiteral("Corrupt JPEG data") << false;

    // The decoder checks the count of components only when the first scan starts.
    QTest::newRow("a frame header naming too many components, cut short")
            << cutInFrameOf(sample, 200) << QStringLiteral("Invalid JPEG file structure") << true;

    QTest::newRow("no JPEG") << fixture(QStringLiteral("sample.png")) << QString() << false;
    QTest::newRow("empty") << QByteArray() << QString() << false;
}

void TestJpegDamage::tellsMissingOrWrongData()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, report);
    QFETCH(bool, gaveUp);

    bool decoderGaveUp = !gaveUp;
    const QString told = JpegDamage::report(data, &decoderGaveUp);

    QVERIFY2(report.isEmpty() ? told.isEmpty() : told.startsWith(report), qPrintable(told));
    QCOMPARE(decoderGaveUp, gaveUp);
}

void TestJpegDamage::answersAloneWhateverTheLogDoes_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<QString>("logRules");

    QTest::newRow("one thread") << 1 << QString();
    // As the viewer's loads run on the loader's pool.
    QTest::newRow("eight threads at once") << 8 << QString();
    QTest::newRow("eight threads, warnings off in the log")
            << 8 << QStringLiteral("default.warning=false");
}

void TestJpegDamage::answersAloneWhateverTheLogDoes()
{
    QFETCH(int, threads);
    QFETCH(QString, logRules);

    struct Case
    {
        QByteArray file;
        bool damaged;
    };
    const QVector<Case> cases = {{fixture(QStringLiteral("truncated.jpg")), true},
                                 {fixture(QStringLiteral("corrupt-data.jpg")), true},
                                 {fixture(QStringLiteral("zero-padded-end.jpg")), false},
                                 {fixture(QStringLiteral("sample.jpg")), false}};
    for (const Case &c : cases)
        QVERIFY(!c.file.isEmpty());
    constexpr int rounds = 30;

    QLoggingCategory::setFilterRules(logRules);
    loggedMessages = 0;
    const QtMessageHandler before = qInstallMessageHandler(&countMessages);
    std::atomic<int> wrong{0};
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(QThread::create([&, t] {
            for (int round = 0; round < rounds; ++round) {
                const Case &c = cases.at((round + t) % cases.size());
                wrong += JpegDamage::report(c.file).isEmpty() == c.damaged ? 1 : 0;
            }
        }));
    }
    for (const auto &worker : workers)
        worker->start();
    // A handler installed while the checks run stays.
    const QtMessageHandler during = qInstallMessageHandler(&countMessagesToo);
    for (const auto &worker : workers)
        QVERIFY(worker->wait(60000));
    const QtMessageHandler after = qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules(QString());

    QCOMPARE(wrong.load(), 0);
    QVERIFY(during == &countMessages);
    QVERIFY(after == &countMessagesToo);
    // The check writes nothing to the log.
    QCOMPARE(loggedMessages.load(), 0);
}

LUMOGRAPH_TEST_MAIN(TestJpegDamage)
#include "tst_jpegdamage.moc"
