/*
 * Checks the process-wide message handler, which writes each formatted line to a rotating log file
 * and a coloured copy to stderr. initTestCase installs OrbLogger::messageHandler and follows
 * logFileNameChanged, so currentFile() always names the file being written. Most tests record that
 * file's size, log through qInfo or call the handler directly, then read back only the bytes added
 * after that size. init renews the StderrCapture, so each test sees only its own stderr. All tests
 * share one log folder and one current file, so a rotation in one test changes the file the later
 * tests start from.
 */
#include "support/stderrcapture.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <memory>
#include <thread>
#include <unistd.h>

#include "orblogger.h"
#include "tracelogger.h"

namespace {

// Matches hh:mm:ss.zzz plus a colon, the start of every line; the backslashes are doubled because
// the text is used inside regular expressions.
const char *const timePattern = "\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d:";

// The current thread id in decimal, padded on the left to width 5 as the logger prints it; longer
// ids are not cut.
QString threadIdText()
{
    return QString::number(quintptr(QThread::currentThreadId())).rightJustified(5, ' ');
}

// Returns the bytes from offset from to the end, or an empty array if the file cannot be opened or
// seeked; passing a size taken before logging yields just the new lines.
QByteArray readFile(const QString &path, qint64 from = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return {};
    return file.readAll();
}

// Opening with ReadWrite creates a missing file, which is how startupReportRemovesOldestRunLogs
// makes its fake files before dating them.
void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// One byte over 0x80000 'x' characters. As rotatesPastSizeLimit shows, a single qInfo of this text
// is enough to send the next line to a new file.
QByteArray bigText()
{
    return QByteArray(0x80000 + 1, 'x');
}

} // namespace

class TestOrbLogger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void lineLayout_data();
    void lineLayout();
    void functionColumn_data();
    void functionColumn();
    void debugFollowsLoggingRules();
    void debugWithOtherLoggingRules();
    void indentMarkers();
    void traceScope();
    void rotatesPastSizeLimit();
    void numbersNamesWithinOneSecond();
    void startupReport();
    void startupReportRemovesOldestRunLogs_data();
    void startupReportRemovesOldestRunLogs();
    void survivesUnusableLogFolder_data();
    void survivesUnusableLogFolder();
    void eightThreadsAtOnce();

private:
    QString currentFile() const;
    QByteArray logAndRead(QtMsgType type, const char *function, const QString &text);

    // Handler that was active before initTestCase; cleanupTestCase puts it back.
    QtMessageHandler m_previousHandler = nullptr;
    QString m_folder;
    // Mutable so the const currentFile() can lock it; it guards m_currentFile, which is written on
    // whichever thread emits logFileNameChanged.
    mutable QMutex m_fileLock;
    QString m_currentFile;
    std::unique_ptr<StderrCapture> m_stderr;
};

void TestOrbLogger::initTestCase()
{
    OrbLogger::setLogFolderName(QStringLiteral("Logger Test"));
    m_folder = OrbLogger::logDirPath();
    // The log folder is derived from the folder name as ~/.<name>/log under the home path.
    QCOMPARE(m_folder, QDir::homePath() + "/.Logger Test/log");
    QVERIFY(QFileInfo(m_folder).isDir());

    // Worker threads open files too: the name is kept under a lock.
    connect(
            OrbLogger::instance(), &OrbLogger::logFileNameChanged, this,
            [this](const QString &name) {
                QMutexLocker locker(&m_fileLock);
                m_currentFile = name;
            },
            Qt::DirectConnection);
    m_previousHandler = qInstallMessageHandler(OrbLogger::messageHandler);
    // Swallows the stderr copy of the first line, which no test's capture exists for yet.
    StderrCapture quiet;
    // The first line creates the log file, and with it the first logFileNameChanged that sets
    // currentFile().
    qInfo("first line");
    QVERIFY(QFileInfo::exists(currentFile()));
}

void TestOrbLogger::cleanupTestCase()
{
    qInstallMessageHandler(m_previousHandler);
}

void TestOrbLogger::init()
{
    m_stderr = std::make_unique<StderrCapture>();
}

