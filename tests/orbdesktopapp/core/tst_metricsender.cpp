/*
 * Tests MetricSender against a loopback HTTP server. Qt log messages that start with "#" and
 * events added by code become GET requests with a fixed pid, ver and dev prefix and numbered m1,
 * m2… query items, and those messages are kept out of the log. recordLogged is installed before
 * MetricSender's handler, so it sits behind it and records only what MetricSender passes on. The
 * tests cover encoding, dropping events while disabled, batching under a 1024-character address,
 * resending after failures, events from several threads, and refusal of an untrusted TLS
 * certificate. initTestCase must run first: it starts the server, chains the handlers and points
 * the sender at the server.
 */
#include "support/loopbackhttpserver.h"
#include "support/testenvironment.h"

#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslSocket>
#include <QThread>
#include <QUrlQuery>
#include <memory>
#include <vector>

#include "metrics/metricsender.h"
#include "metrics/requesthash.h"

namespace {
// The dev field of every request is orbRequestHash of this id; see requestPrefix.
const QString kMachineId = QStringLiteral("0123456789abcdef0123456789abcdef");

// What reached the handler behind the metrics handler, i.e. the log.
QMutex loggedLock;
// Guarded by loggedLock because worker threads log through recordLogged in eventsFromOtherThreads.
QStringList loggedMessages;
QtMessageHandler testLibHandler = nullptr;

void recordLogged(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker locker(&loggedLock);
        loggedMessages.append(message);
    }
    // Forwards to the handler that was active before, so QTest::ignoreMessage and the normal test
    // output keep working.
    testLibHandler(type, context, message);
}

bool wasLogged(const QString &text)
{
    QMutexLocker locker(&loggedLock);
    for (const QString &message : qAsConst(loggedMessages)) {
        if (message.contains(text))
            return true;
    }
    return false;
}

QByteArray requestPrefix()
{
    // The pid and ver values match the arguments given to MetricSender::init.
    return "/?pid=16&ver=1.5.0&dev=" + orbRequestHash(kMachineId).toLatin1();
}

// The numbered events of a request, m1 first, as sent.
QStringList eventsOf(const QByteArray &target)
{
    // Values are read FullyEncoded so that comparisons see the percent escapes as they were sent.
    const QUrlQuery query(QUrl::fromEncoded(target));
    QStringList events;
    // Stops at the first missing index, so items m1, m2 and m4 would yield only two events.
    for (int i = 1; query.hasQueryItem(QStringLiteral("m%1").arg(i)); ++i)
        events.append(query.queryItemValue(QStringLiteral("m%1").arg(i), QUrl::FullyEncoded));
    return events;
}

QStringList eventsOf(const QList<QByteArray> &targets)
{
    QStringList events;
    for (const QByteArray &target : targets)
        events += eventsOf(target);
    return events;
}
} // namespace

