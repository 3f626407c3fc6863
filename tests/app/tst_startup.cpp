#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/loopbackhttpserver.h"
#include "support/programrun.h"
#include "support/testenvironment.h"

using namespace ProgramRun;

namespace {

QString receivedLine(const QString &message)
{
    QString line;
    QDebug(&line) << "Message received:" << message;
    // A string QDebug leaves a blank after the last item.
    return line.trimmed();
}

// A picture of four plain quarters, easy to find again on the screen.
const QList<QColor> patternColors{QColor(230, 20, 20), QColor(20, 200, 40), QColor(30, 40, 220),
                                  QColor(240, 220, 20)};

QImage testPattern()
{
    QImage pattern(400, 300, QImage::Format_RGB32);
    QPainter painter(&pattern);
    for (int i = 0; i < 4; ++i)
        painter.fillRect(QRect((i % 2) * 200, (i / 2) * 150, 200, 150), patternColors.at(i));
    return pattern;
}

// Whether the screen shows the pattern: every quarter's colour over a real area, in its place.
bool screenShowsPattern()
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
            QImage::Format_RGB32);
    QList<QPointF> sums{{}, {}, {}, {}};
    QList<int> counts{0, 0, 0, 0};
    for (int y = 0; y < screen.height(); y += 2) {
        const auto *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); x += 2) {
            for (int i = 0; i < 4; ++i) {
                const QColor wanted = patternColors.at(i);
                if (qAbs(qRed(line[x]) - wanted.red()) < 12 &&
                    qAbs(qGreen(line[x]) - wanted.green()) < 12 &&
                    qAbs(qBlue(line[x]) - wanted.blue()) < 12) {
                    sums[i] += QPointF(x, y);
                    ++counts[i];
                }
            }
        }
    }
    for (int count : counts) {
        if (count < 500)
            return false;
    }
    QList<QPointF> centres;
    for (int i = 0; i < 4; ++i)
        centres.append(sums.at(i) / counts.at(i));
    return centres[0].x() < centres[1].x() && centres[2].x() < centres[3].x() &&
           centres[0].y() < centres[2].y() && centres[1].y() < centres[3].y();
}

// Holds a start right after it began to listen for second starts, before its first event loop:
// it reads its native settings there, and they are a pipe no one writes to yet.
class StartHold
{
public:
    explicit StartHold(const Home &home)
        : m_path(home.path(QStringLiteral(".config/Marlow/Marlow Lumograph.conf")))
        , m_unheldConfig(home.path(QStringLiteral("unheld-config")))
    {
        m_made = mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
    }

    bool isMade() const { return m_made; }
    // What a further start in the same home needs so as not to be held as well: settings of its
    // own.
    QProcessEnvironment unheld() const
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_unheldConfig);
        return environment;
    }
    // Opens the writing end once the start waits for it. Kept open, so every later read of the
    // settings finds them empty at once.
    bool release()
    {
        if (m_writer.isOpen())
            return true;
        const int fd =
                ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return fd >= 0 && m_writer.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    }

private:
    const QString m_path;
    const QString m_unheldConfig;
    QFile m_writer;
    bool m_made = false;
};

// The program's single-instance socket; empty until a start listens.
QString programSocket(const Home &home)
{
    const QDir runtime(home.path(QStringLiteral("runtime")));
    const QStringList names =
            runtime.entryList({QStringLiteral("*.socket")}, QDir::Files | QDir::System);
    return names.size() == 1 ? runtime.filePath(names.first()) : QString();
}

// What a run wrote to its terminal so far, its log lines among it.
QString outputOf(const QString &file)
{
    QFile output(file);
    return output.open(QIODevice::ReadOnly) ? QString::fromUtf8(output.readAll()) : QString();
}