void TestOrbLogger::cleanup()
{
    m_stderr.reset();
}

QString TestOrbLogger::currentFile() const
{
    QMutexLocker locker(&m_fileLock);
    return m_currentFile;
}

// Calls the handler directly with a made-up context, so a test can choose the function name or
// pass null. It returns only the appended bytes, or "(file changed)" when the line landed in a new
// file, so comparisons fail visibly rather than read the wrong file.
QByteArray TestOrbLogger::logAndRead(QtMsgType type, const char *function, const QString &text)
{
    const QString file = currentFile();
    const qint64 size = QFileInfo(file).size();
    const QMessageLogContext context("file.cpp", 1, function, "default");
    OrbLogger::messageHandler(type, context, text);
    return file == currentFile() ? readFile(file, size) : QByteArray("(file changed)");
}

// expected holds everything after the timestamp, with %1 for the padded thread id. Levels print as
// (I), (W), (!) and (x), a fatal line adds "Application terminated.", and line feeds in the text
// become CRLF.
void TestOrbLogger::lineLayout_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("colour");

    // The function column is padded to 40 characters and followed by ": ".
    const QString column = QStringLiteral("Document::setTool()").leftJustified(40) + ": ";
    QTest::newRow("info") << int(QtInfoMsg) << QByteArray() << "hello"
                          << " (I) %1: hello"
                          << "\x1b[37m";
    QTest::newRow("warning") << int(QtWarningMsg) << QByteArray() << "careful"
                             << " (W) %1: careful"
                             << "\x1b[35m";
    QTest::newRow("critical") << int(QtCriticalMsg) << QByteArray() << "broken"
                              << " (!) %1: broken"
                              << "\x1b[31m";
    // The test goes on after this row, so the direct handler call with QtFatalMsg must write the
    // line and return.
    QTest::newRow("fatal") << int(QtFatalMsg) << QByteArray() << "gone"
                           << " (x) %1: gone\r\nApplication terminated."
                           << "\x1b[31m";
    QTest::newRow("function column")
            << int(QtInfoMsg) << QByteArray("void Document::setTool(int)") << "tool"
            << " (I) %1: " + column + "tool"
            << "\x1b[37m";
    QTest::newRow("text with line feed") << int(QtInfoMsg) << QByteArray() << "one\ntwo"
                                         << " (I) %1: one\r\ntwo"
                                         << "\x1b[37m";
    QTest::newRow("unicode") << int(QtInfoMsg) << QByteArray() << QStringLiteral("Größe ✓")
                             << QStringLiteral(" (I) %1: Größe ✓") << "\x1b[37m";
}

void TestOrbLogger::lineLayout()
{
    QFETCH(int, type);
    QFETCH(QByteArray, function);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, colour);

    const QString line = QString::fromUtf8(logAndRead(QtMsgType(type), function.constData(), text));
    // Anchors the whole output: timestamp, escaped expected text with the thread id, and exactly
    // one trailing CRLF.
    const QRegularExpression layout(
            QStringLiteral("^%1%2\r\n$")
                    .arg(timePattern, QRegularExpression::escape(expected.arg(threadIdText()))));
    QVERIFY2(layout.match(line).hasMatch(), qPrintable(line));

    // The debugger form: a white line, the level's colour from where the text begins.
    QString plain = line;
    // The stderr copy uses LF, so the file line is converted and its final newline dropped; the
    // expected stderr text adds it back after the reset sequence.
    plain.replace("\r\n", "\n").chop(1);
    // Searching from index 13 skips "hh:mm:ss.zzz:" (8 + 1 + 3 + 1 characters), whose digits could
    // otherwise match; only the text's first line is searched for, because later lines come after
    // the colour switch anyway.
    const int textAt = plain.indexOf(text.section('\n', 0, 0), 13);
    QCOMPARE(QString::fromUtf8(m_stderr->text()),
             "\x1b[37m" + plain.left(textAt) + colour + plain.mid(textAt) + "\x1b[0m\n");
}

