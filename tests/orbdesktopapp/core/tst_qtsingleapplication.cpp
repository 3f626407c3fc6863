// Every instance runs in a process of its own: this executable started again with "--peer".
// Every line an instance logs is printed as "log " and the text, as well as forwarded.
//   --peer serve [busy] [files=N]
//                         prints its role; the primary prints every message it receives and
//                         runs until its standard input closes. Busy, its GUI thread first
//                         blocks outside any event loop until a line comes on standard input.
//                         With files, it may open at most N files. A line "close" asks it to
//                         stop taking messages and prints "closed" or "turned down".
//   --peer send TIMEOUT   prints its role, sends its standard input as the message and prints
//                         "sent", whether it was delivered and the milliseconds it took
//   --peer handover TIMEOUT TEXT
//                         the same with the text given; when this instance runs instead of the
//                         one it sent to, prints "took over" and serves as above
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/qtsingleapplication.h"
#include "platform/singleinstanceframe.h"
#include "platform/singleinstanceinbox.h"
#include "platform/singleinstancelistener.h"
#include "support/testenvironment.h"

namespace {

// Ends the text with a newline and writes it to standard output, where the test's Instance reads
// it through its QProcess pipe.
void printLine(const QByteArray &line)
{
    // One write: the listening thread logs too.
    const QByteArray whole = line + '\n';
    std::fwrite(whole.constData(), 1, size_t(whole.size()), stdout);
    // Standard output is a pipe here and so is buffered: without the flush a line could wait until
    // the process exits, and role() or waitForLine() would time out.
    std::fflush(stdout);
}

// Installed by runPeer as the message handler, so every qDebug or qWarning of the peer reaches
// both channels. The "log " prefix lets Instance::output() and Instance::logged() tell these lines
// from printed ones. The copy on standard error shows up in the test's own output, because
// Instance forwards that channel. The message type and context are ignored.
void printLogged(QtMsgType, const QMessageLogContext &, const QString &text)
{
    printLine("log " + text.toUtf8());
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Only "close" is understood; any other line, including the empty one that releases a busy
// primary, does nothing. A true result from stopTakingMessages prints "closed" and a false one
// "turned down", the two lines the tests wait for.
void runCommand(QtSingleApplication &app, const QByteArray &command)
{
    if (command == "close")
        printLine(app.stopTakingMessages() ? "closed" : "turned down");
}

// Runs the commands that come on standard input, one a line, and quits once it closes.
void serveCommands(QtSingleApplication &app)
{
    // Parented to the application, so it is deleted with it; it fires whenever standard input has
    // bytes to read or has reached its end.
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    // The notifier is the context object, so the connection ends when the notifier goes.
    QObject::connect(input, &QSocketNotifier::activated, input,
                     [&app, input, pending = std::make_shared<QByteArray>()] {
                         char buffer[64];
                         // At most 64 bytes per activation; while more is waiting the notifier
                         // fires again.
                         const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
                         // Zero means the parent closed the write channel and a negative count is
                         // an error; both end the event loop. The notifier is disabled first
                         // because a descriptor at its end stays readable and would otherwise fire
                         // without pause.
                         if (count <= 0) {
                             input->setEnabled(false);
                             QCoreApplication::quit();
                             return;
                         }
                         pending->append(buffer, int(count));
                         // Runs every complete line in the buffer. Example: "close\ncl" runs
                         // "close" and keeps "cl" for the next read.
                         for (int end; (end = pending->indexOf('\n')) >= 0;) {
                             runCommand(app, pending->left(end));
                             pending->remove(0, end + 1);
                         }
                     });
}

// Prints each received message, optionally keeps the GUI thread busy first, then runs the event
// loop until standard input closes; the exit code is that of exec().
int serve(QtSingleApplication &app, const QStringList &arguments)
{
    // The printed flag is 1 when the slot ran on the application's thread and 0 otherwise. The
    // text goes as hex of its UTF-8 so that newlines or spaces in it cannot break the line format:
    // "a\n" prints "610a". Instance::messages() decodes it.
    QObject::connect(&app, &QtSingleApplication::messageReceived, [&app](const QString &text) {
        const bool guiThread = QThread::currentThread() == app.thread();
        printLine("message " + QByteArray::number(guiThread) + ' ' + text.toUtf8().toHex());
    });
    // Reads byte by byte, blocking, before any event loop runs, so the GUI thread handles no
    // events until a newline or the end of input. Reading one byte at a time leaves everything
    // after the newline on the descriptor for the notifier set up next.
    if (arguments.contains(QLatin1String("busy"))) {
        QByteArray line;
        char c = 0;
        while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
            line += c;
        // The released line is run as a command, so "close\n" both releases a busy primary and
        // asks it to stop; a bare "\n" releases it only.
        runCommand(app, line);
    }
    // Set up only after the busy read, so the blocking read and the notifier never compete for the
    // same bytes.
    serveCommands(app);
    return app.exec();
}

// The limit on open files, as "files=N" among the arguments sets it, before anything opens one.
void limitOpenFiles(int argc, char *argv[])
{
    // Each "files=N" argument sets the soft limit to N and keeps the hard limit that getrlimit
    // reported; with "files=160" the process may hold 160 descriptors.
    for (int i = 1; i < argc; ++i) {
        if (qstrncmp(argv[i], "files=", 6) != 0)
            continue;
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = rlim_t(QByteArray(argv[i] + 6).toInt());
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Body of every peer process. The order matters: the handler is installed first so that the
// constructor's own logging is captured, and the file limit is set before the application opens
// anything. The role line is printed before all else, because Instance::role() takes the first
// printed line.
int runPeer(int argc, char *argv[])
{
    qInstallMessageHandler(printLogged);
    limitOpenFiles(argc, argv);
    QtSingleApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool secondary = app.isRunning();
    printLine(secondary ? "secondary" : "primary");

    // Arguments are the program, "--peer", the mode, the timeout in milliseconds and, for
    // handover, the text.
    const QString mode = arguments.value(2);
    if (mode == QLatin1String("send") || mode == QLatin1String("handover")) {
        QString text = arguments.value(4);
        if (mode == QLatin1String("send")) {
            // Reads standard input until its end, which Instance causes for "send" by closing the
            // write channel right after the input.
            QFile input;
            input.open(stdin, QIODevice::ReadOnly);
            text = QString::fromUtf8(input.readAll());
        }
        QElapsedTimer timer;
        timer.start();
        // The timer measures only sendMessage, so the printed milliseconds cover the attempt with
        // the given timeout.
        const bool sent = app.sendMessage(text, arguments.value(3).toInt());
        // A delivered message in 12 milliseconds prints "sent 1 12"; a failed one "sent 0 ...".
        printLine("sent " + QByteArray::number(sent) + ' ' + QByteArray::number(timer.elapsed()));
        // Only a handover that found an earlier instance, failed to deliver, and now finds none
        // running goes on to serve. Every other case exits with 0 when delivered and 1 otherwise,
        // which sendWithoutRunningInstance expects from a lone sender.
        if (mode == QLatin1String("send") || sent || app.isRunning() || !secondary)
            return sent ? 0 : 1;
        printLine("took over");
        return serve(app, arguments);
    }
    // A secondary started in any other mode exits at once with 0 and sends nothing; a primary
    // serves.
    if (app.isRunning())
        return 0;
    return serve(app, arguments);
}

// One instance in its own process.
class Instance
{
public:
    // Starts this executable with "--peer" and the arguments, in the given environment. Standard
    // output is captured for lines(); standard error goes straight to the test's own. Input
    // written here is buffered until the process has started. Only "send" gets its write channel
    // closed, so its peer reads the whole input and then sees the end; a serving peer keeps
    // running until finish() or the destructor closes its input.
    Instance(const QProcessEnvironment &environment, const QStringList &arguments,
             const QByteArray &input = QByteArray())
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        QStringList{QStringLiteral("--peer")} + arguments);
        if (!input.isEmpty())
            m_process.write(input);
        if (arguments.value(0) == QLatin1String("send"))
            m_process.closeWriteChannel();
    }

    // A peer stopped with SIGSTOP would never see its input close, so it is continued first.
    // Closing the input ends a serving peer normally; one still running after ten seconds is
    // killed, and the second wait reaps it.
    ~Instance()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGCONT);
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }

