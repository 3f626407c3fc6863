#include "support/otherprogram.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "support/windowmanager.h"
#include "support/xcbconnection.h"

namespace {

const QByteArray programClass = QByteArrayLiteral("Xmessage");

// WM_CLASS holds the instance and the class name, each ending in a zero.
bool isProgramWindow(const XcbConnection &x, quint32 window)
{
    const QByteArray names = x.property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    return names.split('\0').contains(programClass);
}

} // namespace

OtherProgram::OtherProgram(const QRect &geometry)
{
    // The program knows nothing of Qt's scale factor: it is placed in device pixels.
    const double dpr = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QRect device(geometry.topLeft() * dpr, geometry.size() * dpr);
    const QString place = QStringLiteral("%1x%2+%3+%4")
                                  .arg(device.width())
                                  .arg(device.height())
                                  .arg(device.x())
                                  .arg(device.y());
    m_process.start(QStringLiteral("xmessage"),
                    {QStringLiteral("-geometry"), place, QStringLiteral("Another program")});
}

OtherProgram::~OtherProgram()
{
    m_process.kill();
    m_process.waitForFinished();
    // The next program may get the same window id: the manager must have let go of this one, or
    // it takes the new window for the old.
    if (m_window) {
        static_cast<void>(QTest::qWaitFor(
                [this] { return !WindowManager::clientStacking().contains(m_window); }, 10000));
    }
}

quint32 OtherProgram::window()
{
    if (m_window)
        return m_window;
    const XcbConnection x;
    const bool managed = QTest::qWaitFor(
            [this, &x] {
                const QVector<quint32> clients = WindowManager::clientStacking();
                for (quint32 client : clients) {
                    if (isProgramWindow(x, client))
                        m_window = client;
                }
                return m_window != 0;
            },
            10000);
    return managed ? m_window : 0;
}

bool OtherProgram::activate()
{
    const quint32 program = window();
    if (!program)
        return false;
    WindowManager::activate(program);
    return QTest::qWaitFor([program] { return WindowManager::activeWindow() == program; }) &&
           WindowManager::sync();
}