// Signatures are reduced to Class::method(): return types, calling conventions, parameters, const
// and template notes are dropped, lambdas become ::lambda(), operator() stays, and the result is
// cut to 40 characters.
void TestOrbLogger::functionColumn_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QString>("column");

    QTest::newRow("cdecl") << QByteArray("void __cdecl OrbApplication::showSplash(void)")
                           << "OrbApplication::showSplash()";
    QTest::newRow("thiscall") << QByteArray("void __thiscall Document::setTool(enum Enums::Tool)")
                              << "Document::setTool()";
    QTest::newRow("msvc lambda")
            << QByteArray("auto __cdecl Ui::init::<lambda_1>::operator ()(void) const")
            << "Ui::init::lambda()";
    QTest::newRow("return type") << QByteArray("void OrbApplication::showSplash()")
                                 << "OrbApplication::showSplash()";
    QTest::newRow("template return type")
            << QByteArray("static std::map<int, int> Cache<T>::find(T) [with T = int]")
            << "Cache<T>::find()";
    QTest::newRow("anonymous namespace")
            << QByteArray("const char* {anonymous}::name()") << "{anonymous}::name()";
    QTest::newRow("constructor lambda")
            << QByteArray("Ui::Ui(int&, char**)::<lambda()>") << "Ui::Ui::lambda()";
    QTest::newRow("const method lambda")
            << QByteArray("Ui::show() const::<lambda(int)>") << "Ui::show::lambda()";
    QTest::newRow("operator") << QByteArray("bool Filter::operator()(int)") << "Filter::operator()";
    QTest::newRow("plain name") << QByteArray("Application::close") << "Application::close";
    // "AVeryLongClassNameIndeed::andAnEvenLonge" is 24 + 2 + 14 = 40 characters, so the cut falls
    // inside the method name.
    QTest::newRow("cut to 40") << QByteArray(
                                          "void AVeryLongClassNameIndeed::andAnEvenLongerMethod()")
                               << "AVeryLongClassNameIndeed::andAnEvenLonge";
    // TraceLogger's destructor gives an empty column; traceScope shows its lines carry the traced
    // name instead.
    QTest::newRow("trace logger") << QByteArray("TraceLogger::~TraceLogger()") << "";
}

void TestOrbLogger::functionColumn()
{
    QFETCH(QByteArray, signature);
    QFETCH(QString, column);

    const QString line = QString::fromUtf8(logAndRead(QtInfoMsg, signature.constData(), "text"));
    // Even an empty column is padded to 40 characters.
    const QString expected = ": " + column.leftJustified(40) + ": text\r\n";
    QVERIFY2(line.endsWith(expected), qPrintable(line));
}

void TestOrbLogger::debugFollowsLoggingRules()
{
    // The variable is read when the logger is created; any value enables debug lines.
    const QByteArray line = logAndRead(QtDebugMsg, nullptr, "debug line");
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
        QVERIFY2(line.contains(" (D) ") && line.endsWith(": debug line\r\n"), line);
        QVERIFY(m_stderr->text().contains("debug line"));
    } else {
        // Without the variable, a debug line reaches neither the file nor stderr.
        QCOMPARE(line, QByteArray());
        QCOMPARE(m_stderr->text(), QByteArray());
    }
}

// Reruns this binary as a child with only debugFollowsLoggingRules and the variable flipped:
// removed if the parent has it, set to empty if not. Both branches of that test therefore run in
// every run, and the empty value also counts as set.
void TestOrbLogger::debugWithOtherLoggingRules()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (environment.contains("QT_LOGGING_RULES"))
        environment.remove("QT_LOGGING_RULES");
    else
        environment.insert("QT_LOGGING_RULES", "");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"debugFollowsLoggingRules"});
    // Waits up to 60 s; a crash or a nonzero exit fails the test, with the child's standard output
    // as the message.
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardOutput());
}

