#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <memory>
#include <vector>

#include "core/decodedamagewatch.h"
#include "support/testenvironment.h"

namespace {

// The handler installed before any watch: counts the decoders' damage reports that reach it.
std::atomic<int> loggedReports{0};

void countReports(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("Premature end of JPEG")) ||
                                 message.startsWith(QLatin1String("Corrupt JPEG data"))))
        ++loggedReports;
}

QByteArray fixture(const QString &name)
{
    QFile file(TestEnvironment::dataPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDecodeDamageWatch : public QObject
{
    Q_OBJECT

private slots:
    void eachThreadHearsItsOwnDecoder_data();
    void eachThreadHearsItsOwnDecoder();
};

void TestDecodeDamageWatch::eachThreadHearsItsOwnDecoder_data()
{
    QTest::addColumn<int>("threads");

    QTest::newRow("one thread") << 1;
    // As the viewer's loads run on the loader's pool, watches begin and end on every thread
    // while the others decode.
    QTest::newRow("eight threads at once") << 8;
}

void TestDecodeDamageWatch::eachThreadHearsItsOwnDecoder()
{
    QFETCH(int, threads);

    struct Case
    {
        QByteArray file;
        bool damaged;
    };
    const QVector<Case> cases = {{fixture(QStringLiteral("truncated.jpg")), true},
                                 {fixture(QStringLiteral("corrupt-data.jpg")), true},
                                 {fixture(QStringLiteral("sample.jpg")), false}};
    for (const Case &c : cases)
        QVERIFY(!c.file.isEmpty());
    constexpr int rounds = 30;

    loggedReports = 0;
    const QtMessageHandler before = qInstallMessageHandler(&countReports);
    std::atomic<int> wrong{0};
    std::atomic<int> damaged{0};
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(QThread::create([&, t] {
            for (int round = 0; round < rounds; ++round) {
                const Case &c = cases.at((round + t) % cases.size());
                QBuffer buffer;
                buffer.setData(c.file);
                buffer.open(QIODevice::ReadOnly);
                QImageReader reader(&buffer, "jpeg");
                const DecodeDamageWatch watch;
                const bool read = !reader.read().isNull();
                // A whole file's watch hears nothing of the damaged ones decoded beside it.
                wrong += read && watch.report().isEmpty() != c.damaged ? 0 : 1;
                damaged += c.damaged ? 1 : 0;
            }
        }));
    }
    for (const auto &worker : workers)
        worker->start();
    for (const auto &worker : workers)
        QVERIFY(worker->wait(60000));
    const QtMessageHandler after = qInstallMessageHandler(before);

    QCOMPARE(wrong.load(), 0);
    // The handlers are as they were, and the log got every report.
    QVERIFY(after == &countReports);
    QCOMPARE(loggedReports.load(), damaged.load());
}

LUMOGRAPH_TEST_MAIN(TestDecodeDamageWatch)
#include "tst_decodedamagewatch.moc"