bool hasSplash(qint64 pid)
{
    for (const X11Windows::Window &window : X11Windows::mapped(pid)) {
        if (window.splash)
            return true;
    }
    return false;
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheSplashAndEndsCleanly();
    void closedAsSoonAsItShowsEndsCleanly();
    void closedJustAfterTheHandOverEnds();
    void secondStartsHandOverTheirPicture();
    void handOverNobodyTakesFails_data();
    void handOverNobodyTakesFails();
    void secondStartsAroundAQuitAreNeverLost();
    void secondStartRunsOnceTheQuittingCopyHasGone_data();
    void secondStartRunsOnceTheQuittingCopyHasGone();
    void secondStartLogsALongArgumentByItsStart();
    void crashIsReportedByTheNextStart();
    void undoPicturesOfAnEarlierRunGoAtTheNextStart();
    void sendDataDecidesTheMetrics();
    void pictureGivenAtStartShowsInTheWindow_data();
    void pictureGivenAtStartShowsInTheWindow();
    void handOverWhileStartingWaitsForTheWindow_data();
    void handOverWhileStartingWaitsForTheWindow();
    void unreadableFileGivenAtStartIsReportedInTheWindow_data();
    void unreadableFileGivenAtStartIsReportedInTheWindow();
    void developerCodeOpensTheServiceWindowWhoseKeysSurvive();
};

void TestStartup::startsWithTheSplashAndEndsCleanly()
{
    Home home;
    const auto first = home.start({});
    QVERIFY(first->waitForStarted());
    const qint64 pid = first->processId();

    QTRY_VERIFY_WITH_TIMEOUT(hasSplash(pid), startTimeoutMs);
    QCOMPARE(home.marker(), QByteArray(1, '\1'));
    QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(pid).id != 0, startTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!hasSplash(pid), startTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.logFolder() + QLatin1String("/dxdiag.txt")),
                             startTimeoutMs);

    QVERIFY2(closeNormally(*first), qPrintable(home.log().right(3000)));
    QCOMPARE(first->exitCode(), 0);
    QCOMPARE(home.marker(), QByteArray(1, '\0'));
    const QString log = home.log();
    QVERIFY2(log.contains(QLatin1String("Exit from application (main). Exit code: 0")),
             qPrintable(log.right(2000)));
    QVERIFY(log.contains(QLatin1String("App is finished normally.")));
    // The main window's destructor saved into the living settings.
    QSettings ini(home.iniPath(), QSettings::IniFormat);
    QVERIFY(ini.contains(QStringLiteral("MainWindow_Geometry")));
    // Usage events never reach the log.
    QVERIFY(!log.contains(QLatin1String("#uex")));
    QVERIFY(!log.contains(QLatin1String("#frun")));
}

void TestStartup::closedAsSoonAsItShowsEndsCleanly()
{
    // The window shows while start-up still runs; a close then must not leave a process without
    // a window.
    Home home;
    const auto run = home.start({});
    QVERIFY(run->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(run->processId()).id != 0, startTimeoutMs);

    QVERIFY2(closeNormally(*run), qPrintable(home.log().right(600)));
    QCOMPARE(run->exitCode(), 0);
    QCOMPARE(home.marker(), QByteArray(1, '\0'));
    QVERIFY(home.log().contains(QLatin1String("App is finished normally.")));
}

void TestStartup::closedJustAfterTheHandOverEnds()
{
    // Real starts, each closed once at its own moment after the splash has handed over to the
    // main window: the moment is what the case varies, not a wait for a result.
    for (int delay = 0; delay <= 550; delay += 50) {
        Home home;
        const auto run = home.start({});
        QVERIFY(run->waitForStarted());
        const qint64 pid = run->processId();
        QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(pid).id != 0 && !hasSplash(pid), startTimeoutMs);
        QTest::qWait(delay);
        QVERIFY(X11Windows::requestClose(mappedMainWindow(pid).id));
        QVERIFY2(run->waitForFinished(startTimeoutMs),
                 qPrintable(QStringLiteral("closed %1 ms after the hand-over\n").arg(delay) +
                            home.log().right(1500)));
        QCOMPARE(run->exitStatus(), QProcess::NormalExit);
        QCOMPARE(run->exitCode(), 0);
    }
}