// A lone "<" or ">" is taken as an indent marker: it writes nothing to the file or to stderr. "<"
// lowers the level, ">" raises it, and each step is two spaces after the thread id.
void TestOrbLogger::indentMarkers()
{
    const QString file = currentFile();
    const qint64 size = QFileInfo(file).size();
    for (const char *marker : {"<", "<", "<", ">"})
        qInfo("%s", marker);
    QCOMPARE(QFileInfo(file).size(), size);
    QCOMPARE(m_stderr->text(), QByteArray());

    // Three lowerings at level 0 kept it at 0, so one raise gives one step.
    const QByteArray prefix = threadIdText().toLatin1() + ": ";
    QVERIFY(logAndRead(QtInfoMsg, nullptr, "inner").endsWith(prefix + "  inner\r\n"));
    qInfo("<");
    // One more "<" brings the level back to 0 for the later tests.
    QVERIFY(logAndRead(QtInfoMsg, nullptr, "outer").endsWith(prefix + "outer\r\n"));
}

// TraceLogger writes Entering on construction and Leaving with the elapsed time on destruction,
// under its own function name, and drops "__thiscall " from the description; lines logged inside
// get one indent step. Splitting on CRLF leaves an empty fourth element after the last line.
void TestOrbLogger::traceScope()
{
    const QString file = currentFile();
    const qint64 size = QFileInfo(file).size();
    {
        TraceLogger trace("Application::close", "Close __thiscall application");
        qInfo("inside");
    }
    const QStringList lines = QString::fromUtf8(readFile(file, size)).split("\r\n");
    QCOMPARE(lines.size(), 4);
    const QString traced = QStringLiteral("Application::close").leftJustified(40) + ": ";
    QVERIFY2(lines[0].endsWith(traced + "Entering 'Close application'"), qPrintable(lines[0]));
    QVERIFY2(lines[1].endsWith(QStringLiteral("TestOrbLogger::traceScope()").leftJustified(40) +
                               ":   inside"),
             qPrintable(lines[1]));
    const QRegularExpression leaving(QRegularExpression::escape(traced) +
                                     "Leaving 'Close application'\\. Elapsed time: \\d+$");
    QVERIFY2(leaving.match(lines[2]).hasMatch(), qPrintable(lines[2]));
    QCOMPARE(lines[3], QString());
}

void TestOrbLogger::rotatesPastSizeLimit()
{
    // The temporary QFile creates an empty hidden file; the checks below show that such a file is
    // left out of the names list.
    QFile(m_folder + "/.cf").open(QIODevice::WriteOnly);
    const QString first = currentFile();
    QSignalSpy nameSpy(OrbLogger::instance(), &OrbLogger::logFileNameChanged);
    QSignalSpy namesSpy(OrbLogger::instance(), &OrbLogger::logFileNamesChanged);

    qInfo("%s", bigText().constData());
    // The line that crosses the limit stays in the old file; the switch happens at the next line.
    QCOMPARE(currentFile(), first);
    qInfo("next line");

    // Each signal must fire exactly once, and the new name follows the pattern
    // <app>_yyyy-MM-dd_hh_mm_ss with an optional -N before .txt.
    const QString second = currentFile();
    QVERIFY(second != first);
    QCOMPARE(nameSpy.count(), 1);
    QCOMPARE(nameSpy.at(0).at(0).toString(), second);
    QCOMPARE(namesSpy.count(), 1);
    const QStringList names = namesSpy.at(0).at(0).toStringList();
    QVERIFY(names.contains(first) && names.contains(second));
    QVERIFY(!names.contains(m_folder + "/.cf"));

    QVERIFY(readFile(first).endsWith(bigText() + "\r\n"));
    QVERIFY(readFile(second).endsWith(": next line\r\n"));
    const QRegularExpression name(
            "/tst_orblogger_\\d{4}-\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d\\d(-\\d+)?\\.txt$");
    QVERIFY2(name.match(second).hasMatch(), qPrintable(second));
}