class TestMetricSender : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // This handler must be installed before MetricSender's, which then passes non-event lines
        // on to it.
        testLibHandler = qInstallMessageHandler(recordLogged);
        MetricSender::init(kMachineId, QStringLiteral("16"), QStringLiteral("1.5.0"), true,
                           m_server.address());
        MetricSender::installMessageHandler();
        MetricSender::installMessageHandler(); // a second install must not loop
        QCOMPARE(MetricSender::sendDataKey(), QStringLiteral("SendData"));
    }

    void init()
    {
        // Clears the requests recorded by the server and re-enables sending in case an earlier
        // test left it off.
        m_server.reset();
        MetricSender::setEnabled(true);
        QMutexLocker locker(&loggedLock);
        loggedMessages.clear();
    }

    void messagesBecomeEvents_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("event");
        // A bare name gets the value 1.
        QTest::newRow("no value") << "#upd" << QByteArray("upd:1");
        QTest::newRow("empty value") << "#a:" << QByteArray("a:");
        QTest::newRow("value") << "#uex:2" << QByteArray("uex:2");
        QTest::newRow("extra") << "#frun:en:en_US" << QByteArray("frun:en:en_US");
        // Only the first three colon-separated parts are kept.
        QTest::newRow("fourth part dropped") << "#a:b:c:d" << QByteArray("a:b:c");
        // Non-ASCII text is sent as percent-encoded UTF-8.
        QTest::newRow("value encoded") << "#lang:\u00fc" << QByteArray("lang:%C3%BC");
        QTest::newRow("extra encoded") << "#frun:en:a b" << QByteArray("frun:en:a%20b");
    }

    void messagesBecomeEvents()
    {
        QFETCH(QString, message);
        QFETCH(QByteArray, event);
        qInfo("%s", qPrintable(message));
        qInfo("an ordinary line");
        QTRY_COMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests().first().method, QByteArray("GET"));
        QCOMPARE(m_server.requests().first().target, requestPrefix() + "&m1=" + event);
        // The event message is consumed, while the ordinary line reaches the log.
        QVERIFY(!wasLogged(message));
        QVERIFY(wasLogged(QStringLiteral("an ordinary line")));
    }

    void addedEventsAreEncoded()
    {
        MetricSender::addEvent(QStringLiteral("ev"), QStringLiteral("x y:z"), QString());
        MetricSender::addEvent(QStringLiteral("n"), 42);
        QTRY_COMPARE(m_server.requests().size(), 1);
        // A colon inside a value is escaped as %3A, but separator colons are not. The empty third
        // argument adds no part.
        QCOMPARE(m_server.requests().first().target, requestPrefix() + "&m1=ev:x%20y%3Az&m2=n:42");
    }

    void eventsWhileDisabledAreDropped()
    {
        MetricSender::setEnabled(false);
        QVERIFY(!MetricSender::isEnabled());
        qInfo("#secret:1");
        MetricSender::addEvent(QStringLiteral("hidden"), 1);
        // Gives any send 300 ms to happen before the server is checked as empty.
        QTest::qWait(300);
        QVERIFY(m_server.requests().isEmpty());

        MetricSender::setEnabled(true);
        qInfo("#visible:1");
        QTRY_COMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests().first().target, requestPrefix() + "&m1=visible:1");
        // A message logged while sending is disabled is dropped and still not logged.
        QVERIFY(!wasLogged(QStringLiteral("#secret")));
    }

    void batchesStayBelowAddressLimit()
    {
        constexpr int count = 200;
        QElapsedTimer clock;
        clock.start();
        QStringList expected;
        for (int i = 0; i < count; ++i) {
            MetricSender::addEvent(QStringLiteral("e"), i);
            expected.append(QStringLiteral("e:%1").arg(i));
        }
        QTRY_COMPARE(eventsOf(m_server.targets()).size(), count);
        // Batches follow each other at once rather than at the idle interval.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(eventsOf(m_server.targets()), expected);

        const QList<QByteArray> targets = m_server.targets();
        QVERIFY(targets.size() > 1);
        int sent = 0;
        for (const QByteArray &target : targets) {
            const QString address = m_server.address() + QString::fromLatin1(target);
            QVERIFY2(address.size() < 1024, target.constData());
            QVERIFY(target.startsWith(requestPrefix() + "&m1=e:"));
            sent += eventsOf(target).size();
            // Every batch but the last must be full. Example: if the first batch held 40 events,
            // adding "&m41=e:40" would have to reach 1024 characters.
            if (sent < count) {
                const QString next =
                        QStringLiteral("&m%1=e:%2").arg(eventsOf(target).size() + 1).arg(sent);
                QVERIFY2(address.size() + next.size() >= 1024, "a batch was not filled");
            }
        }
    }

    void failedRequestIsResent_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<int>("firstSent");
        // A refused connection never reaches the server, so only the retry is recorded.
        QTest::newRow("connection refused") << true << 1;
        // The server records the failing request with status 500 and then the resent one.
        QTest::newRow("server error") << false << 2;
    }

    void failedRequestIsResent()
    {
        QFETCH(bool, refuse);
        QFETCH(int, firstSent);
        if (refuse)
            QVERIFY(m_server.setRefusing(true));
        else
            m_server.enqueueReply({500, "oops", 0});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Send analitics "
                                                                             "failed:")));
        qInfo("#first:1");
        QTRY_VERIFY(wasLogged(QStringLiteral("Send analitics failed:")));
        // Refusal is turned off in both rows so the retry can get through.
        QVERIFY(m_server.setRefusing(false));

        // The next event triggers the retry of the kept address; the event goes in a batch after.
        qInfo("#second:2");
        QList<QByteArray> expected;
        for (int i = 0; i < firstSent; ++i)
            expected.append(requestPrefix() + "&m1=first:1");
        expected.append(requestPrefix() + "&m1=second:2");
        QTRY_COMPARE(m_server.targets(), expected);
    }

    void eventsFromOtherThreads()
    {
        constexpr int threadCount = 4;
        constexpr int perThread = 25;
        // A successful batch with nothing left behind puts the next idle tick 5000 ms away.
        qInfo("#warmup:1");
        QTRY_COMPARE(m_server.requests().size(), 1);
        QElapsedTimer clock;
        clock.start();

        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < threadCount; ++t) {
            // Threads interleave freely, but the events of each thread must keep their own order.
            threads.emplace_back(QThread::create([t] {
                for (int i = 0; i < perThread; ++i)
                    qInfo("#t%d:%d", t, i);
            }));
            threads.back()->start();
        }
        for (const auto &thread : threads)
            QVERIFY(thread->wait(5000));

        // Well before the idle tick: the workers' events restart the send timer too.
        QTRY_COMPARE_WITH_TIMEOUT(eventsOf(m_server.targets()).size(), 1 + threadCount * perThread,
                                  3000);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        const QStringList events = eventsOf(m_server.targets());
        for (int t = 0; t < threadCount; ++t) {
            // The filter keeps one thread's events in the order they were sent; thread numbers 0
            // to 3 cannot match each other's prefix.
            const QStringList ofThread =
                    events.filter(QRegularExpression(QStringLiteral("^t%1:").arg(t)));
            QCOMPARE(ofThread.size(), perThread);
            for (int i = 0; i < perThread; ++i)
                QCOMPARE(ofThread.at(i), QStringLiteral("t%1:%2").arg(t).arg(i));
        }
    }

    // Last: the refused address stays kept for a retry, so the sender is left pointing at it.
    void untrustedCertificateFailsTheRequest()
    {
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS back end");
        LoopbackHttpServer tlsServer;
        tlsServer.setTlsEnabled(true);
        QVERIFY(tlsServer.start());

        // A client that ignores certificate errors is answered.
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(tlsServer.address())));
        // Ignoring the errors shows that the server itself answers, so the later failure comes
        // only from the untrusted certificate.
        connect(reply.get(), &QNetworkReply::sslErrors, reply.get(),
                [&reply] { reply->ignoreSslErrors(); });
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        tlsServer.reset();

        // Re-initialising points the sender at the TLS server for the rest of the run.
        MetricSender::init(kMachineId, QStringLiteral("16"), QStringLiteral("1.5.0"), true,
                           tlsServer.address());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Send analitics "
                                                                             "failed:")));
        qInfo("#tls:1");
        QTRY_VERIFY(wasLogged(QStringLiteral("Send analitics failed:")));
        // The failure happens before any HTTP request reaches the server.
        QVERIFY(tlsServer.requests().isEmpty());
    }

private:
    LoopbackHttpServer m_server;
};

LUMOGRAPH_TEST_MAIN(TestMetricSender)
#include "tst_metricsender.moc"