    qint64 pid() const { return m_process.processId(); }
    // Waits until the bytes are in the pipe, so a busy peer blocked in its read gets them without
    // the test's event loop having to run.
    void write(const QByteArray &input)
    {
        m_process.write(input);
        m_process.waitForBytesWritten();
    }
    // Sends the signal number to the peer's process id, for SIGSTOP, SIGCONT and SIGKILL in the
    // tests.
    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }

    // Appends what the peer printed since the last call and moves every complete line into
    // m_lines, keeping the unfinished rest. The search starts at the old size, since the bytes
    // before it are known to hold no newline. Example: m_partial "pri" plus "mary\nsec" gives the
    // line "primary" and leaves "sec". The returned list holds every line so far, never just the
    // new ones.
    QByteArrayList lines()
    {
        // Split as it comes: waiting on a long message would split it anew at every look.
        const int searched = m_partial.size();
        m_partial += m_process.readAllStandardOutput();
        int end = m_partial.indexOf('\n', searched);
        if (end >= 0) {
            int start = 0;
            for (; end >= 0; end = m_partial.indexOf('\n', start)) {
                m_lines << m_partial.mid(start, end - start);
                start = end + 1;
            }
            m_partial.remove(0, start);
        }
        return m_lines;
    }

    // The lines it printed, without those it logged.
    QByteArrayList output()
    {
        QByteArrayList printed;
        for (const QByteArray &line : lines()) {
            if (!line.startsWith("log "))
                printed << line;
        }
        return printed;
    }

    // Used in failure messages and to check that a peer logged a given sentence; each logged line
    // ends with a newline.
    QString logged()
    {
        QString text;
        for (const QByteArray &line : lines()) {
            if (line.startsWith("log "))
                text += QString::fromUtf8(line.mid(4)) + QLatin1Char('\n');
        }
        return text;
    }

    // Matches whole printed lines only; qWaitFor runs the event loop meanwhile, so the QProcess
    // keeps reading.
    bool waitForLine(const QByteArray &line, int timeout = 20000)
    {
        return QTest::qWaitFor([&] { return output().contains(line); }, timeout);
    }

    // The first printed line, which runPeer makes the role; an empty array when nothing was
    // printed within 20 seconds.
    QByteArray role()
    {
        return QTest::qWaitFor([&] { return !output().isEmpty(); }, 20000) ? output().constFirst()
                                                                           : QByteArray();
    }

    // "sent", whether it was delivered and the milliseconds it took, split at the blanks.
    QByteArrayList result()
    {
        for (const QByteArray &line : output()) {
            if (line.startsWith("sent "))
                return line.split(' ');
        }
        return {};
    }

    // The received messages, or a line saying that one arrived off the GUI thread.
    QStringList messages()
    {
        const QByteArrayList all = lines();
        for (; m_decodedLines < all.size(); ++m_decodedLines) {
            const QByteArray &line = all.at(m_decodedLines);
            if (line.startsWith("message 1 "))
                m_messages << QString::fromUtf8(QByteArray::fromHex(line.mid(10)));
            else if (line.startsWith("message "))
                m_messages << QStringLiteral("(off the GUI thread)");
        }
        return m_messages;
    }

    bool waitForMessages(int count, int timeout = 20000)
    {
        return QTest::qWaitFor([&] { return messages().size() >= count; }, timeout);
    }

    // True only when the process ended within the timeout.
    bool waitForEnd(int timeout = 20000) { return m_process.waitForFinished(timeout); }

    // Closes the input of a serving instance and waits for its normal end.
    bool finish(int timeout = 20000)
    {
        m_process.closeWriteChannel();
        return waitForEnd(timeout) && m_process.exitStatus() == QProcess::NormalExit;
    }

    int exitCode() const { return m_process.exitCode(); }

