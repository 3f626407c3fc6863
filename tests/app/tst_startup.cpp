#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <sys/stat.h>

#include "support/loopbackhttpserver.h"
#include "support/testenvironment.h"
#include "support/x11windows.h"

namespace {
constexpr int startTimeoutMs = 30000;

// One user's home for the program: its own config, runtime and log folders.
class Home
{
public:
    Home()
    {
        const QString home = m_dir.path();
        for (const char *sub : {"/.config", "/.local/share", "/.cache", "/runtime", "/work"})
            QDir().mkpath(home + QLatin1String(sub));
        QFile::setPermissions(home + QLatin1String("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setIni(QStringLiteral("updateCheckerEnabled"), false);
    }

    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    QString workFolder() const { return path(QStringLiteral("work")); }
    QString logFolder() const { return path(QStringLiteral(".Marlow Lumograph/log")); }
    QString iniPath() const
    {
        return path(QStringLiteral(".config/Marlow/Marlow Lumograph/lumograph.ini"));
    }

    void setIni(const QString &key, const QVariant &value) const
    {
        QSettings ini(iniPath(), QSettings::IniFormat);
        ini.setValue(key, value);
    }
    void setSendData(const QVariant &value) const
    {
        QSettings native(path(QStringLiteral(".config/Marlow/Marlow Lumograph.conf")),
                         QSettings::IniFormat);
        if (value.isValid())
            native.setValue(QStringLiteral("SendData"), value);
        else
            native.remove(QStringLiteral("SendData"));
    }

    QByteArray marker() const
    {
        QFile file(logFolder() + QLatin1String("/.cf"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every run's log, oldest first.
    QString log() const
    {
        QString text;
        const QDir folder(logFolder());
        for (const QString &name :
             folder.entryList({QStringLiteral("lumograph*.txt")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }

    std::unique_ptr<QProcess> start(const QStringList &arguments) const
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral(".cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(workFolder());
        // The runs write their own log files; their terminal copy would only bury the results.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(QStringLiteral(LUMOGRAPH_EXECUTABLE), arguments);
        return process;
    }

private:
    QTemporaryDir m_dir;
};

QString receivedLine(const QString &message)
{
    QString line;
    QDebug(&line) << "Message received:" << message;
    // A string QDebug leaves a blank after the last item.
    return line.trimmed();
}

X11Windows::Window mappedMainWindow(qint64 pid)
{
    for (const X11Windows::Window &window : X11Windows::mapped(pid)) {
        if (window.title == QLatin1String("Marlow Lumograph 1.5.0"))
            return window;
    }
    return {};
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
    void secondStartsHandOverTheirPicture();
    void crashIsReportedByTheNextStart();
    void sendDataDecidesTheMetrics();

private:
    static bool waitForExec(const Home &home, int runs = 1);
    static bool closeNormally(QProcess &process);
};

bool TestStartup::waitForExec(const Home &home, int runs)
{
    QElapsedTimer timer;
    timer.start();
    while (home.log().count(QLatin1String("Run app exec ...")) < runs) {
        if (timer.elapsed() > startTimeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}

bool TestStartup::closeNormally(QProcess &process)
{
    // Asked again while the window does not go: a request that arrives while the window is still
    // being shown can be lost, as a user's first click can.
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < startTimeoutMs) {
        const quint32 window = mappedMainWindow(process.processId()).id;
        if (window)
            X11Windows::requestClose(window);
        process.waitForFinished(2000);
    }
    return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
}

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

    QVERIFY(closeNormally(*first));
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
            {QStringLiteral("missing.png"), QString()},
            {QStringLiteral("rel"), QString()},
            {fifo, QString()},
            {QStringLiteral("/dev/zero"), QString()},
            {data("empty.png"), QString()},
            {data("not-a-picture.png"), QString()},
            {data("png-with-jpg-extension.jpg"), data("png-with-jpg-extension.jpg")},
            {data("truncated.png"), readable(data("truncated.png"))},
            {data("huge-declared-size.png"), readable(data("huge-declared-size.png"))},
    };
    int received = 0;
    for (const Row &row : rows) {
        const auto second = home.start({row.argument});
        QVERIFY(second->waitForFinished(startTimeoutMs));
        QCOMPARE(second->exitCode(), 0);
        ++received;
        QTRY_COMPARE_WITH_TIMEOUT(home.log().count(QLatin1String("Message received:")), received,
                                  startTimeoutMs);
        const QString log = home.log();
        QVERIFY2(log.contains(receivedLine(row.received)),
                 qPrintable(row.argument + QLatin1Char('\n') + receivedLine(row.received) +
                            QLatin1Char('\n') +
                            log.mid(log.lastIndexOf(QLatin1String("Message received:")), 300)));
    }

    // Twenty starts in a row, each waiting for its answer.
    for (int i = 0; i < 20; ++i) {
        const auto second = home.start({sample});
        QVERIFY(second->waitForFinished(startTimeoutMs));
        QCOMPARE(second->exitCode(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(home.log().count(QLatin1String("Message received:")), received + 20,
                              startTimeoutMs);

    // A running instance that does not answer: the second start gives up after 5 s.
    ::kill(static_cast<pid_t>(first->processId()), SIGSTOP);
    QElapsedTimer waited;
    waited.start();
    const auto stuck = home.start({sample});
    QVERIFY(stuck->waitForFinished(startTimeoutMs));
    const qint64 elapsed = waited.elapsed();
    ::kill(static_cast<pid_t>(first->processId()), SIGCONT);
    QCOMPARE(stuck->exitCode(), 1);
    QVERIFY2(elapsed >= 4500, qPrintable(QString::number(elapsed)));

    QVERIFY(closeNormally(*first));
    QCOMPARE(first->exitCode(), 0);
}

void TestStartup::crashIsReportedByTheNextStart()
{
    Home home;
    const QString sample = TestEnvironment::dataPath(QStringLiteral("sample.png"));
    const auto crashing = home.start({sample});
    QVERIFY(waitForExec(home));
    ::kill(static_cast<pid_t>(crashing->processId()), SIGSEGV);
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

    QVERIFY(closeNormally(*next));
    QCOMPARE(home.marker(), QByteArray(1, '\0'));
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

LUMOGRAPH_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
