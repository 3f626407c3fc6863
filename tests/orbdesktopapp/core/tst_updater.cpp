/*
 * Drives Updater against a loopback HTTP server and checks both what it sends and how it reacts to
 * replies. Each test builds a fresh updater through makeUpdater, pointed at /check.php on the
 * server with product id "16". It then calls check with a timeout in milliseconds and waits for
 * finished. The server's queued and default replies decide each outcome, and init resets the
 * server so no reply or recorded request carries over. The running version is fixed at 1.5.0 once,
 * and a reply is announced only when it is above that.
 */
#include "support/loopbackhttpserver.h"
#include "support/testenvironment.h"

#include <QCryptographicHash>
#include <QUrlQuery>
#include <memory>

#include "metrics/requesthash.h"
#include "updater/updater.h"

namespace {
const QString kMachineId = QStringLiteral("fedcba9876543210fedcba9876543210");
const QString kFeaturesUrl = QStringLiteral("https://example.com/changelog.html");
const QString kDownloadUrl = QStringLiteral("https://example.com/download.html");
} // namespace

class TestUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Both the "ver" query item and every comparison in reply rely on this version.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.5.0"));
        QVERIFY(m_server.start());
    }

    void init() { m_server.reset(); }

    void requestCarriesVersionAndHashes()
    {
        auto updater = makeUpdater();
        QSignalSpy finished(updater.get(), &Updater::finished);
        updater->check(5000);
        QTRY_COMPARE(finished.count(), 1);

        QCOMPARE(m_server.requests().size(), 1);
        const QUrl url = QUrl::fromEncoded(m_server.requests().first().target);
        QCOMPARE(url.path(), QStringLiteral("/check.php"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("ver")), QStringLiteral("1.5.0"));
        QCOMPARE(query.queryItemValue(QStringLiteral("pid")), QStringLiteral("16"));
        const QString mh = query.queryItemValue(QStringLiteral("mh"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(mh).hasMatch());
        // mh is orbRequestHash of the machine id, and h chains on it as orbRequestHash("16" + mh),
        // so h depends on both the product id and the machine hash.
        QCOMPARE(mh, orbRequestHash(kMachineId));
        QCOMPARE(query.queryItemValue(QStringLiteral("h")),
                 orbRequestHash(QStringLiteral("16") + mh));
        // The machine id itself never leaves, not even as a plain digest.
        const QByteArray plain =
                QCryptographicHash::hash(kMachineId.toUtf8(), QCryptographicHash::Md5).toHex();
        QVERIFY(!m_server.requests().first().target.contains(plain));
        QVERIFY(!m_server.requests().first().target.contains(kMachineId.toLatin1()));
    }

    void reply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("announced"); // null: no new version
        QTest::addColumn<QStringList>("warnings");
        const QString error = QStringLiteral("^Update checker reply error:");
        // Traced against 1.5.0: "1.5.1" is announced, while "1.5.0" and "1.4.9" are not. "1.10" is
        // announced because parts compare as numbers, 10 above 5, where a plain string compare
        // would rank it below.
        QTest::newRow("newer") << 200 << QByteArray("1.5.1") << "1.5.1" << QStringList();
        QTest::newRow("same") << 200 << QByteArray("1.5.0") << QString() << QStringList();
        QTest::newRow("older") << 200 << QByteArray("1.4.9") << QString() << QStringList();
        // The body is announced exactly as received, trailing line feed included.
        QTest::newRow("line feed kept") << 200 << QByteArray("1.5.1\n") << "1.5.1\n"
                                        << QStringList();
        QTest::newRow("numeric order") << 200 << QByteArray("1.10") << "1.10" << QStringList();
        QTest::newRow("empty") << 200 << QByteArray() << QString() << QStringList();
        QTest::newRow("not a version")
                << 200 << QByteArray("<html>maintenance</html>") << QString() << QStringList();
        // A 500 status counts as a reply error even with a newer version in its body, so nothing
        // is announced.
        QTest::newRow("server error")
                << 500 << QByteArray("9.9.9") << QString() << QStringList{error};
        // An 8 MiB body is refused: a "too large" warning and a reply error warning are both
        // expected, and there is no announcement.
        QTest::newRow("huge") << 200 << QByteArray(8 * 1024 * 1024, '9') << QString()
                              << QStringList{QStringLiteral("too large"), error};
    }

    void reply()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, announced);
        QFETCH(QStringList, warnings);
        // Registered before the check, so each listed warning must appear; one that never comes
        // fails the test.
        for (const QString &warning : qAsConst(warnings))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        m_server.setDefaultReply({status, body, 0});

        auto updater = makeUpdater();
        QSignalSpy finished(updater.get(), &Updater::finished);
        QSignalSpy newVersion(updater.get(), &Updater::newVersionAvalible);
        updater->check(5000);
        QTRY_COMPARE(finished.count(), 1);
        if (announced.isNull()) {
            QCOMPARE(newVersion.count(), 0);
        } else {
            QCOMPARE(newVersion.count(), 1);
            // The signal carries the version text followed by the features and download addresses
            // given to the constructor.
            QCOMPARE(newVersion.first(), QVariantList({announced, kFeaturesUrl, kDownloadUrl}));
        }
    }

    void silentServerTimesOut()
    {
        m_server.setDefaultReply({200, "9.9.9", LoopbackHttpServer::Reply::NeverReply});
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Update checker reply error:")));
        auto updater = makeUpdater();
        QSignalSpy finished(updater.get(), &Updater::finished);
        QSignalSpy newVersion(updater.get(), &Updater::newVersionAvalible);
        QElapsedTimer clock;
        clock.start();
        updater->check(200);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 3000);
        // The check must not end well before its 200 ms timeout; the 10 ms margin tolerates a
        // timeout that fires slightly early.
        QVERIFY(clock.elapsed() >= 190);
        // A further 300 ms shows that finished fires once, with no late second emission after the
        // timeout.
        QTest::qWait(300);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(newVersion.count(), 0);
    }

    void secondCheckAbortsFirst()
    {
        // The first request gets a queued reply that never comes; every later one gets the default
        // 1.5.1.
        m_server.enqueueReply({200, "9.9.9", LoopbackHttpServer::Reply::NeverReply});
        m_server.setDefaultReply({200, "1.5.1", 0});
        auto updater = makeUpdater();
        QSignalSpy finished(updater.get(), &Updater::finished);
        QSignalSpy newVersion(updater.get(), &Updater::newVersionAvalible);
        updater->check(5000);
        QTRY_COMPARE(m_server.requests().size(), 1);

        QTest::ignoreMessage(QtInfoMsg, "Update check is running yet, force stop previous request");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Update checker reply error:")));
        updater->check(5000);
        // Both checks emit finished, the aborted one as well as the one answered with 1.5.1, but
        // only the second announces a version.
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(m_server.requests().size(), 2);
        QCOMPARE(newVersion.count(), 1);
        QCOMPARE(newVersion.first().first().toString(), QStringLiteral("1.5.1"));
    }

    void destroyedWhileChecking()
    {
        m_server.setDefaultReply({200, "9.9.9", LoopbackHttpServer::Reply::NeverReply});
        auto updater = makeUpdater();
        QSignalSpy finished(updater.get(), &Updater::finished);
        updater->check(100);
        QTRY_COMPARE(m_server.requests().size(), 1);
        // Deletes the updater while its request is unanswered and its 100 ms timeout is still
        // pending.
        updater.reset();
        QTest::qWait(300); // past the timeout: nothing fires on the deleted updater
        QCOMPARE(finished.count(), 0);
    }

private:
    // Returned in a unique_ptr so a test can delete the updater mid-check, and so each test starts
    // without leftover state.
    std::unique_ptr<Updater> makeUpdater() const
    {
        return std::make_unique<Updater>(kMachineId, QStringLiteral("16"),
                                         m_server.address(QStringLiteral("/check.php")),
                                         kFeaturesUrl, kDownloadUrl);
    }

    // Shared by all tests: started once in initTestCase and reset before each test in init.
    LoopbackHttpServer m_server;
};

LUMOGRAPH_TEST_MAIN(TestUpdater)
#include "tst_updater.moc"