private:
    // Runs the peer; destroyed after the destructor body has ended it.
    QProcess m_process;
    // The start of a line still to come, and the lines so far.
    QByteArray m_partial;
    // Every complete line since start, never cleared; messages() indexes into it.
    QByteArrayList m_lines;
    // Decoded messages in the order they were printed.
    QStringList m_messages;
    // How many entries of m_lines messages() has already looked at.
    int m_decodedLines = 0;
};

// Prefixes the payload with its size as four big-endian bytes: "first" becomes 00 00 00 05
// followed by "first". hostileConnections writes such frames straight to the socket.
QByteArray frame(const QByteArray &payload)
{
    QByteArray header(4, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), header.data());
    return header + payload;
}

// lstat examines the entry itself, not a symlink's target. Private means owned by the current user
// with no permission bits for group or others.
bool isPrivate(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
           status.st_uid == ::getuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

// QtTest runs each private slot as a test, fed row by row by its _data slot; init() and cleanup()
// wrap every test. Each test starts peers with start(), which keeps them in m_instances, and all
// share m_environment and the folders under m_dir. Peers talk only through the runtime folder and
// their standard streams, so the tests read their printed lines and the files found there.
class TstQtSingleApplication : public QObject
{
    Q_OBJECT

public:
    // How runtimeFolder sets up XDG_RUNTIME_DIR before the first instance starts.
    enum class Runtime { Usable, Missing, File, ReadOnly, Unset, NoneAtAll };
    // Q_ENUM registers the enum with the meta-object system, as QTest::addColumn needs for a
    // column of this type.
    Q_ENUM(Runtime)
    enum class Leftover { Quit, Killed, KilledEmptyOldLock, AliveOldLock };
    Q_ENUM(Leftover)
    enum class Ending { Receipt, ClientCloses, ServerCloses, ClientHolds };
    Q_ENUM(Ending)
    enum class Gone { Finished, Killed };
    Q_ENUM(Gone)

private slots:
    void init();
    void cleanup();

    void deliversMessages_data();
    void deliversMessages();
    void sendWithoutRunningInstance();
    void runtimeFolder_data();
    void runtimeFolder();
    void hostileConnections_data();
    void hostileConnections();
    void leftoverOfEarlierInstance_data();
    void leftoverOfEarlierInstance();
    void simultaneousStarts_data();
    void simultaneousStarts();
    void stoppedPrimaryTimesOut_data();
    void stoppedPrimaryTimesOut();
    void twentyStartsInARow();
    void busyPrimaryAnswersAtOnce_data();
    void busyPrimaryAnswersAtOnce();
    void noReceiptOnceTheGateHasClosed();
    void stopTakingMessages_data();
    void stopTakingMessages();
    void takesOverOnceTheLockIsFree_data();
    void takesOverOnceTheLockIsFree();
    void connectionFlood_data();
    void connectionFlood();
    void waitingMessagesAreBounded_data();
    void waitingMessagesAreBounded();

private:
    // The instance is owned by m_instances and lives until cleanup().
    Instance *start(const QStringList &arguments, const QByteArray &input = QByteArray());
    // Sends the text from a new instance; true when it reported delivery.
    bool send(const QString &text, int timeout = 5000);
    // The folder that init() sets as XDG_RUNTIME_DIR.
    QString runtimePath() const { return m_dir->filePath(QStringLiteral("runtime")); }
    // The only file of this kind in the runtime folder.
    QString runtimeFile(const QString &suffix) const;

    // A fresh temporary folder for each test, holding home, tmp and runtime.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Copied into every peer at its start, so a test that changes it before start() changes that
    // peer's surroundings.
    QProcessEnvironment m_environment;
    // Cleared in cleanup(); each destructor ends its process.
    std::vector<std::unique_ptr<Instance>> m_instances;
};

// Each test gets its own home, temporary and runtime folders, so its peers find no socket or lock
// of another run. The runtime folder is made 0700, the mode an XDG runtime folder must have. The
// offscreen platform lets the peers' applications start without a display.
void TstQtSingleApplication::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const char *folder : {"home", "tmp", "runtime"})
        QVERIFY(QDir(m_dir->path()).mkpath(QLatin1String(folder)));
    QVERIFY(QFile::setPermissions(runtimePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("HOME"), m_dir->filePath(QStringLiteral("home")));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                         m_dir->filePath(QStringLiteral("home")));
    m_environment.insert(QStringLiteral("TMPDIR"), m_dir->filePath(QStringLiteral("tmp")));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimePath());
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
}

// Destroys every instance, which ends its process, before the next init() replaces the folder.
void TstQtSingleApplication::cleanup()
{
    m_instances.clear();
}

Instance *TstQtSingleApplication::start(const QStringList &arguments, const QByteArray &input)
{
    m_instances.push_back(std::make_unique<Instance>(m_environment, arguments, input));
    return m_instances.back().get();
}

// Delivery shows as a normal end, the role "secondary" and exit code 0, which runPeer returns only
// when sendMessage succeeded. The text goes to the peer as UTF-8 on its standard input.
bool TstQtSingleApplication::send(const QString &text, int timeout)
{
    Instance *sender = start({QStringLiteral("send"), QString::number(timeout)}, text.toUtf8());
    return sender->finish() && sender->role() == "secondary" && sender->exitCode() == 0;
}

