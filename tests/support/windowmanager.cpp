#include "support/windowmanager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <qpa/qplatformnativeinterface.h>

#include "support/processstat.h"
#include "support/xcbconnection.h"

namespace {

quint32 first(const QVector<quint32> &items)
{
    return items.isEmpty() ? 0 : items.first();
}

QByteArrayList atomNames(const XcbConnection &x, const QVector<quint32> &atoms)
{
    QByteArrayList names;
    for (quint32 atom : atoms)
        names.append(x.atomName(atom));
    return names;
}

bool managerRuns(const XcbConnection &x)
{
    // The check window names itself, so a stale property of a manager that is gone is no answer.
    const quint32 check =
            first(x.property32(x.root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW));
    return check &&
           first(x.property32(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW)) == check;
}

bool compositorRuns(const XcbConnection &x)
{
    const int screen = 0;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(screen);
    XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            x.get(), xcb_get_selection_owner(x.get(), x.atom(selection.constData())), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

// Qt's connection to the server.
xcb_connection_t *programConnection()
{
    return static_cast<xcb_connection_t *>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration(
                    QByteArrayLiteral("connection")));
}

// A request to the manager as EWMH asks for them: a client message
// about the window, sent to the root window.
void tellManager(const XcbConnection &x, xcb_window_t window, const char *request,
                 quint32 first = 0, quint32 second = 0)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x.atom(request);
    message.data.data32[0] = first;
    message.data.data32[1] = second;
    xcb_send_event(x.get(), 0, x.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // A round trip: the request has reached the server before the connection closes.
    XcbReply<xcb_get_input_focus_reply_t> sync(
            xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
}

// A window of the test's own, never mapped, through which it asks the manager a question that the
// manager answers on the window: the manager handles its events in turn, so once it has answered,
// it has handled those that came before. The question is the window's frame extents; kwin answers
// that only for windows it manages, so it is asked for the time it took the screen instead, which
// it answers any client as the owner of the screen's manager selection.
class ManagerProbe
{
public:
    explicit ManagerProbe(const XcbConnection &x)
        : m_x(x)
        , m_window(xcb_generate_id(x.get()))
        , m_bySelection(WindowManager::name() == QLatin1String("kwin"))
    {
        xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, m_window, x.root(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    ~ManagerProbe()
    {
        xcb_destroy_window(m_x.get(), m_window);
        xcb_flush(m_x.get());
    }
    ManagerProbe(const ManagerProbe &) = delete;
    ManagerProbe &operator=(const ManagerProbe &) = delete;

    void ask() const
    {
        if (!m_bySelection) {
            tellManager(m_x, m_window, "_NET_REQUEST_FRAME_EXTENTS");
            return;
        }
        xcb_convert_selection(m_x.get(), m_window, m_x.atom("WM_S0"), m_x.atom("TIMESTAMP"),
                              m_x.atom("LUMOGRAPH_MANAGER_ANSWER"), XCB_CURRENT_TIME);
        xcb_flush(m_x.get());
    }
    bool answered() const
    {
        if (!m_bySelection)
            return !m_x.property32(m_window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL).isEmpty();
        // The answer is the event that the owner sends the asking window.
        while (auto *event = xcb_poll_for_event(m_x.get())) {
            m_selectionAnswered =
                    m_selectionAnswered || (event->response_type & ~0x80) == XCB_SELECTION_NOTIFY;
            free(event);
        }
        return m_selectionAnswered;
    }

private:
    const XcbConnection &m_x;
    const xcb_window_t m_window;
    const bool m_bySelection;
    mutable bool m_selectionAnswered = false;
};

enum class ProgramRuns { No, Yes };

// Asks the manager a question and waits for the answer, which it gives once it has handled all
// that came before; the program handles its events meanwhile only when it runs.
bool managerAnswers(ProgramRuns program)
{
    const XcbConnection x;
    const ManagerProbe probe(x);
    probe.ask();
    const int answerMs = 10000;
    if (program == ProgramRuns::Yes)
        return QTest::qWaitFor([&probe] { return probe.answered(); }, answerMs);
    const QDeadlineTimer deadline(answerMs);
    while (!probe.answered()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace

namespace WindowManager {

quint32 xid(const QWidget *window)
{
    return quint32(window->winId());
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) &&
           QTest::qWaitFor([window] { return activeWindow() == xid(window); });
}

QString name()
{
    return qEnvironmentVariable("LUMOGRAPH_WINDOW_MANAGER");
}

qint64 processId()
{
    const QString manager = name();
    if (manager.isEmpty())
        return 0;
    const QByteArray program =
            manager == QLatin1String("kwin") ? QByteArrayLiteral("kwin_x11") : manager.toLatin1();
    // Each test's display has a manager of its own, the one among the test's descendants.
    QHash<qint64, qint64> parents;
    QVector<qint64> candidates;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        const std::optional<ProcessStat> stat =
                isProcess ? processStat(pid) : std::optional<ProcessStat>();
        if (!stat)
            continue;
        parents.insert(pid, stat->parent);
        if (stat->command == program)
            candidates.append(pid);
    }
    const qint64 self = QCoreApplication::applicationPid();
    for (const qint64 candidate : qAsConst(candidates)) {
        for (qint64 pid = parents.value(candidate); pid > 1; pid = parents.value(pid)) {
            if (pid == self)
                return candidate;
        }
    }
    return 0;
}

bool waitUntilReady()
{
    if (name().isEmpty())
        return false;
    const XcbConnection x;
    const bool composites = name() == QLatin1String("xfwm4") || name() == QLatin1String("kwin");
    // openbox names itself on the root window before it has read its settings and theme; a
    // window mapped or a request made meanwhile waits until some later event wakes it. It is
    // ready once it answers, and every look asks it again. kwin answers no frame-extents request
    // for a window it does not manage; its compositor runs only once it is ready.
    const bool answersProbe = name() != QLatin1String("kwin");
    const ManagerProbe probe(x);
    // A loaded machine starts a manager and its compositor slowly.
    return QTest::qWaitFor(
            [&x, &probe, composites, answersProbe] {
                if (!managerRuns(x) || (composites && !compositorRuns(x)))
                    return false;
                if (!answersProbe || probe.answered())
                    return true;
                probe.ask();
                return false;
            },
            60000);
}

bool isCompositing()
{
    const XcbConnection x;
    return compositorRuns(x);
}

QVector<quint32> clientStacking()
{
    const XcbConnection x;
    return x.property32(x.root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
}

QVector<quint32> rootStacking()
{
    const XcbConnection x;
    XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.root()), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    return QVector<quint32>(children, children + xcb_query_tree_children_length(tree.get()));
}

bool stackedInOrder(const QVector<quint32> &bottomToTop)
{
    const QVector<quint32> stacking = clientStacking();
    int last = -1;
    for (quint32 window : bottomToTop) {
        const int index = stacking.indexOf(window);
        if (index <= last)
            return false;
        last = index;
    }
    return true;
}

QString describeStacking(const QHash<quint32, QString> &names)
{
    QStringList stacking;
    const QVector<quint32> clients = clientStacking();
    for (quint32 client : clients)
        stacking << names.value(client, QString::number(client));
    const quint32 active = activeWindow();
    return QStringLiteral("stacking (bottom to top) %1; active %2")
            .arg(stacking.join(QLatin1Char(' ')), names.value(active, QString::number(active)));
}

bool isViewable(quint32 window)
{
    const XcbConnection x;
    XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            x.get(), xcb_get_window_attributes(x.get(), window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

quint32 transientFor(quint32 window)
{
    const XcbConnection x;
    return first(x.property32(window, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW));
}

QByteArrayList windowTypes(quint32 window)
{
    const XcbConnection x;
    return atomNames(x, x.property32(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM));
}

QByteArrayList states(quint32 window)
{
    const XcbConnection x;
    return atomNames(x, x.property32(window, "_NET_WM_STATE", XCB_ATOM_ATOM));
}

QVector<quint32> frameExtents(quint32 window)
{
    const XcbConnection x;
    return x.property32(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
}

QRect deviceGeometry(quint32 window)
{
    const XcbConnection x;
    XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), window), nullptr));
    XcbReply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
            x.get(), xcb_translate_coordinates(x.get(), window, x.root(), 0, 0), nullptr));
    if (!geometry || !place)
        return QRect();
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

quint32 activeWindow()
{
    const XcbConnection x;
    return first(x.property32(x.root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW));
}

quint32 desktopCount()
{
    const XcbConnection x;
    return first(x.property32(x.root(), "_NET_NUMBER_OF_DESKTOPS", XCB_ATOM_CARDINAL));
}

quint32 currentDesktop()
{
    const XcbConnection x;
    return first(x.property32(x.root(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL));
}

void showDesktop(quint32 desktop)
{
    const XcbConnection x;
    tellManager(x, x.root(), "_NET_CURRENT_DESKTOP", desktop, XCB_CURRENT_TIME);
}

quint32 inputFocus()
{
    const XcbConnection x;
    XcbReply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
    return focus ? focus->focus : 0;
}

quint32 nextProgramRequest()
{
    xcb_connection_t *program = programConnection();
    if (!program)
        return 0;
    const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(program);
    xcb_discard_reply(program, cookie.sequence);
    return cookie.sequence + 1;
}

void reachServer()
{
    // A round trip on the program's own connection.
    if (xcb_connection_t *program = programConnection()) {
        XcbReply<xcb_get_input_focus_reply_t> answer(
                xcb_get_input_focus_reply(program, xcb_get_input_focus(program), nullptr));
    }
}

bool catchUp()
{
    return managerAnswers(ProgramRuns::No);
}

bool sync()
{
    // The program's requests reach the server before the question below.
    if (!programConnection())
        return false;
    reachServer();
    // Once the manager answers, it has handled what the program's requests caused.
    if (!managerAnswers(ProgramRuns::Yes))
        return false;
    // The events the manager's work sent the program (a window moved, activated) come in before
    // the answer to a later round trip: the program's next look at its events finds them.
    reachServer();
    return true;
}

void activate(quint32 window)
{
    const XcbConnection x;
    const quint32 fromPager = 2;
    // A pager sends the time of the user's click: managers take a request without a time as one
    // from an application, which focus stealing prevention may refuse.
    const auto userTime = quint32(
            quintptr(QGuiApplication::platformNativeInterface()->nativeResourceForIntegration(
                    QByteArrayLiteral("apptime"))));
    tellManager(x, window, "_NET_ACTIVE_WINDOW", fromPager, userTime);
}

void minimize(quint32 window)
{
    const XcbConnection x;
    const quint32 iconicState = 3;
    tellManager(x, window, "WM_CHANGE_STATE", iconicState);
}

} // namespace WindowManager