void TestOrbLogger::numbersNamesWithinOneSecond()
{
    // Files of this second and the next two already exist, as after runs started just before.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList bases;
    // Covering now, now + 1 s and now + 2 s means that whichever of those seconds the new file is
    // named after, its .txt and -1.txt already exist, forcing the -2 suffix.
    for (int second = 0; second < 3; ++second) {
        const QString base =
                m_folder + "/tst_orblogger_" + now.addSecs(second).toString("yyyy-MM-dd_hh_mm_ss");
        for (const QString &name : {base + ".txt", base + "-1.txt"})
            QVERIFY(QFile(name).open(QIODevice::WriteOnly));
        bases += base;
    }
    qInfo("%s", bigText().constData());
    qInfo("in a numbered file");
    const QString name = currentFile();
    // chopped(6) strips "-2.txt" to get back the base name.
    QVERIFY2(bases.contains(name.chopped(6)) && name.endsWith("-2.txt"), qPrintable(name));
}

// logStartupInfo writes two blank lines, 60 dashes and "Application started", then its entries
// with no function column, and ends with an empty message.
void TestOrbLogger::startupReport()
{
    const QString file = currentFile();
    const qint64 size = QFileInfo(file).size();
    // QT_SCALE_FACTOR is set only for the call, so the report's override line has a known value.
    qputenv("QT_SCALE_FACTOR", "1");
    OrbLogger::instance()->logStartupInfo("9.8.7");
    qunsetenv("QT_SCALE_FACTOR");
    const QString report = QString::fromUtf8(readFile(file, size));

    QVERIFY2(report.startsWith("\r\n\r\n" + QString(60, '-') + "\r\nApplication started\r\n"),
             qPrintable(report));
    // No function column while the report runs.
    const QString prefix = QStringLiteral("\r\n%1 \\(I\\) %2: ")
                                   .arg(timePattern, QRegularExpression::escape(threadIdText()));
    for (const QString &entry :
         {QStringLiteral("OS version: \"%1\"").arg(QSysInfo::prettyProductName()),
          QStringLiteral("BuildVersion: \"9.8.7\""),
          QStringLiteral("PID: %1").arg(QCoreApplication::applicationPid()),
          QStringLiteral("Qt::AA_DisableHighDpiScaling: false"),
          QStringLiteral("Overrided QT_SCALE_FACTOR found: \"1\""),
          QStringLiteral("Qt Screen 0: primary, winScale: 100%, pixelRatio: 1, ")}) {
        QVERIFY2(report.contains(QRegularExpression(prefix + QRegularExpression::escape(entry))),
                 qPrintable(entry));
    }
    QVERIFY(report.endsWith(threadIdText() + ": \r\n"));
    QVERIFY(!report.contains("QT_DEVICE_PIXEL_RATIO"));

    // The column is back afterwards.
    const QString after = QString::fromUtf8(logAndRead(QtInfoMsg, "void A::b()", "after"));
    QVERIFY(after.endsWith(QStringLiteral("A::b()").leftJustified(40) + ": after\r\n"));
}

// With the current log counted, 12 run logs in all leave 10 (the two oldest go), while 9 in all
// are all kept.
void TestOrbLogger::startupReportRemovesOldestRunLogs_data()
{
    QTest::addColumn<int>("olderRuns");
    QTest::addColumn<int>("removed");
    // Many short runs, as hand-overs to a running instance leave: the oldest logs go.
    QTest::newRow("eleven older runs") << 11 << 2;
    QTest::newRow("nine runs in all") << 8 << 0;
}

void TestOrbLogger::startupReportRemovesOldestRunLogs()
{
    QFETCH(int, olderRuns);
    QFETCH(int, removed);
    const QString current = currentFile();
    // Hidden files are listed too, so leftovers such as .cf from earlier tests are removed as
    // well; only the current log stays.
    for (const QFileInfo &entry : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (entry.absoluteFilePath() != current)
            QVERIFY(QFile::remove(entry.absoluteFilePath()));
    }
    // The files that are no run logs are the oldest of all, and stay whatever their number.
    const QStringList others = {".cf", "dxdiag.txt", "notes.bin", "other_2020-01-01_00_00_00.txt",
                                "tst_orblogger.ini"};
    QStringList runs;
    for (int i = 0; i < olderRuns; ++i)
        runs += QStringLiteral("tst_orblogger_2020-01-01_00_00_%1.txt").arg(i, 2, 10, QChar('0'));
    // Times lie 30 days back, one minute apart in list order: the other files are oldest, then
    // runs[0], runs[1] and so on, and the current file is newest.
    const QDateTime base = QDateTime::currentDateTime().addDays(-30);
    int minute = 0;
    for (const QString &name : others + runs)
        setModified(m_folder + '/' + name, base.addSecs(60 * minute++));

    OrbLogger::instance()->logStartupInfo("1.0");
    const QStringList left = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : others)
        QVERIFY2(left.contains(name), qPrintable(name));
    QVERIFY(left.contains(QFileInfo(current).fileName()));
    for (int i = 0; i < runs.size(); ++i)
        QCOMPARE(left.contains(runs[i]), i >= removed);
}