// QDir::System is needed to list the socket and QDir::Files the lock. Zero or several matches give
// an empty string, which the tests check for.
QString TstQtSingleApplication::runtimeFile(const QString &suffix) const
{
    const QStringList names =
            QDir(runtimePath()).entryList({QLatin1Char('*') + suffix}, QDir::Files | QDir::System);
    return names.size() == 1 ? QDir(runtimePath()).filePath(names.constFirst()) : QString();
}

// Rows cover quotes, a newline and a leading dash in a path, the empty text, characters outside
// the Basic Multilingual Plane, and a megabyte.
void TstQtSingleApplication::deliversMessages_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("path") << QStringLiteral("/home/ann/Pictures/Sea 2023/-a \"b\"\n.jpg");
    QTest::newRow("empty") << QString();
    QTest::newRow("non-Latin") << QStringLiteral("写真 Ĳ \U0001F642");
    QTest::newRow("1 MB") << QString(1024 * 1024, QLatin1Char('m'));
}

void TstQtSingleApplication::deliversMessages()
{
    QFETCH(QString, text);

    Instance *primary = start({QStringLiteral("serve")});
    QCOMPARE(primary->role(), QByteArray("primary"));
    QVERIFY(send(text));
    QVERIFY(primary->waitForMessages(1));
    const QStringList messages = primary->messages();
    QCOMPARE(messages.size(), 1);
    // Sizes are compared with QCOMPARE so a failure shows two numbers; the text itself is checked
    // with QVERIFY, which prints no strings, so a megabyte is not dumped.
    QCOMPARE(messages.constFirst().size(), text.size());
    QVERIFY(messages.constFirst() == text);

    // A clean end leaves nothing behind.
    QVERIFY(primary->finish());
    // After finish() the runtime folder holds no entries: neither socket nor lock.
    QCOMPARE(QDir(runtimePath()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

// With nobody to receive, the sender itself becomes primary, reports "sent 0" and exits with 1.
void TstQtSingleApplication::sendWithoutRunningInstance()
{
    Instance *sender = start({QStringLiteral("send"), QStringLiteral("60000")}, "lonely");
    QVERIFY(sender->finish());
    QCOMPARE(sender->role(), QByteArray("primary"));
    QCOMPARE(sender->result().value(1), QByteArray("0"));
    QCOMPARE(sender->exitCode(), 1);
}

// Each expected folder is relative to the test's temporary folder; "<user>" stands for the owner's
// user name and is replaced in runtimeFolder.
void TstQtSingleApplication::runtimeFolder_data()
{
    QTest::addColumn<Runtime>("runtime");
    QTest::addColumn<QString>("socketFolder");

    // Qt makes a missing folder and falls back to a folder of the user's own in the temporary
    // folder; only when that fails too the temporary folder itself serves.
    QTest::newRow("usable") << Runtime::Usable << "runtime";
    QTest::newRow("missing") << Runtime::Missing << "elsewhere";
    QTest::newRow("a file") << Runtime::File << "tmp/runtime-<user>";
    QTest::newRow("read-only") << Runtime::ReadOnly << "tmp/runtime-<user>";
    QTest::newRow("unset") << Runtime::Unset << "tmp/runtime-<user>";
    QTest::newRow("none at all") << Runtime::NoneAtAll << "tmp";
}

// Sets up the runtime folder as the row says, then checks that a message arrives and where the
// only socket was made.
void TstQtSingleApplication::runtimeFolder()
{
    QFETCH(Runtime, runtime);
    QFETCH(QString, socketFolder);

    // The user name is taken from the owner of the temporary folder, which this process created.
    const QString user = QFileInfo(m_dir->path()).owner();
    socketFolder.replace(QStringLiteral("<user>"), user);
    const QString path = m_dir->filePath(QStringLiteral("elsewhere"));
    const auto makeFile = [](const QString &path) {
        return QFile(path).open(QIODevice::WriteOnly);
    };
    switch (runtime) {
    case Runtime::Usable:
        break;
    case Runtime::Missing:
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path);
        break;
    // A file where tmp/runtime-<user> would be made blocks that fallback as well; the case then
    // falls through to the file set up as XDG_RUNTIME_DIR.
    case Runtime::NoneAtAll:
        QVERIFY(makeFile(m_dir->filePath(QStringLiteral("tmp/runtime-")) + user));
        Q_FALLTHROUGH();
    case Runtime::File:
        QVERIFY(makeFile(path));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path);
        break;
    case Runtime::ReadOnly:
        // Without the owner's write bit nothing can be made in it.
        QVERIFY(QFile::setPermissions(runtimePath(), QFile::ReadOwner | QFile::ExeOwner));
        break;
    case Runtime::Unset:
        m_environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        break;
    }

    Instance *primary = start({QStringLiteral("serve")});
    QCOMPARE(primary->role(), QByteArray("primary"));
    QVERIFY(send(QStringLiteral("/tmp/a.png")));
    QVERIFY(primary->waitForMessages(1));
    QCOMPARE(primary->messages(), QStringList{QStringLiteral("/tmp/a.png")});

    // The socket takes no connection from other users.
    QStringList sockets;
    // Filtered with QDir::System only, the walk over the whole temporary folder yields special
    // files such as the socket, so one hit means one socket.
    QDirIterator it(m_dir->path(), QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        sockets << it.next();
    QCOMPARE(sockets.size(), 1);
    // Example: a socket in tmp/runtime-ann gives "tmp/runtime-ann", compared to the row's folder
    // after its user substitution.
    const QString folder = QDir(m_dir->path()).relativeFilePath(QFileInfo(sockets[0]).path());
    QCOMPARE(folder, socketFolder);
    QVERIFY(isPrivate(sockets[0]));
}

void TstQtSingleApplication::hostileConnections_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QStringList>("delivered");

    // Bytes that are not valid UTF-8; the expected message is their decoding by QString::fromUtf8.
    const QByteArray notUtf8("caf\xe9 \xff\xfe \xc3(");
    QTest::newRow("not UTF-8") << frame(notUtf8) << Ending::Receipt
                               << QStringList{QString::fromUtf8(notUtf8)};
    // Two whole frames and trailing junk: only the first frame is delivered, with a receipt.
    QTest::newRow("bytes after the message")
            << frame("first") + frame("second") + "junk" << Ending::Receipt
            << QStringList{QStringLiteral("first")};
    // Two of the four length bytes, then the client closes.
    QTest::newRow("cut off in the length")
            << QByteArray("\0\0", 2) << Ending::ClientCloses << QStringList();
    // Thirty bytes of a 104-byte frame: the four length bytes and 26 of the 100 text bytes.
    QTest::newRow("cut off in the text")
            << frame(QByteArray(100, 'x')).left(30) << Ending::ClientCloses << QStringList();
    // A length of 0xFFFFFFFF, far past any limit, followed by three bytes; the primary closes
    // without answering.
    QTest::newRow("length over the limit") << QByteArray("\xff\xff\xff\xff"
                                                         "abc",
                                                         7)
                                           << Ending::ServerCloses << QStringList();
    // The same cut frame as above, but the client keeps the connection open and waits.
    QTest::newRow("stalled") << frame(QByteArray(100, 'x')).left(30) << Ending::ClientHolds
                             << QStringList();
}

// Writes raw bytes to the primary's socket, checks how the connection ends, then that a normal
// sender still gets through and that only the expected messages were delivered.
void TstQtSingleApplication::hostileConnections()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Ending, ending);
    QFETCH(QStringList, delivered);

    Instance *primary = start({QStringLiteral("serve")});
    QCOMPARE(primary->role(), QByteArray("primary"));
    const QString socketPath = runtimeFile(QStringLiteral(".socket"));
    QVERIFY(!socketPath.isEmpty());

    QLocalSocket socket;
    socket.connectToServer(socketPath);
    QVERIFY(socket.waitForConnected(5000));
    socket.write(bytes);
    QVERIFY(socket.waitForBytesWritten(5000));
    switch (ending) {
    case Ending::Receipt:
        QTRY_VERIFY_WITH_TIMEOUT(socket.bytesAvailable() > 0, 20000);
        // The receipt is exactly one byte and nothing more.
        QCOMPARE(socket.readAll(), QByteArray("\x06"));
        break;
    case Ending::ClientCloses:
        socket.disconnectFromServer();
        break;
    case Ending::ServerCloses:
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 20000);
        QCOMPARE(socket.readAll(), QByteArray());
        break;
    case Ending::ClientHolds:
        break;
    }

    // The instance still serves others, also while a connection hangs.
    QVERIFY(send(QStringLiteral("after")));
    // The list of expected messages grows by "after" in the comparison below.
    QVERIFY(primary->waitForMessages(delivered.size() + 1));
    QCOMPARE(primary->messages(), delivered << QStringLiteral("after"));

    // The held connection is eventually dropped by the primary itself, and it delivered nothing:
    // "after" stays the only message.
    if (ending == Ending::ClientHolds) {
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 20000);
        QCOMPARE(primary->messages().size(), 1);
    }
}

