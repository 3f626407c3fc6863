// Logging throughput of OrbLogger beside a plain QFile + QTextStream writer of the same lines
// (the floor: one flushed write per line) and spdlog's file sink flushing every line.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

#include "orblogger.h"

#ifdef LUMOGRAPH_HAVE_SPDLOG
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#endif

namespace {

// Total lines per timed run, split evenly across the threads: with 4 threads each thread writes
// 200000 / 4 = 50000 lines.
constexpr int benchLineCount = 200000;
// Each figure keeps the fastest of these runs, so a run slowed by other load on the machine does
// not lower the result.
constexpr int benchRuns = 3;

// Lines per second of the best run; each thread writes its share of the lines.
double linesPerSecond(int threadCount, const std::function<void(int)> &writeLine)
{
    // Starting at 0 means the first run's rate always replaces it.
    double best = 0;
    for (int run = 0; run < benchRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            // The index restarts at 0 in every thread, so with 4 threads each line number appears
            // four times. The lambda holds writeLine by reference, which stays valid because every
            // thread is joined before this function returns.
            threads.emplace_back([&writeLine, threadCount] {
                for (int i = 0; i < benchLineCount / threadCount; ++i)
                    writeLine(i);
            });
        }
        // Joining before the timer is read makes the time cover the last write of the slowest
        // thread.
        for (std::thread &thread : threads)
            thread.join();
        // Rate is the full line count over the elapsed time: 200000 lines in 0.5 s (5e8 ns) gives
        // 200000 * 1e9 / 5e8 = 400000 lines per second.
        best = qMax(best, benchLineCount * 1e9 / timer.nsecsElapsed());
    }
    return best;
}

void logWithOrbLogger(int i)
{
    // qInfo goes to the installed message handler, which main sets to OrbLogger::messageHandler
    // before any run.
    qInfo("bench line %d with a typical amount of text", i);
}

// The same bytes per line as the logger writes, without its work around them.
class PlainWriter
{
public:
    // The writer must outlive every thread calling write, since they all share one file and
    // stream.
    explicit PlainWriter(const QString &path)
        : m_file(path)
    {
        m_file.open(QIODevice::WriteOnly | QIODevice::Append);
        m_stream.setDevice(&m_file);
        m_stream.setCodec("UTF-8");
    }

    // Builds the whole line outside the lock, so only the stream write and flush are serialized
    // between threads. The fraction is milliseconds: tv_nsec 123456789 gives 123. The thread id is
    // right-justified to 5 characters.
    void write(int i)
    {
        timespec now = {};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local = {};
        localtime_r(&now.tv_sec, &local);
        const QString line =
                QString::asprintf("%02d:%02d:%02d.%03ld:", local.tm_hour, local.tm_min,
                                  local.tm_sec, now.tv_nsec / 1000000) +
                QLatin1String(" (I) ") +
                QString::number(quintptr(QThread::currentThreadId())).rightJustified(5) +
                QLatin1String(": ") + m_function +
                QString::asprintf("bench line %d with a typical amount of text", i);
        // QTextStream is not thread-safe, so concurrent writers must take this lock before
        // touching the stream.
        QMutexLocker locker(&m_lock);
        m_stream << line << "\r\n";
        // Flushing inside the lock sends each line to the file before write returns, as the other
        // two writers are set to do.
        m_stream.flush();
    }

private:
    // Pads "logWithOrbLogger()" (18 characters) to 40 with spaces before the colon.
    const QString m_function = QStringLiteral("logWithOrbLogger()").leftJustified(40) + ": ";
    QMutex m_lock;
    QFile m_file;
    QTextStream m_stream;
};

} // namespace

int main(int argc, char *argv[])
{
    // Setting HOME before the application object exists keeps files placed under the home folder
    // inside a directory deleted when main returns.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    OrbLogger::setLogFolderName(QStringLiteral("Bench"));
    qInstallMessageHandler(OrbLogger::messageHandler);

    // The debugger output goes nowhere, as for a program started without a console.
    std::fflush(stderr);
    // The saved descriptor lets the real stderr come back after the runs; the figures themselves
    // go to stdout.
    const int savedStderr = ::dup(STDERR_FILENO);
    std::freopen("/dev/null", "w", stderr);

    PlainWriter plain(home.filePath(QStringLiteral("plain.txt")));
#ifdef LUMOGRAPH_HAVE_SPDLOG
    // The _mt logger guards its sink with a mutex, so the 4-thread runs can share it.
    auto spd = spdlog::basic_logger_mt("bench",
                                       home.filePath(QStringLiteral("spdlog.txt")).toStdString());
    spd->set_pattern("%H:%M:%S.%e: (%L) %t: logWithOrbLogger()                      : %v");
    // Trace is the lowest level, so every message triggers a flush.
    spd->flush_on(spdlog::level::trace);
#endif

    struct Result
    {
        const char *name;
        double single = 0;
        double four = 0;
    };
    // OrbLogger must stay first: the ratios below divide by results[0].
    std::vector<Result> results = {{"OrbLogger"}, {"plain QTextStream"}};
    results[0].single = linesPerSecond(1, logWithOrbLogger);
    results[0].four = linesPerSecond(4, logWithOrbLogger);
    results[1].single = linesPerSecond(1, [&plain](int i) { plain.write(i); });
    results[1].four = linesPerSecond(4, [&plain](int i) { plain.write(i); });
#ifdef LUMOGRAPH_HAVE_SPDLOG
    const auto logWithSpdlog = [&spd](int i) {
        spd->info("bench line {} with a typical amount of text", i);
    };
    results.push_back({"spdlog file sink"});
    results.back().single = linesPerSecond(1, logWithSpdlog);
    results.back().four = linesPerSecond(4, logWithSpdlog);
#endif

    // The handler is removed before stderr is restored, so later Qt messages use the default
    // output.
    qInstallMessageHandler(nullptr);
    std::fflush(stderr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);

    std::printf("Logging throughput, lines per second (best of %d runs of %d lines, flushed "
                "per line)\n",
                benchRuns, benchLineCount);
    std::printf("%-20s %12s %12s\n", "", "1 thread", "4 threads");
    for (const Result &result : results)
        std::printf("%-20s %12.0f %12.0f\n", result.name, result.single, result.four);
    for (const Result &result : results) {
        // The first entry is the baseline and gets no ratio against itself.
        if (&result != &results.front()) {
            std::printf("%s / OrbLogger: %.2fx (1 thread), %.2fx (4 threads)\n", result.name,
                        result.single / results[0].single, result.four / results[0].four);
        }
    }
#ifndef LUMOGRAPH_HAVE_SPDLOG
    std::printf("spdlog: not found at configure time\n");
#endif
    return 0;
}
