// Start-up as a user sees it: from fork to the first top-level window the child maps, for a
// plain Qt program with one widget, for the program opening a picture (main window) and for the
// program alone (splash); each run in its own home folder, the cases interleaved.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <xcb/xcb.h>

#include "app/application.h"
#include "firstpaint.h"

namespace {
// Each case is started ten times and reported as a median; the executable-hash timing below uses
// the same count.
constexpr int benchRuns = 10;
// Bounds each wait for a map and the poll for the log line, so a child that never shows a window
// ends its run after 60 s.
constexpr qint64 benchTimeoutMs = 60000;

// XCB replies and events are allocated with malloc and belong to the caller, so the smart pointers
// below release them with std::free.
struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};

// Watches the root window for the top-level windows other processes map.
class MapWatcher
{
public:
    // Connects to the display named by DISPLAY and asks the root window for SubstructureNotify, so
    // a MapNotify arrives for every top-level window any client maps.
    MapWatcher()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        // On a failed connection m_pidAtom stays 0, which is how isValid reports that there is no
        // display.
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> reply(xcb_intern_atom_reply(
                m_c, xcb_intern_atom(m_c, 0, std::strlen(name), name), nullptr));
        // An empty reply leaves the atom at 0, so windowPid could never match a process.
        m_pidAtom = reply ? reply->atom : 0;
        // Sends the event-mask change before any child is started, so the first map of the first
        // run is not missed.
        xcb_flush(m_c);
    }
    ~MapWatcher() { xcb_disconnect(m_c); }

    // Only the atom is checked, since both a failed connection and a failed intern leave it at 0.
    bool isValid() const { return m_pidAtom != 0; }

    // The next window the process maps, with the time since the timer started; -1 on timeout.
    double waitForMap(qint64 pid, const QElapsedTimer &timer, const QProcess &process)
    {
        while (timer.elapsed() < benchTimeoutMs && process.state() != QProcess::NotRunning) {
            // The poll does not block; when no event is waiting, Qt events run for up to 1 ms,
            // which keeps the QProcess state current so a child that has exited ends the loop.
            std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(xcb_poll_for_event(m_c));
            if (!event) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                continue;
            }
            // The high bit marks events sent with SendEvent, so it is masked off before the type
            // is compared.
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                continue;
            // The time is taken before windowPid's round trip to the server, so that lookup is not
            // counted in the measurement.
            const double at = timer.nsecsElapsed() / 1e6;
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
            // Windows of other processes, or windows without the property (-1), are skipped, and
            // the loop keeps waiting.
            if (windowPid(map->window) == pid)
                return at;
        }
        return -1;
    }

private:
    qint64 windowPid(xcb_window_t window) const
    {
        // Asks for one 32-bit CARDINAL item of _NET_WM_PID on the window.
        std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply(xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr));
        // A missing property or one shorter than 4 bytes gives -1, which never equals a real pid.
        if (!reply || xcb_get_property_value_length(reply.get()) < 4)
            return -1;
        return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
};

// A fresh user for each run: nothing remembered, the update check off.
class Sandbox
{
public:
    Sandbox()
    {
        for (const char *sub : {"/.config/Marlow/Marlow Lumograph", "/runtime"})
            QDir().mkpath(m_dir.path() + QLatin1String(sub));
        // The runtime folder is made owner-only (0700), as the XDG base directory rules require of
        // XDG_RUNTIME_DIR.
        QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The settings file sits under the XDG_CONFIG_HOME that environment() hands the child, so
        // the child reads it with the update check turned off.
        QFile ini(m_dir.filePath(QStringLiteral(".config/Marlow/Marlow Lumograph/lumograph.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[General]\nupdateCheckerEnabled=false\n");
    }

    QProcessEnvironment environment() const
    {
        // Starts from the bench's own environment, so DISPLAY and the rest pass through and only
        // the home folders are redirected.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(".config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath("runtime"));
        return environment;
    }

    // Whether the run's log has reached the event loop.
    bool hasExecLine() const
    {
        // The log is looked for under HOME, which is the sandbox folder, not under
        // XDG_CONFIG_HOME.
        const QDir folder(m_dir.filePath(QStringLiteral(".Marlow Lumograph/log")));
        for (const QString &name : folder.entryList({QStringLiteral("lumograph*.txt")})) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains("Run app exec ..."))
                return true;
        }
        return false;
    }

private:
    QTemporaryDir m_dir;
};

struct Run
{
    // A field left at -1 was not measured: secondMap is set only for splash runs, and exec only
    // for the program's own runs.
    double firstMap = -1;
    double secondMap = -1;
    double exec = -1;
};