void TstQtSingleApplication::leftoverOfEarlierInstance_data()
{
    QTest::addColumn<Leftover>("leftover");
    QTest::addColumn<QByteArray>("nextRole");

    QTest::newRow("quit") << Leftover::Quit << QByteArray("primary");
    QTest::newRow("killed") << Leftover::Killed << QByteArray("primary");
    QTest::newRow("killed, empty old lock")
            << Leftover::KilledEmptyOldLock << QByteArray("primary");
    QTest::newRow("alive, old lock") << Leftover::AliveOldLock << QByteArray("secondary");
}

// Leaves the first instance's files in the state of the row, starts another and checks which role
// it gets and who receives a message.
void TstQtSingleApplication::leftoverOfEarlierInstance()
{
    QFETCH(Leftover, leftover);
    QFETCH(QByteArray, nextRole);

    Instance *first = start({QStringLiteral("serve")});
    QCOMPARE(first->role(), QByteArray("primary"));
    const QString lockPath = runtimeFile(QStringLiteral(".lock"));
    QVERIFY(!lockPath.isEmpty());

    // Sets the lock's modification time one hour back; the file is opened because setFileTime
    // works on an open device.
    const auto ageLock = [&lockPath] {
        QFile lock(lockPath);
        return lock.open(QIODevice::ReadWrite) &&
               lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                QFileDevice::FileModificationTime);
    };
    switch (leftover) {
    case Leftover::Quit:
        QVERIFY(first->finish());
        break;
    case Leftover::Killed:
    case Leftover::KilledEmptyOldLock:
        // SIGKILL gives no chance to clean up, so the lock and the socket file both stay behind,
        // as the checks below confirm.
        first->signal(SIGKILL);
        QVERIFY(first->waitForEnd());
        QVERIFY(QFile::exists(lockPath));
        QVERIFY(!runtimeFile(QStringLiteral(".socket")).isEmpty());
        if (leftover == Leftover::KilledEmptyOldLock) {
            // An empty and old lock, left by a process that is gone, must not stop the next start
            // from becoming primary.
            QVERIFY(QFile(lockPath).resize(0));
            QVERIFY(ageLock());
        }
        break;
    // An old lock whose holder still runs must still count as held, so the next start is
    // secondary.
    case Leftover::AliveOldLock:
        QVERIFY(ageLock());
        break;
    }

    Instance *next = start({QStringLiteral("serve")});
    QCOMPARE(next->role(), nextRole);
    // The killed or finished first instance can no longer receive, so the message goes to
    // whichever is primary.
    Instance *receiver = nextRole == "primary" ? next : first;
    QVERIFY(send(QStringLiteral("hello")));
    QVERIFY(receiver->waitForMessages(1));
    QCOMPARE(receiver->messages(), QStringList{QStringLiteral("hello")});
}

