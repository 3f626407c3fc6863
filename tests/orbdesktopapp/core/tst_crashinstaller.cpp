/*
 * Tests the crash installer by forking a copy of the test process, crashing the copy with a chosen
 * signal and then reading what the installed handler left: a one-byte marker file, a report folder
 * with report.txt and copied files, and the signal the child died of. init() empties the report
 * folders and resets the marker to byte 1 before each test, and reportFolder() expects exactly one
 * run folder afterwards. Helpers split the backtrace from report text so the rest can be compared
 * byte for byte, and the install record test reads the raw record at fixed offsets.
 */
#include "support/stderrcapture.h"
#include "support/testenvironment.h"

#include <QDir>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "crash/crashinstaller.h"
#include "crash/crashinstallrecord.h"
#include "orblogger.h"

using CrashAction = void (*)();
// Lets a plain function pointer be a QTest data column.
Q_DECLARE_METATYPE(CrashAction)

namespace {

// A real fault: the undefined-behaviour checks must not stop the child before the reporter does.
__attribute__((no_sanitize("undefined"))) void crashBySegmentationFault()
{
    // Both the pointer and its target are volatile so the write is not optimised away.
    volatile int *volatile nowhere = nullptr;
    *nowhere = 1;
}

void crashByAbort()
{
    // Raises SIGABRT.
    std::abort();
}

void crashByTrap()
{
    // Ends in SIGILL, as the data row expects.
    __builtin_trap();
}

void crashByFloatingPointSignal()
{
    // raise delivers the signal synchronously to this process.
    std::raise(SIGFPE);
}

void crashByBusSignal()
{
    std::raise(SIGBUS);
}

// Crashes a copy of this process; returns the signal that ended it, or minus its exit code.
int crashChild(CrashAction crash)
{
    // Unflushed stdio buffers would otherwise be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // No core file is left by the intentional crash.
        const rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // _exit(99) is reached only if the crash returns.
        crash();
        ::_exit(99);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by SIGSEGV gives 11, one that calls _exit(42) gives -42, so exit codes and
    // signals never collide.
    return WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing file reads as (missing), so a failed comparison shows why.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The frame lines after "Backtrace:"; each ends with the frame's address in brackets.
QList<QByteArray> backtraceOf(const QByteArray &report)
{
    QList<QByteArray> frames;
    const QList<QByteArray> lines = report.split('\n');
    // When no Backtrace: line exists indexOf gives -1, i starts at 0 and the loop never runs;
    // frames end at the first line not closing with a bracket, such as the trailing empty one.
    for (int i = lines.indexOf("Backtrace:") + 1; i > 0 && i < lines.size(); ++i) {
        if (!lines[i].endsWith(']'))
            break;
        frames += lines[i];
    }
    return frames;
}

// The report as it reads without its frames, whose addresses change from run to run.
QByteArray withoutFrames(const QByteArray &report)
{
    QByteArray rest = report;
    for (const QByteArray &frame : backtraceOf(report))
        rest.replace(frame + '\n', QByteArray());
    return rest;
}

quintptr frameAddress(const QByteArray &frame)
{
    const int open = frame.lastIndexOf("[0x");
    // For a frame ending in [0x4005d0], mid skips [0x and the closing bracket and parses 4005d0 as
    // hex; no bracket, or text that will not parse, gives 0.
    return open < 0 ? 0 : frame.mid(open + 3, frame.size() - open - 4).toULongLong(nullptr, 16);
}

// Index of the first frame whose address lies in [start, start + size).
int frameWithin(const QList<QByteArray> &frames, const void *start, quintptr size)
{
    const auto begin = reinterpret_cast<quintptr>(start);
    for (int i = 0; i < frames.size(); ++i) {
        const quintptr address = frameAddress(frames[i]);
        // start + size must not pass the top of the address space for the bound to hold.
        if (address >= begin && address < begin + size)
            return i;
    }
    return -1;
}

void writeFile(const QString &path, const QByteArray &content,
               const QDateTime &modified = QDateTime())
{
    QFile file(path);
    // A failed check records the failure and returns from this helper only.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    QVERIFY(file.flush());
    // The default, invalid time keeps the time the write itself set.
    if (modified.isValid())
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

template <typename T>
T recordValue(const QByteArray &record, int offset)
{
    T value;
    // The field may not be aligned for T inside the byte array, so it is copied out rather than
    // cast.
    std::memcpy(&value, record.constData() + offset, sizeof value);
    return value;
}

QString recordText(const QByteArray &record, int offset)
{
    // The record holds a pointer to UTF-16 text; a null pointer reads as (null), unlike empty
    // text.
    const auto text = recordValue<const char16_t *>(record, offset);
    return text ? QString::fromUtf16(text) : QStringLiteral("(null)");
}

} // namespace

class TestCrashInstaller : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void installationRecord_data();
    void installationRecord();
    void crashWritesMarker_data();
    void crashWritesMarker();
    void backtraceNamesTheCrashingFrames();
    void reportCarriesNewestLogsAndFiles();
    void unwritableMarkerKeepsTheReport();
    void secondInstallerStaysInert();
    void uninstallRestoresSignals();

private:
    QString reportFolder() const;

    // The logger's folder; the report folders sit beside it.
    QString m_logFolder;
    QString m_marker;
};

void TestCrashInstaller::initTestCase()
{
    OrbLogger::setLogFolderName(QStringLiteral("Crash Test"));
    m_logFolder = OrbLogger::logDirPath();
    // The marker a crash rewrites; tests expect byte 1 before and byte 2 after.
    m_marker = m_logFolder + "/.cf";
}

void TestCrashInstaller::init()
{
    // Clears the previous test's report folders so reportFolder() sees only this test's run.
    QDir(QFileInfo(m_logFolder).path() + "/crashreports").removeRecursively();
    writeFile(m_marker, "\x01");
}

QString TestCrashInstaller::reportFolder() const
{
    const QDir reports(QFileInfo(m_logFolder).path() + "/crashreports");
    const QStringList runs = reports.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Zero or several runs both give an empty path, and the report then reads as (missing).
    return runs.size() == 1 ? reports.filePath(runs.first()) : QString();
}

void TestCrashInstaller::installationRecord_data()
{
    QTest::addColumn<bool>("noGui");
    QTest::addColumn<quint32>("flags");
    QTest::newRow("with dialog") << false << quint32(0x604000);
    // The two expected flag words differ only by 0x2000, which depends on noGui.
    QTest::newRow("without dialog") << true << quint32(0x606000);
}

void TestCrashInstaller::installationRecord()
{
    QFETCH(bool, noGui);
    QFETCH(quint32, flags);

    const CrashInstallRecord install(QStringLiteral("Lumograph"), QStringLiteral("1.5.0"),
                                     QStringLiteral("https://crash.example.com/upload"), noGui);
    // Copies the record's bytes; the text pointers inside still point at memory of install, which
    // stays alive while they are read.
    QByteArray record(install.data(), CrashInstallRecord::Size);
    QCOMPARE(CrashInstallRecord::Size, 184);

    // The first two bytes hold the record's own size.
    QCOMPARE(recordValue<quint16>(record, 0), quint16(184));
    QCOMPARE(recordText(record, 8), QStringLiteral("Lumograph"));
    QCOMPARE(recordText(record, 16), QStringLiteral("1.5.0"));
    QCOMPARE(recordText(record, 40), QStringLiteral("https://crash.example.com/upload"));
    QCOMPARE(recordValue<qint32>(record, 64), 1);
    QCOMPARE(recordValue<qint32>(record, 68), -1);
    QCOMPARE(recordValue<qint32>(record, 72), -1);
    QCOMPARE(recordValue<quint32>(record, 84), flags);
    // Equal to an empty QString only if the pointer is non-null and points at empty text, since
    // null reads as (null).
    QCOMPARE(recordText(record, 88), QString());
    QCOMPARE(recordValue<quint32>(record, 104), quint32(0x1974));

    // Every other byte is zero.
    for (const auto &[offset, width] : {std::pair{0, 2},
                                        {8, 8},
                                        {16, 8},
                                        {40, 8},
                                        {64, 4},
                                        {68, 4},
                                        {72, 4},
                                        {84, 4},
                                        {88, 8},
                                        {104, 4}})
        record.replace(offset, width, QByteArray(width, '\0'));
    // The zeroed fields cover 54 bytes, so the other 130 must already be zero.
    QCOMPARE(record, QByteArray(184, '\0'));
}

void TestCrashInstaller::crashWritesMarker_data()
{
    QTest::addColumn<CrashAction>("crash");
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("segmentation fault") << &crashBySegmentationFault << SIGSEGV;
    QTest::newRow("abort") << &crashByAbort << SIGABRT;
    QTest::newRow("illegal instruction") << &crashByTrap << SIGILL;
    QTest::newRow("floating point") << &crashByFloatingPointSignal << SIGFPE;
    QTest::newRow("bus error") << &crashByBusSignal << SIGBUS;
}

void TestCrashInstaller::crashWritesMarker()
{
    QFETCH(CrashAction, crash);
    QFETCH(int, signalNumber);

    // No upload address and no GUI flag; only the marker and local report are checked.
    CrashInstaller installer("Lumograph", "1.5.0", QString(), false);
    installer.setCrashMarkerFile(m_marker);
    // The child still ends by its own signal.
    QCOMPARE(crashChild(crash), signalNumber);
    // The handler rewrote the marker from byte 1 to byte 2.
    QCOMPARE(readAll(m_marker), QByteArray("\x02"));
    const QByteArray report = readAll(reportFolder() + "/report.txt");
    // Everything but the frames is fixed text; SIGSEGV gives Signal: 11 here.
    QCOMPARE(withoutFrames(report), "Application: Lumograph\nVersion: 1.5.0\nSignal: " +
                                            QByteArray::number(signalNumber) + "\nBacktrace:\n");
    // At least one frame must follow the header.
    QVERIFY2(!backtraceOf(report).isEmpty(), report.constData());
}

void TestCrashInstaller::backtraceNamesTheCrashingFrames()
{
    CrashInstaller installer("Lumograph", "1.5.0", QString(), false);
    installer.setCrashMarkerFile(m_marker);
    QCOMPARE(crashChild(&crashBySegmentationFault), SIGSEGV);

    // The child is a copy of this process, so its code lies at the same addresses: the faulting
    // function comes below the handler's frames, and its callers follow.
    const QByteArray report = readAll(reportFolder() + "/report.txt");
    const QList<QByteArray> frames = backtraceOf(report);
    const int faulting =
            frameWithin(frames, reinterpret_cast<const void *>(&crashBySegmentationFault), 4096);
    // A result above 0 means the handler's own frames come first.
    QVERIFY2(faulting > 0, report.constData());
    // At least two frames must follow, the callers of the faulting function.
    QVERIFY2(frames.size() > faulting + 2, report.constData());
    // A frame names its module with an offset that addr2line reads against the build.
    const QByteArray program =
            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + "(+0x";
    QVERIFY2(frames[faulting].contains(program), frames[faulting].constData());
    QVERIFY2(frames[faulting + 1].contains(program), frames[faulting + 1].constData());
}

void TestCrashInstaller::reportCarriesNewestLogsAndFiles()
{
    const QString logs = QDir::homePath() + "/logs";
    QVERIFY(QDir().mkpath(logs));
    // Fifteen logs whose age does not follow their names, and files that do not match.
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    QVector<QString> newestFirst(15);
    for (int i = 0; i < 15; ++i) {
        const QString name = QStringLiteral("lumograph_%1.txt").arg(i, 2, 10, QLatin1Char('0'));
        // Since 7 and 15 share no factor, every age 0 to 14 is used once: i = 1 gets 7, i = 2 gets
        // 14; a larger age is a newer file, so lumograph_02.txt comes first.
        const int age = (i * 7) % 15;
        writeFile(logs + '/' + name, name.toLatin1(), start.addSecs(60 * age));
        newestFirst[14 - age] = name;
    }
    // Neither name matches lumograph*.txt, so neither may be collected.
    writeFile(logs + "/other.txt", "other");
    writeFile(logs + "/lumograph.ini", "ini");
    const QString home = QDir::homePath();
    writeFile(home + "/a.ini", "first settings");
    writeFile(home + "/b.ini", "second settings");
    writeFile(home + "/dxdiag.txt", "diagnostics");
    writeFile(home + "/removed.bin", "removed");

    // The last argument is true, the installer's no-GUI flag.
    CrashInstaller installer("Lumograph", "1.5.0", QString(), true);
    installer.addFile(home + "/dxdiag.txt", "DirectX diagnostic File");
    installer.addFile(home + "/a.ini", "Configuration File");
    // Same description as a.ini, and only b.ini reaches the report, so the later file replaces the
    // earlier.
    installer.addFile(home + "/b.ini", "Configuration File");
    installer.addFile(home + "/removed.bin", "Removed");
    // This empty path shares removed.bin's description, and neither appears in the report.
    installer.addFile(QString(), "Removed");
    // Collects at most ten matching logs, the newest first.
    installer.addLogFolder(logs, "lumograph*.txt", 10);
    installer.setCrashMarkerFile(m_marker);
    QCOMPARE(crashChild(&crashBySegmentationFault), SIGSEGV);

    const QString report = reportFolder();
    // The manifest lists the logs newest first, then the added files in the order given here.
    QByteArray manifest = "Application: Lumograph\nVersion: 1.5.0\nSignal: 11\nBacktrace:\n";
    const QStringList newest = newestFirst.mid(0, 10).toList();
    for (const QString &name : newest)
        manifest += "Log file: " + name.toLatin1() + '\n';
    manifest += "Configuration File: b.ini\nDirectX diagnostic File: dxdiag.txt\n";
    QCOMPARE(withoutFrames(readAll(report + "/report.txt")), manifest);

    QStringList expected = newest;
    expected << "b.ini"
             << "dxdiag.txt"
             << "report.txt";
    // entryList sorts by name, so the expected list is sorted too.
    expected.sort();
    QCOMPARE(QDir(report).entryList(QDir::Files, QDir::Name), expected);
    // The content confirms the second settings file was copied.
    QCOMPARE(readAll(report + "/b.ini"), QByteArray("second settings"));
    // Each log's content is its own name.
    QCOMPARE(readAll(report + '/' + newestFirst.first()), newestFirst.first().toLatin1());
    QCOMPARE(readAll(m_marker), QByteArray("\x02"));
}

void TestCrashInstaller::unwritableMarkerKeepsTheReport()
{
    writeFile(QDir::homePath() + "/settings.ini", "settings");
    // GUI flag off; one file is added so a report exists to check.
    CrashInstaller installer("Lumograph", "1.5.0", QString(), false);
    installer.addFile(QDir::homePath() + "/settings.ini", "Configuration File");
    // The folder does not exist, so the marker cannot be opened.
    installer.setCrashMarkerFile(QDir::homePath() + "/missing/.cf");

    // Captures stderr, which the forked child shares.
    StderrCapture debugOutput;
    QCOMPARE(crashChild(&crashBySegmentationFault), SIGSEGV);
    // The handler reports the unopenable marker on stderr.
    QVERIFY(debugOutput.text().contains("Can't open crash attribute file!!!\n"));
    // The report and its copied file are still written.
    QCOMPARE(readAll(reportFolder() + "/settings.ini"), QByteArray("settings"));
}

void TestCrashInstaller::secondInstallerStaysInert()
{
    CrashInstaller first("Lumograph", "1.5.0", QString(), false);
    first.setCrashMarkerFile(m_marker);
    {
        QTest::ignoreMessage(QtCriticalMsg, "Could not start crash reporter. The crash reporter "
                                            "is already installed.");
        // The destructor's debug message is expected as well and is ignored.
        QTest::ignoreMessage(QtDebugMsg, "__cdecl CrashInstaller::~CrashInstaller(void)");
        CrashInstaller second("Lumograph", "1.5.0", QString(), false);
    }
    // Destroying the inert one left the first installation in place.
    QCOMPARE(crashChild(&crashByAbort), SIGABRT);
    QCOMPARE(readAll(m_marker), QByteArray("\x02"));
}

void TestCrashInstaller::uninstallRestoresSignals()
{
    // Whatever handled the signal before comes back.
    struct sigaction before = {};
    struct sigaction testAction = {};
    // A lambda without captures converts to a plain handler function.
    testAction.sa_handler = [](int) {
        ::_exit(42);
    };
    ::sigaction(SIGSEGV, &testAction, &before);
    {
        // Created and destroyed before the crash, which must restore the test handler.
        CrashInstaller installer("Lumograph", "1.5.0", QString(), false);
        installer.setCrashMarkerFile(m_marker);
    }
    // The child runs the test handler, which exits with 42.
    const int ending = crashChild(&crashBySegmentationFault);
    ::sigaction(SIGSEGV, &before, nullptr);
    QCOMPARE(ending, -42);
    // The crash installer did nothing: the marker keeps byte 1 and no report folder exists.
    QCOMPARE(readAll(m_marker), QByteArray("\x01"));
    QCOMPARE(reportFolder(), QString());
}

LUMOGRAPH_TEST_MAIN(TestCrashInstaller)
#include "tst_crashinstaller.moc"