Run measure(MapWatcher &watcher, const QString &program, const QStringList &arguments, bool ours,
            bool splash)
{
    Sandbox sandbox;
    QProcess process;
    process.setProcessEnvironment(sandbox.environment());
    // The child's output is discarded, because nothing here reads it.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    Run run;
    QElapsedTimer timer;
    // The timer starts before process.start, so fork and exec fall inside the measured time.
    timer.start();
    process.start(program, arguments);
    if (!process.waitForStarted())
        return run;
    const qint64 pid = process.processId();
    run.firstMap = watcher.waitForMap(pid, timer, process);
    if (ours) {
        // Polls the sandbox log until the event-loop line appears; on timeout exec records about
        // 60000 ms instead of -1.
        while (!sandbox.hasExecLine() && timer.elapsed() < benchTimeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        run.exec = timer.nsecsElapsed() / 1e6;
    }
    // With the splash, the second window the child maps is taken as the main window.
    if (splash)
        run.secondMap = watcher.waitForMap(pid, timer, process);
    // The child is killed and then reaped, so every run ends at once and the next starts with no
    // leftover process.
    process.kill();
    process.waitForFinished();
    return run;
}

// The pointer to member selects which moment of each run goes into the median, failed -1 values
// included.
double medianOf(const std::vector<Run> &runs, double Run::*field)
{
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(run.*field);
    return median(values);
}

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

// Times Application::sendExecutableHash against a floor of reading the whole executable into
// memory and hashing it with MD5.
void benchExecutableHash()
{
    const QString path = QCoreApplication::applicationFilePath();
    std::vector<double> ours;
    std::vector<double> reference;
    // Silenced only while timing; the previous handler comes back afterwards.
    const QtMessageHandler previous = qInstallMessageHandler(discardMessages);
    for (int i = 0; i < benchRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        Application::sendExecutableHash();
        ours.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
        reference.push_back(timer.nsecsElapsed() / 1e6);
    }
    qInstallMessageHandler(previous);
    std::printf("executable hash (%.1f MB): ours %.2f ms, whole-file read %.2f ms, ratio %.2f\n",
                QFileInfo(path).size() / 1e6, median(ours), median(reference),
                median(ours) / median(reference));
}
} // namespace

int main(int argc, char *argv[])
{
    // The same binary serves as the plain Qt reference when measure launches it with --plain.
    if (argc > 1 && std::strcmp(argv[1], "--plain") == 0) {
        QApplication app(argc, argv);
        QWidget widget;
        widget.resize(640, 480);
        widget.show();
        return app.exec();
    }
    QApplication app(argc, argv);
    MapWatcher watcher;
    if (!watcher.isValid()) {
        std::fprintf(stderr, "No X display\n");
        return 1;
    }
    QTemporaryDir pictures;
    const QString picture = pictures.filePath(QStringLiteral("picture.png"));
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1600, 1200);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(230, 180, 90));
    painter.fillRect(image.rect(), gradient);
    // The painter is ended before the save, so the file holds the finished gradient.
    painter.end();
    image.save(picture);

    const QString self = QCoreApplication::applicationFilePath();
    const QString lumograph = QStringLiteral(LUMOGRAPH_EXECUTABLE);
    std::vector<Run> plain, withPicture, alone;
    // The three cases take turns, so a busy spell of the machine falls on all of them alike.
    for (int i = 0; i < benchRuns; ++i) {
        plain.push_back(measure(watcher, self, {QStringLiteral("--plain")}, false, false));
        withPicture.push_back(measure(watcher, lumograph, {picture}, true, false));
        alone.push_back(measure(watcher, lumograph, {}, true, true));
    }
    // The plain run (a) is the divisor of both ratios; for example b = 300 ms and a = 150 ms print
    // a ratio of 2.00.
    const double a = medianOf(plain, &Run::firstMap);
    const double b = medianOf(withPicture, &Run::firstMap);
    const double c = medianOf(alone, &Run::firstMap);
    std::printf("fork to first mapped window, median of %d; ratio = ours / plain Qt\n", benchRuns);
    std::printf("(a) plain Qt, one QWidget:        %8.1f ms\n", a);
    std::printf("(b) lumograph picture.png (main): %8.1f ms  ratio %.2f\n", b, b / a);
    std::printf("(c) lumograph (splash):           %8.1f ms  ratio %.2f\n", c, c / a);
    std::printf("fork to \"Run app exec ...\": (b) %.1f ms, (c) %.1f ms\n",
                medianOf(withPicture, &Run::exec), medianOf(alone, &Run::exec));
    // The splash's minimum runs from its creation, so the main window cannot map before 2000 ms.
    const double mainWindow = medianOf(alone, &Run::secondMap);
    // With a median main-window map of 2350 ms, the second figure prints 350.0 ms.
    std::printf(
            "(c) fork to the main window: %.1f ms, beyond the 2000 ms splash minimum: %.1f ms\n",
            mainWindow, mainWindow - 2000.0);
    benchExecutableHash();
    return 0;
}