void TestOrbLogger::survivesUnusableLogFolder_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("folder path taken by a file") << false;
    QTest::newRow("read-only folder") << true;
}

void TestOrbLogger::survivesUnusableLogFolder()
{
    QFETCH(bool, readOnly);
    // Running as root ignores the missing write permission, so that row could not fail to write.
    if (readOnly && ::geteuid() == 0)
        QSKIP("root writes into read-only folders");

    const QString moved = m_folder + ".moved";
    if (readOnly) {
        QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner));
    } else {
        QVERIFY(QDir().rename(m_folder, moved));
        QVERIFY(QFile(m_folder).open(QIODevice::WriteOnly));
    }
    const QString before = currentFile();
    // The big line makes the next lines need a new file, which cannot be created; the name must
    // not change, and those lines go to stderr only.
    qInfo("%s", bigText().constData());
    qInfo("only on stderr 1");
    qInfo("only on stderr 2");
    QCOMPARE(currentFile(), before);
    const QByteArray debugOutput = m_stderr->text();
    QVERIFY(debugOutput.contains("only on stderr 1\x1b[0m\n"));
    QVERIFY(debugOutput.contains("only on stderr 2\x1b[0m\n"));

    if (readOnly) {
        QVERIFY(QFile::setPermissions(m_folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    } else {
        QVERIFY(QFile::remove(m_folder));
        QVERIFY(QDir().rename(moved, m_folder));
    }
    // Once the folder is usable again, the next line opens a new file; the lines logged meanwhile
    // are not written into it.
    qInfo("back in a file");
    QVERIFY(currentFile() != before);
    const QByteArray text = readFile(currentFile());
    QVERIFY(text.endsWith(": back in a file\r\n"));
    QVERIFY(!text.contains("only on stderr"));
}

// Eight threads log 2000 lines each at once; every line must stay whole and each thread's numbers
// must appear in order, both in the files and on stderr.
void TestOrbLogger::eightThreadsAtOnce()
{
    constexpr int threadCount = 8;
    constexpr int lineCount = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < lineCount; ++i)
                qInfo("worker %d line %d", t, i);
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    // \S.{39} matches a 40-character function column whose first character is not a space.
    const QRegularExpression line(
            QStringLiteral("^%1 \\(I\\) +\\d+: \\S.{39}: worker (\\d) line (\\d+)$")
                    .arg(timePattern));
    const auto check = [&](const QStringList &lines) {
        QVector<int> next(threadCount, 0);
        for (const QString &text : lines) {
            if (!text.contains("worker "))
                continue;
            const QRegularExpressionMatch match = line.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            int &expected = next[match.captured(1).toInt()];
            QCOMPARE(match.captured(2).toInt(), expected);
            ++expected;
        }
        QCOMPARE(next, QVector<int>(threadCount, lineCount));
    };

    QStringList fileLines;
    const QFileInfoList files =
            QDir(m_folder).entryInfoList({"*.txt"}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : files)
        fileLines += QString::fromUtf8(readFile(file.absoluteFilePath())).split("\r\n");
    check(fileLines);

    QStringList debugLines = QString::fromUtf8(m_stderr->text()).split('\n');
    for (QString &text : debugLines)
        text.remove(QRegularExpression("\x1b\\[\\d+m"));
    check(debugLines);
}

LUMOGRAPH_TEST_MAIN(TestOrbLogger)
#include "tst_orblogger.moc"