void TstQtSingleApplication::simultaneousStarts_data()
{
    QTest::addColumn<int>("count");

    QTest::newRow("2") << 2;
    QTest::newRow("8") << 8;
}

// Starts every instance before reading any role, so they race for the lock; exactly one must
// become primary and all the rest secondary.
void TstQtSingleApplication::simultaneousStarts()
{
    QFETCH(int, count);

    std::vector<Instance *> instances;
    for (int i = 0; i < count; ++i)
        instances.push_back(start({QStringLiteral("serve")}));
    Instance *primary = nullptr;
    for (Instance *instance : instances) {
        const QByteArray role = instance->role();
        QVERIFY2(role == "primary" || role == "secondary", role.constData());
        if (role == "primary") {
            QVERIFY(!primary);
            primary = instance;
        }
    }
    QVERIFY(primary);
    QVERIFY(send(QStringLiteral("one")));
    QVERIFY(primary->waitForMessages(1));
    QCOMPARE(primary->messages(), QStringList{QStringLiteral("one")});
}

void TstQtSingleApplication::stoppedPrimaryTimesOut_data()
{
    QTest::addColumn<QString>("text");

    // The short one fits the socket's buffer; the long one blocks the writer.
    QTest::newRow("short") << QStringLiteral("/tmp/a.png");
    QTest::newRow("1 MB") << QString(1024 * 1024, QLatin1Char('m'));
}

// A primary frozen with SIGSTOP cannot answer: the sender must give up after about 300
// milliseconds, between 300 and 2300 by the check below, and exit with 1.
void TstQtSingleApplication::stoppedPrimaryTimesOut()
{
    QFETCH(QString, text);
    const int timeout = 300;

    Instance *primary = start({QStringLiteral("serve")});
    QCOMPARE(primary->role(), QByteArray("primary"));
    primary->signal(SIGSTOP);

    Instance *sender = start({QStringLiteral("send"), QString::number(timeout)}, text.toUtf8());
    QVERIFY(sender->finish());
    QCOMPARE(sender->exitCode(), 1);
    const QByteArrayList result = sender->result();
    QCOMPARE(result.value(1), QByteArray("0"));
    const int elapsed = result.value(2).toInt();
    QVERIFY2(elapsed >= timeout && elapsed < timeout + 2000, result.value(2).constData());

    // Resumed, it serves again; the late frame arrives whole or not at all.
    primary->signal(SIGCONT);
    QVERIFY(send(QStringLiteral("after")));
    QTRY_VERIFY_WITH_TIMEOUT(primary->messages().contains(QStringLiteral("after")), 20000);
    const QStringList messages = primary->messages();
    QCOMPARE(messages.constLast(), QStringLiteral("after"));
    // Any message before "after" must be the whole text: a frame only partly written must never be
    // delivered cut.
    for (int i = 0; i < messages.size() - 1; ++i)
        QVERIFY(messages[i] == text);
}

// Twenty senders one after the other; all must arrive, in the order sent.
void TstQtSingleApplication::twentyStartsInARow()
{
    Instance *primary = start({QStringLiteral("serve")});
    QCOMPARE(primary->role(), QByteArray("primary"));
    QStringList sent;
    for (int i = 0; i < 20; ++i) {
        sent << QStringLiteral("/pictures/%1.jpg").arg(i);
        QVERIFY2(send(sent.constLast()), qPrintable(sent.constLast()));
    }
    QVERIFY(primary->waitForMessages(20));
    QCOMPARE(primary->messages(), sent);
}

void TstQtSingleApplication::busyPrimaryAnswersAtOnce_data()
{
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("three in turn")
            << QStringList{QStringLiteral("/pictures/a.jpg"), QStringLiteral("/pictures/b.jpg"),
                           QStringLiteral("/pictures/c.jpg")};
    QTest::newRow("1 MB") << QStringList{QString(1024 * 1024, QLatin1Char('m'))};
}

void TstQtSingleApplication::busyPrimaryAnswersAtOnce()
{
    // A primary still busy starting: every sender gets its receipt, the messages wait for the
    // GUI thread's event loop.
    QFETCH(QStringList, texts);

    // With "busy" the primary's GUI thread blocks before its event loop until it reads a line.
    Instance *primary = start({QStringLiteral("serve"), QStringLiteral("busy")});
    QCOMPARE(primary->role(), QByteArray("primary"));
    for (const QString &text : texts)
        QVERIFY2(send(text), qPrintable(text.left(40)));
    // Nothing came off the GUI thread meanwhile.
    QCOMPARE(primary->messages(), QStringList());

    // A bare newline releases the busy read; as a command it does nothing, and the event loop then
    // delivers the waiting messages.
    primary->write("\n");
    QVERIFY(primary->waitForMessages(texts.size()));
    QCOMPARE(primary->messages(), texts);
}