void TestStartup::secondStartsHandOverTheirPicture()
{
    Home home;
    const QDir work(home.workFolder());
    const QString sample = TestEnvironment::dataPath(QStringLiteral("sample.png"));
    QVERIFY(work.mkpath(QStringLiteral("rel")));
    QVERIFY(QFile::copy(sample, work.filePath(QStringLiteral("rel/pic.png"))));
    QVERIFY(QFile::copy(sample, work.filePath(QStringLiteral("-dash.png"))));
    QVERIFY(QFile::copy(sample, work.filePath(QStringLiteral("new\nline.png"))));
    const QString fifo = work.filePath(QStringLiteral("fifo.png"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const auto first = home.start({QStringLiteral("--inst")});
    QVERIFY(first->waitForStarted());
    QVERIFY(waitForExec(home));

    struct Row
    {
        QString argument;
        QString received;
        // A path that names nothing or no picture: the running window shows the open error.
        bool reported = false;
    };
    const auto data = [](const char *name) {
        return TestEnvironment::dataPath(name);
    };
    const auto readable = [](const QString &path) {
        return QImageReader(path).canRead() ? path : QString();
    };
    const QList<Row> rows{
            {QStringLiteral("rel/pic.png"), work.filePath(QStringLiteral("rel/pic.png"))},
            {QStringLiteral("-dash.png"), work.filePath(QStringLiteral("-dash.png"))},
            {QStringLiteral("new\nline.png"), work.filePath(QStringLiteral("new\nline.png"))},
            {sample, sample},
            {QString(), QString()},
            {QStringLiteral("missing.png"), work.filePath(QStringLiteral("missing.png")), true},
            {QStringLiteral("--inst"), QString()},
            {QStringLiteral("rel"), work.filePath(QStringLiteral("rel")), true},
            {fifo, fifo, true},
            {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero"), true},
            {data("empty.png"), data("empty.png"), true},
            {data("not-a-picture.png"), data("not-a-picture.png"), true},
            {data("png-with-jpg-extension.jpg"), data("png-with-jpg-extension.jpg")},
            {data("truncated.png"), readable(data("truncated.png"))},
            {data("huge-declared-size.png"), readable(data("huge-declared-size.png"))},
            // A file URL names its file; another URL is sent as given.
            {QUrl::fromLocalFile(sample).toString(), sample},
            {QStringLiteral("https://example.invalid/a.jpg"),
             QStringLiteral("https://example.invalid/a.jpg"), true},
    };
    int received = 0;
    for (const Row &row : rows) {
        const auto second = home.start({row.argument});
        QVERIFY(second->waitForFinished(startTimeoutMs));
        QCOMPARE(second->exitCode(), 0);
        ++received;
        QTRY_COMPARE_WITH_TIMEOUT(home.log().count(QLatin1String("Message received:")), received,
                                  startTimeoutMs);
        // The newest message is this start's.
        const QString log = home.log();
        const QString last = log.mid(log.lastIndexOf(QLatin1String("Message received:")));
        QVERIFY2(last.startsWith(receivedLine(row.received)),
                 qPrintable(row.argument + QLatin1Char('\n') + receivedLine(row.received) +
                            QLatin1Char('\n') + last.left(300)));
        if (row.reported) {
            QTRY_VERIFY_WITH_TIMEOUT(mappedOtherWindow(first->processId()).id != 0, startTimeoutMs);
            QVERIFY(closeOtherWindows(first->processId()));
            // Logged once the box is closed.
            QTRY_VERIFY_WITH_TIMEOUT(
                    home.log().contains(QLatin1String("Error open file: ") + row.received),
                    startTimeoutMs);
        }
    }

    // Twenty starts in a row, each waiting for its answer.
    for (int i = 0; i < 20; ++i) {
        const auto second = home.start({sample});
        QVERIFY(second->waitForFinished(startTimeoutMs));
        QCOMPARE(second->exitCode(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(home.log().count(QLatin1String("Message received:")), received + 20,
                              startTimeoutMs);

    QVERIFY2(closeNormally(*first), qPrintable(home.log().right(3000)));
    QCOMPARE(first->exitCode(), 0);
}

void TestStartup::handOverNobodyTakesFails_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("logged");

    // The running start holds the lock but no one listens, or it is stopped as a whole.
    QTest::newRow("not listening") << false << "Single instance: cannot connect:";
    QTest::newRow("stopped") << true << "Single instance: no receipt within 5000 ms";
}

void TestStartup::handOverNobodyTakesFails()
{
    // The second start gives up after 5 s and says so.
    QFETCH(bool, stopped);
    QFETCH(QString, logged);
    Home home;
    const auto first = home.start({QStringLiteral("--inst")});
    QVERIFY(first->waitForStarted());
    QVERIFY(waitForExec(home));
    if (stopped) {
        QVERIFY(sendSignal(*first, SIGSTOP));
    } else {
        const QString socket = programSocket(home);
        QVERIFY(!socket.isEmpty());
        QVERIFY(QFile::remove(socket));
    }

    QElapsedTimer waited;
    waited.start();
    const auto second = home.start({TestEnvironment::dataPath(QStringLiteral("sample.png"))});
    QVERIFY(second->waitForFinished(startTimeoutMs));
    const qint64 elapsed = waited.elapsed();
    if (stopped)
        QVERIFY(sendSignal(*first, SIGCONT));
    QCOMPARE(second->exitCode(), 1);
    QVERIFY2(elapsed >= 4500, qPrintable(QString::number(elapsed)));
    QVERIFY2(home.log().contains(logged), qPrintable(home.log().right(3000)));

    QVERIFY2(closeNormally(*first), qPrintable(home.log().right(3000)));
    QCOMPARE(first->exitCode(), 0);
}

void TestStartup::secondStartsAroundAQuitAreNeverLost()
{
    // Second starts come one after another while the window is closed. Each is taken by the
    // running copy, which logs it, or, once that copy has begun to quit, waits until it has gone
    // and runs as the new copy; none ends with success and then shows nowhere. The new copy is
    // closed in turn, a few times over.
    Home home;
    const QDir work(home.workFolder());
    const QString pattern = work.filePath(QStringLiteral("pattern.png"));
    QVERIFY(testPattern().save(pattern));
    struct Start
    {
        QString picture;
        QString output;
        std::unique_ptr<QProcess> process;
    };
    const QString firstOutput = home.path(QStringLiteral("first.txt"));
    std::vector<Start> starts;
    starts.push_back(
            {QString(), firstOutput, home.start({QStringLiteral("--inst")}, {}, firstOutput)});
    QVERIFY(waitForExec(home));
    // Starts are added as it runs: the running copy is known by its place, as are those that ran.
    size_t running = 0;
    std::vector<size_t> copies{running};

    // On a busy machine a start takes seconds to reach the hand-over: so few on their way at a
    // time that they still come one after another, and never more than a starting copy holds.
    const int maxOnTheirWay = 12;
    const auto onTheirWay = [&starts] {
        return std::count_if(starts.cbegin(), starts.cend(), [](const Start &start) {
            return start.process->state() != QProcess::NotRunning &&
                   mappedMainWindow(start.process->processId()).id == 0;
        });
    };
    const auto taken = [](const Start &copy) {
        return outputOf(copy.output).count(QLatin1String("Message received:"));
    };
    // Every start that ended, but those that ran as the copy, was taken by the copy it found.
    const auto notTaken = [&starts, &copies] {
        QString received;
        for (const Start &start : starts)
            received += outputOf(start.output);
        QStringList lost;
        for (size_t index = 0; index < starts.size(); ++index) {
            const Start &start = starts[index];
            if (start.process->state() == QProcess::NotRunning &&
                std::find(copies.cbegin(), copies.cend(), index) == copies.cend() &&
                !received.contains(receivedLine(start.picture)))
                lost << QFileInfo(start.picture).fileName();
        }
        return lost;
    };
    // The close is asked for once hand-overs reach the copy, then again now and then: a start that
    // came meanwhile turns a close down.
    const int rounds = 3;
    const int takenBeforeTheClose = 3;
    const int startsBetweenCloses = 4;
    const int startsAfterTheEnd = 8;
    const int maxStartsInARound = 100;
    for (int round = 0; round < rounds; ++round) {
        QProcess &copy = *starts[running].process;
        const qint64 copyPid = copy.processId();
        QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(copyPid).id != 0, startTimeoutMs);
        const int takenBefore = taken(starts[running]);
        int sinceTheClose = -1;
        int afterTheEnd = 0;
        for (int count = 0; afterTheEnd < startsAfterTheEnd && count < maxStartsInARound; ++count) {
            QVERIFY(QTest::qWaitFor([&] { return onTheirWay() < maxOnTheirWay; }, startTimeoutMs));
            const int index = int(starts.size());
            const QString picture = work.filePath(QStringLiteral("p%1.png").arg(index));
            const QString output = home.path(QStringLiteral("start%1.txt").arg(index));
            QVERIFY(QFile::copy(pattern, picture));
            starts.push_back({picture, output, home.start({picture}, {}, output)});
            if (copy.state() == QProcess::NotRunning) {
                ++afterTheEnd;
            } else if (sinceTheClose < 0) {
                if (taken(starts[running]) >= takenBefore + takenBeforeTheClose)
                    sinceTheClose = 0;
            } else if (sinceTheClose++ % startsBetweenCloses == 0) {
                if (const quint32 window = mappedMainWindow(copyPid).id)
                    X11Windows::requestClose(window);
            }
            // The pace of the starts is what the case varies, not a wait for a result.
            QTest::qWait(30);
        }
        QVERIFY2(copy.state() == QProcess::NotRunning,
                 qPrintable(outputOf(starts[running].output).right(3000)));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);

        // Every start has ended, but the one that now runs, with its window.
        QTRY_VERIFY_WITH_TIMEOUT(onTheirWay() == 0, 2 * startTimeoutMs);
        const size_t ended = running;
        for (size_t index = 0; index < starts.size(); ++index) {
            const Start &start = starts[index];
            if (start.process->state() != QProcess::NotRunning) {
                QVERIFY2(running == ended, qPrintable(start.picture));
                running = index;
                continue;
            }
            QVERIFY2(start.process->exitStatus() == QProcess::NormalExit &&
                             start.process->exitCode() == 0,
                     qPrintable(QStringLiteral("%1: exit %2, %3\n")
                                        .arg(start.picture)
                                        .arg(start.process->exitStatus())
                                        .arg(start.process->exitCode()) +
                                outputOf(start.output).right(1500)));
        }
        QVERIFY(running != ended);
        copies.push_back(running);
        QTRY_VERIFY2_WITH_TIMEOUT(notTaken().isEmpty(),
                                  qPrintable(QStringLiteral("Ended with success, never taken: ") +
                                             notTaken().join(QLatin1String(", "))),
                                  startTimeoutMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(screenShowsPattern(), startTimeoutMs);
    QVERIFY2(closeUntilEnded(*starts[running].process),
             qPrintable(outputOf(starts[running].output).right(3000)));
    QCOMPARE(starts[running].process->exitCode(), 0);
}

void TestStartup::secondStartRunsOnceTheQuittingCopyHasGone_data()
{
    QTest::addColumn<bool>("killed");

    QTest::newRow("closed") << false;
    // Its lock stays behind, held by no live process.
    QTest::newRow("killed") << true;
}

void TestStartup::secondStartRunsOnceTheQuittingCopyHasGone()
{
    // The running copy still holds its lock but its socket is gone, as in its last moments: a
    // second start waits, and once the lock is free opens its own window with its picture.
    QFETCH(bool, killed);
    Home home;
    const QString picture = home.path(QStringLiteral("work/pattern.png"));
    QVERIFY(testPattern().save(picture));
    const auto first = home.start({QStringLiteral("--inst")});
    QVERIFY(first->waitForStarted());
    QVERIFY(waitForExec(home));
    QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(first->processId()).id != 0, startTimeoutMs);
    QVERIFY(QFile::remove(programSocket(home)));

    const QString output = home.path(QStringLiteral("second.txt"));
    const auto second = home.start({picture}, {}, output);
    QVERIFY(second->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
            outputOf(output).contains(QLatin1String("Lumograph is already opened")),
            startTimeoutMs);
    if (killed) {
        QVERIFY(sendSignal(*first, SIGKILL));
        QVERIFY(first->waitForFinished(startTimeoutMs));
    } else {
        QVERIFY2(closeNormally(*first), qPrintable(home.log().right(3000)));
    }

    QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(second->processId()).id != 0, startTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(screenShowsPattern(), startTimeoutMs);
    QVERIFY2(outputOf(output).contains(
                     QLatin1String("The running copy has quit; this start opens its own window")),
             qPrintable(outputOf(output).right(3000)));
    QVERIFY2(closeNormally(*second), qPrintable(outputOf(output).right(3000)));
    QCOMPARE(second->exitCode(), 0);
}

void TestStartup::secondStartLogsALongArgumentByItsStart()
{
    Home home;
    const auto first = home.start({QStringLiteral("--inst")});
    QVERIFY(first->waitForStarted());
    QVERIFY(waitForExec(home));

    // The longest argument the system passes.
    const QString argument(131071, QLatin1Char('a'));
    const auto second = home.start({argument});
    QVERIFY(second->waitForFinished(startTimeoutMs));
    QCOMPARE(second->exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(home.log().count(QLatin1String("Message received:")), 1,
                              startTimeoutMs);

    const QString log = home.log();
    QVERIFY(log.contains(QLatin1String("CommandLine arg[1] ") + argument.left(256) +
                         QLatin1String(" ... (")));
    // No line of either run holds the argument whole.
    for (const QStringRef &line : log.splitRef(QLatin1Char('\n')))
        QVERIFY2(line.size() < 1000,
                 qPrintable(line.left(300) + QStringLiteral("... (%1)").arg(line.size())));
    QVERIFY2(closeNormally(*first), qPrintable(home.log().right(3000)));
}

void TestStartup::crashIsReportedByTheNextStart()
{
    Home home;
    const QString sample = TestEnvironment::dataPath(QStringLiteral("sample.png"));
    const auto crashing = home.start({sample});
    QVERIFY(waitForExec(home));
    QVERIFY(sendSignal(*crashing, SIGSEGV));
    QVERIFY(crashing->waitForFinished(startTimeoutMs));
    QCOMPARE(crashing->exitStatus(), QProcess::CrashExit);
    QCOMPARE(home.marker(), QByteArray(1, '\2'));

    LoopbackHttpServer metrics;
    QVERIFY(metrics.start());
    home.setIni(QStringLiteral("MetricsUrl"), metrics.address());
    home.setSendData(1);
    const auto next = home.start({sample});
    QVERIFY(waitForExec(home, 2));
    QCOMPARE(home.marker(), QByteArray(1, '\1'));
    QTRY_VERIFY_WITH_TIMEOUT(metrics.targets().join(' ').contains("uex:2"), startTimeoutMs);
    const QString log = home.log();
    QVERIFY(log.contains(QLatin1String("send metrics true")));
    QVERIFY(!log.contains(QLatin1String("#uex")));

    QVERIFY2(closeNormally(*next), qPrintable(home.log().right(3000)));
    QCOMPARE(home.marker(), QByteArray(1, '\0'));
}

void TestStartup::undoPicturesOfAnEarlierRunGoAtTheNextStart()
{
    Home home;
    const QDir undo(home.path(QStringLiteral(".cache/Marlow/Marlow Lumograph/undo")));
    QVERIFY(undo.mkpath(QStringLiteral(".")));
    const auto leave = [&](const char *name) {
        QFile file(undo.filePath(QLatin1String(name)));
        return file.open(QIODevice::WriteOnly) && file.write("pixels") == 6;
    };
    QVERIFY(leave("crashed.spill"));
    const auto first = home.start({});
    QVERIFY(waitForExec(home));
    QVERIFY(!undo.exists(QStringLiteral("crashed.spill")));

    // A second start must not touch the files of the run it hands over to.
    QVERIFY(leave("running.spill"));
    const auto second = home.start({});
    QVERIFY(second->waitForFinished(startTimeoutMs));
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(undo.exists(QStringLiteral("running.spill")));
    QVERIFY2(closeNormally(*first), qPrintable(home.log().right(3000)));
}

void TestStartup::sendDataDecidesTheMetrics()
{
    const QList<QPair<QVariant, bool>> rows{
            {QVariant(), false},  {QVariant(1), true},   {QVariant(QStringLiteral("abc")), false},
            {QVariant(2), false}, {QVariant(-1), false},
    };
    for (const auto &row : rows) {
        Home home;
        home.setSendData(row.first);
        const auto run = home.start({TestEnvironment::dataPath(QStringLiteral("sample.png"))});
        QVERIFY(waitForExec(home));
        run->kill();
        run->waitForFinished();
        const QString log = home.log();
        QVERIFY2(log.contains(
                         QLatin1String(row.second ? "send metrics true" : "send metrics false")),
                 qPrintable(row.first.toString()));
        QCOMPARE(log.contains(QLatin1String("send metrics not registry")), !row.first.isValid());
    }
}

void TestStartup::pictureGivenAtStartShowsInTheWindow_data()
{
    QTest::addColumn<bool>("asUrl");
    QTest::newRow("path") << false;
    // As desktops pass it.
    QTest::newRow("file URL") << true;
}

void TestStartup::pictureGivenAtStartShowsInTheWindow()
{
    QFETCH(bool, asUrl);
    Home home;
    const QString picture = home.path(QStringLiteral("work/my pattern.png"));
    QVERIFY(testPattern().save(picture));
    QVERIFY(!screenShowsPattern());

    const auto run = home.start({asUrl ? QUrl::fromLocalFile(picture).toString() : picture});
    QVERIFY(run->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(run->processId()).id != 0, startTimeoutMs);
    // The library's viewer shows it.
    QTRY_VERIFY_WITH_TIMEOUT(screenShowsPattern(), startTimeoutMs);

    QVERIFY2(closeNormally(*run), qPrintable(home.log().right(3000)));
    QCOMPARE(run->exitCode(), 0);
}

void TestStartup::handOverWhileStartingWaitsForTheWindow_data()
{
    // Given in the working folder; the start's own picture is there too.
    QTest::addColumn<QString>("handed");
    QTest::addColumn<bool>("reported");

    QTest::newRow("picture") << QStringLiteral("pattern.png") << false;
    QTest::newRow("missing") << QStringLiteral("gone.png") << true;
}

void TestStartup::handOverWhileStartingWaitsForTheWindow()
{
    // A second start hands its file over while this start still runs its start-up, before it has
    // a window: the second start ends at once with success, the picture shows after the start's
    // own, the error comes over the window.
    QFETCH(QString, handed);
    QFETCH(bool, reported);
    Home home;
    const QDir work(home.workFolder());
    QImage own(400, 300, QImage::Format_RGB32);
    own.fill(QColor(120, 120, 120));
    QVERIFY(own.save(work.filePath(QStringLiteral("own.png"))));
    QVERIFY(testPattern().save(work.filePath(QStringLiteral("pattern.png"))));
    StartHold hold(home);
    QVERIFY(hold.isMade());

    const auto run = home.start({work.filePath(QStringLiteral("own.png"))});
    QVERIFY(run->waitForStarted());
    const qint64 pid = run->processId();
    QTRY_VERIFY_WITH_TIMEOUT(!programSocket(home).isEmpty(), startTimeoutMs);
    const auto second = home.start({work.filePath(handed)}, hold.unheld());
    QVERIFY(second->waitForFinished(startTimeoutMs));
    QCOMPARE(second->exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(hold.release(), startTimeoutMs);
    if (reported) {
        QTRY_VERIFY_WITH_TIMEOUT(mappedOtherWindow(pid).id != 0, startTimeoutMs);
        QVERIFY(mappedMainWindow(pid).id != 0);
        QVERIFY(closeOtherWindows(pid));
        QTRY_VERIFY_WITH_TIMEOUT(
                home.log().contains(QLatin1String("Error open file: ") + work.filePath(handed)),
                startTimeoutMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(screenShowsPattern(), startTimeoutMs);
    }
    // The message did come before the window.
    const QString log = home.log();
    QVERIFY2(log.indexOf(QLatin1String("Message received:")) <
                     log.indexOf(QLatin1String("Create main window")),
             qPrintable(log.right(3000)));
    QVERIFY2(closeNormally(*run), qPrintable(home.log().right(3000)));
    QCOMPARE(run->exitCode(), 0);
}

void TestStartup::unreadableFileGivenAtStartIsReportedInTheWindow_data()
{
    // Given in the working folder.
    QTest::addColumn<QString>("argument");

    QTest::newRow("empty file") << QStringLiteral("empty.png");
    QTest::newRow("missing") << QStringLiteral("gone.png");
}

void TestStartup::unreadableFileGivenAtStartIsReportedInTheWindow()
{
    QFETCH(QString, argument);
    Home home;
    QFile empty(home.path(QStringLiteral("work/empty.png")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    const auto run = home.start({QStringLiteral("--inst"), argument});
    QVERIFY(run->waitForStarted());
    const qint64 pid = run->processId();
    QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(pid).id != 0, startTimeoutMs);
    // The open error, over the window.
    QTRY_VERIFY_WITH_TIMEOUT(mappedOtherWindow(pid).id != 0, startTimeoutMs);
    QVERIFY(mappedMainWindow(pid).id != 0);

    QVERIFY(closeOtherWindows(pid));
    // Logged once the box is closed.
    const QString reported = QDir(home.workFolder()).absoluteFilePath(argument);
    QTRY_VERIFY_WITH_TIMEOUT(home.log().contains(QLatin1String("Error open file: ") + reported),
                             startTimeoutMs);
    QVERIFY2(closeNormally(*run), qPrintable(home.log().right(3000)));
    QCOMPARE(run->exitCode(), 0);
}

void TestStartup::developerCodeOpensTheServiceWindowWhoseKeysSurvive()
{
    // Started on the home page: the library's viewer keeps keys without a binding to itself.
    Home home;

    // First run: the code shows the bug button and opens the service window on its first tab.
    const auto first = home.start({});
    QVERIFY(first->waitForStarted());
    QVERIFY(waitForExec(home));
    QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(first->processId()).id != 0, startTimeoutMs);
    const quint32 main = mappedMainWindow(first->processId()).id;
    const QRect mainPlace(131, 57, 1300, 900);
    QVERIFY(xdotool({QStringLiteral("windowsize"), QString::number(main),
                     QString::number(mainPlace.width()), QString::number(mainPlace.height())}) !=
            "failed");
    QVERIFY(xdotool({QStringLiteral("windowmove"), QString::number(main),
                     QString::number(mainPlace.x()), QString::number(mainPlace.y())}) != "failed");
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(main), mainPlace, 5000);
    // The right end of the title bar, where the title-bar buttons sit.
    const QRect titleButtons(mainPlace.right() - 500, mainPlace.top(), 500, 40);
    const auto titleBarPixels = [&titleButtons] {
        return QGuiApplication::primaryScreen()
                ->grabWindow(0, titleButtons.x(), titleButtons.y(), titleButtons.width(),
                             titleButtons.height())
                .toImage();
    };
    const QImage before = titleBarPixels();

    QVERIFY(typeDeveloperCodeUntil(main,
                                   [&] { return mappedOtherWindow(first->processId()).id != 0; }));
    QTRY_VERIFY_WITH_TIMEOUT(titleBarPixels() != before, 5000);
    const quint32 service = mappedOtherWindow(first->processId()).id;
    const QRect servicePlace(300, 200, 1100, 650);
    xdotool({QStringLiteral("windowsize"), QString::number(service),
             QString::number(servicePlace.width()), QString::number(servicePlace.height())});
    xdotool({QStringLiteral("windowmove"), QString::number(service),
             QString::number(servicePlace.x()), QString::number(servicePlace.y())});
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(service), servicePlace, 5000);

    QVERIFY2(closeNormally(*first), qPrintable(home.log().right(3000)));
    QCOMPARE(first->exitCode(), 0);
    // Both keys of the service window reached the file at the normal exit.
    {
        QSettings ini(home.iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("ServiceModeWindow_LastTab")).toInt(), 0);
        QVERIFY(ini.contains(QStringLiteral("ServiceModeWindow_LastGeometry")));
    }

    // Second run: both windows come back where they were left.
    const auto second = home.start({});
    QVERIFY(second->waitForStarted());
    QVERIFY(waitForExec(home, 2));
    QTRY_VERIFY_WITH_TIMEOUT(mappedMainWindow(second->processId()).id != 0, startTimeoutMs);
    const quint32 mainAgain = mappedMainWindow(second->processId()).id;
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(mainAgain), mainPlace, 5000);
    QVERIFY(typeDeveloperCodeUntil(mainAgain,
                                   [&] { return mappedOtherWindow(second->processId()).id != 0; }));
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(mappedOtherWindow(second->processId()).id),
                              servicePlace, 5000);

    QVERIFY2(closeNormally(*second), qPrintable(home.log().right(3000)));
    QCOMPARE(second->exitCode(), 0);
}

LUMOGRAPH_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