// Drives SingleInstanceInbox directly on two threads of this process, with no socket involved.
void TstQtSingleApplication::noReceiptOnceTheGateHasClosed()
{
    // The listening thread delivers as fast as it can while the GUI thread takes, then quits:
    // every message acknowledged was taken, and none was acknowledged once the gate had closed.
    SingleInstanceInbox inbox;
    QStringList acknowledged;
    std::atomic<bool> closed{false};
    std::atomic<int> acknowledgedAfterTheClose{0};
    // Stands in for the listening thread: offers numbered texts without pause until reserve()
    // answers Closed.
    std::thread listening([&] {
        for (int i = 0;; ++i) {
            const QString text = QString::number(i);
            const SingleInstanceInbox::Admission room = inbox.reserve(quint32(text.size()));
            if (room == SingleInstanceInbox::Admission::Closed)
                return;
            bool wake = false;
            // The acknowledgement callback counts one made after the gate closed and records the
            // text; it returns true.
            inbox.deliver(
                    text, quint32(text.size()),
                    [&] {
                        if (closed)
                            ++acknowledgedAfterTheClose;
                        acknowledged << text;
                        return true;
                    },
                    &wake);
        }
    });
    QStringList taken;
    QString text;
    // Polls take() without waiting until 2000 texts were taken; take() returns false when nothing
    // is there.
    while (taken.size() < 2000) {
        if (inbox.take(&text))
            taken << text;
    }
    // As a quit does: turned down while messages wait, which are taken meanwhile.
    while (!inbox.close()) {
        while (inbox.take(&text))
            taken << text;
    }
    // Set only after close() succeeded, so any acknowledgement counted from here on came after the
    // gate closed.
    closed = true;
    // Joined before acknowledged is read, since only the listening thread writes it.
    listening.join();
    QCOMPARE(acknowledgedAfterTheClose.load(), 0);
    // Every acknowledged text was taken, and in the same order.
    QCOMPARE(taken.size(), acknowledged.size());
    QVERIFY(taken == acknowledged);
    // Once closed, nothing remains to be taken.
    QVERIFY(!inbox.take(&text));
}

void TstQtSingleApplication::stopTakingMessages_data()
{
    QTest::addColumn<QStringList>("waiting");

    QTest::newRow("nothing waits") << QStringList();
    QTest::newRow("messages wait")
            << QStringList{QStringLiteral("/pictures/a.jpg"), QStringLiteral("/pictures/b.jpg")};
}

// Runs a busy primary, sends the row's messages, then closes and checks that the socket goes, the
// lock stays and a handover waits for the lock.
void TstQtSingleApplication::stopTakingMessages()
{
    // The primary stops taking messages, as the program does once its window's close goes on.
    // Messages acknowledged before turn that down, and are delivered; after it the socket is
    // gone, and a start waits for the lock instead of being told its message arrived.
    QFETCH(QStringList, waiting);

    Instance *primary = start({QStringLiteral("serve"), QStringLiteral("busy")});
    QCOMPARE(primary->role(), QByteArray("primary"));
    for (const QString &text : waiting)
        QVERIFY(send(text));
    // For a busy primary this is the line its blocking read waits for, so the first close runs
    // before any message has been taken.
    primary->write("close\n");
    if (!waiting.isEmpty()) {
        // With messages waiting the first close is turned down; the event loop then delivers them,
        // the socket stays, and a second close succeeds.
        QVERIFY(primary->waitForLine("turned down"));
        QVERIFY(primary->waitForMessages(waiting.size()));
        QVERIFY(runtimeFile(QStringLiteral(".socket")) != QString());
        primary->write("close\n");
    }
    QVERIFY(primary->waitForLine("closed"));
    QCOMPARE(runtimeFile(QStringLiteral(".socket")), QString());
    QVERIFY(runtimeFile(QStringLiteral(".lock")) != QString());

    // Its timeout of 60 seconds leaves time for the primary to finish and free the lock.
    Instance *next =
            start({QStringLiteral("handover"), QStringLiteral("60000"), QStringLiteral("late")});
    QCOMPARE(next->role(), QByteArray("secondary"));
    // Ending the primary frees the lock, and the waiting start runs instead of it.
    QVERIFY(primary->finish());
    QVERIFY2(next->waitForLine("took over"), qPrintable(next->logged()));
    // Its message counted as not delivered, so the earlier instance never saw "late".
    QCOMPARE(next->result().value(1), QByteArray("0"));
    QVERIFY2(next->logged().contains(
                     QLatin1String("the running copy has quit; this one runs instead")),
             qPrintable(next->logged()));
    QCOMPARE(primary->messages(), waiting);

    // It is the running instance now.
    QVERIFY(send(QStringLiteral("after")));
    QVERIFY(next->waitForMessages(1));
    QCOMPARE(next->messages(), QStringList{QStringLiteral("after")});
}

void TstQtSingleApplication::takesOverOnceTheLockIsFree_data()
{
    QTest::addColumn<Gone>("gone");

    QTest::newRow("finished") << Gone::Finished;
    // Its lock stays behind, held by no live process.
    QTest::newRow("killed") << Gone::Killed;
}

// Deleting the socket file makes the primary unreachable while it still holds its lock; a handover
// start must wait until the lock is free, whether the holder finished or was killed.
void TstQtSingleApplication::takesOverOnceTheLockIsFree()
{
    // The primary holds its lock but cannot be reached, as in its last moments: a start tries
    // again until the lock is free, then runs instead of it.
    QFETCH(Gone, gone);

    Instance *primary = start({QStringLiteral("serve")});
    QCOMPARE(primary->role(), QByteArray("primary"));
    QVERIFY(QFile::remove(runtimeFile(QStringLiteral(".socket"))));
    Instance *next =
            start({QStringLiteral("handover"), QStringLiteral("60000"), QStringLiteral("mine")});
    QCOMPARE(next->role(), QByteArray("secondary"));
    if (gone == Gone::Killed) {
        primary->signal(SIGKILL);
        QVERIFY(primary->waitForEnd());
    } else {
        QVERIFY(primary->finish());
    }
    QVERIFY2(next->waitForLine("took over"), qPrintable(next->logged()));
    QVERIFY(send(QStringLiteral("after")));
    QVERIFY(next->waitForMessages(1));
    QCOMPARE(next->messages(), QStringList{QStringLiteral("after")});
}

void TstQtSingleApplication::connectionFlood_data()
{
    QTest::addColumn<bool>("idleOnesClose");

    QTest::newRow("idle ones close") << true;
    QTest::newRow("idle ones time out") << false;
}

// With its soft file limit at 160, the primary gets 400 idle connections.
void TstQtSingleApplication::connectionFlood()
{
    // Far more idle connections than the primary may open files: those beyond the cap are
    // refused at once and say why, the socket stays, and once the idle ones are gone a message
    // gets through.
    QFETCH(bool, idleOnesClose);
    const int flood = 400;

    Instance *primary = start({QStringLiteral("serve"), QStringLiteral("files=160")});
    QCOMPARE(primary->role(), QByteArray("primary"));
    const QString socketPath = runtimeFile(QStringLiteral(".socket"));
    QVERIFY(!socketPath.isEmpty());

    std::vector<std::unique_ptr<QLocalSocket>> sockets;
    // Shared with every socket's slot, so the vector stays alive as long as any of those
    // connections.
    auto answers = std::make_shared<std::vector<QByteArray>>(flood);
    for (int i = 0; i < flood; ++i) {
        sockets.push_back(std::make_unique<QLocalSocket>());
        QLocalSocket *socket = sockets.back().get();
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [socket, answers, i] { (*answers)[size_t(i)] += socket->readAll(); });
        socket->connectToServer(socketPath);
        // A refused connection still connects; the refusal arrives as data.
        QVERIFY2(socket->waitForConnected(5000),
                 qPrintable(QStringLiteral("%1: %2").arg(i).arg(socket->errorString())));
    }
    const auto refused = [&answers] {
        return int(std::count_if(answers->cbegin(), answers->cend(),
                                 [](const QByteArray &answer) { return !answer.isEmpty(); }));
    };
    // With 400 connections at least 400 minus maxConnections must be refused.
    QTRY_VERIFY_WITH_TIMEOUT(refused() >= flood - SingleInstanceListener::maxConnections, 20000);
    const QByteArray refusal = "\x15" + QByteArray::number(SingleInstanceListener::maxConnections) +
                               " connections are already open";
    // Every answer is either nothing, for an accepted connection, or exactly the refusal text.
    for (const QByteArray &answer : *answers)
        QVERIFY2(answer.isEmpty() || answer == refusal, answer.constData());
    // The flood must not remove or replace the socket.
    QCOMPARE(runtimeFile(QStringLiteral(".socket")), socketPath);

    if (idleOnesClose) {
        for (const auto &socket : sockets)
            socket->disconnectFromServer();
    } else {
        // Here the primary must drop the idle connections itself, within 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(sockets.cbegin(), sockets.cend(),
                                             [](const auto &socket) {
                                                 return socket->state() ==
                                                        QLocalSocket::UnconnectedState;
                                             }),
                                 20000);
    }
    // The listener hears of the closed ones in its own time: a start refused meanwhile has
    // delivered nothing.
    QVERIFY(QTest::qWaitFor([this] { return send(QStringLiteral("after")); }, 20000));
    // Only "after" was delivered, even though several attempts may have been refused first.
    QVERIFY(primary->waitForMessages(1));
    QCOMPARE(primary->messages(), QStringList{QStringLiteral("after")});
    QVERIFY(primary->finish());
}

void TstQtSingleApplication::waitingMessagesAreBounded_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("taken");
    QTest::addColumn<QString>("reason");

    // "count": one more 20-character message than may wait, so all but the last are taken.
    // "bytes": three messages of the largest size, of which two are taken.
    QTest::newRow("count") << SingleInstanceInbox::maxWaitingMessages + 1 << 20
                           << SingleInstanceInbox::maxWaitingMessages
                           << "32 messages already wait to be taken";
    QTest::newRow("bytes") << 3 << int(SingleInstanceFrame::maxMessageBytes) << 2
                           << "the messages on hand would pass 8 MiB";
}

// A busy primary receives messages only into its waiting store; the first taken senders report
// delivery, the rest are refused quickly with the row's reason.
void TstQtSingleApplication::waitingMessagesAreBounded()
{
    // Messages sent while the primary's GUI thread is busy wait for it, within bounds: one past
    // them is refused at once and its sender says why.
    QFETCH(int, count);
    QFETCH(int, length);
    QFETCH(int, taken);
    QFETCH(QString, reason);
    const int timeout = 20000;

    Instance *primary = start({QStringLiteral("serve"), QStringLiteral("busy")});
    QCOMPARE(primary->role(), QByteArray("primary"));
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        // Each text starts with its number and is padded with 'm': i = 3 and length 20 give "3"
        // and 19 'm's. The texts are ASCII, so characters and bytes match.
        texts << QString::number(i).leftJustified(length, QLatin1Char('m'));
        Instance *sender = start({QStringLiteral("send"), QString::number(timeout)},
                                 texts.constLast().toUtf8());
        QVERIFY(sender->finish());
        const QByteArrayList result = sender->result();
        if (i < taken) {
            QVERIFY2(result.value(1) == "1", qPrintable(sender->logged()));
            continue;
        }
        QCOMPARE(result.value(1), QByteArray("0"));
        // A refusal must come well before the timeout, here under ten seconds.
        QVERIFY2(result.value(2).toInt() < timeout / 2, result.value(2).constData());
        QCOMPARE(sender->exitCode(), 1);
        QVERIFY2(sender->logged().contains(
                         QLatin1String("the running copy refused the hand-over: ") + reason),
                 qPrintable(sender->logged()));
    }

    // Releases the busy GUI thread, which then takes the waiting messages.
    primary->write("\n");
    QVERIFY(primary->waitForMessages(taken));
    // QVERIFY rather than QCOMPARE, so a mismatch does not print megabytes of text.
    QVERIFY(primary->messages() == texts.mid(0, taken));
    // Room again once they are taken.
    QVERIFY(send(QStringLiteral("after")));
    QVERIFY(primary->waitForMessages(taken + 1));
    QCOMPARE(primary->messages().constLast(), QStringLiteral("after"));
}

// A peer is recognised before anything else is set up, so it runs only runPeer and never the
// tests.
int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--peer") == 0)
        return runPeer(argc, argv);
    TestEnvironment environment;
    // The test process itself runs the test object under a QApplication.
    QApplication app(argc, argv);
    TstQtSingleApplication tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_qtsingleapplication.moc"
