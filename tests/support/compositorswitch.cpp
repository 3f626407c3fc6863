/*
 * Switches compositing by one of two routes, chosen on every call by the window manager's name.
 * Under xfwm4 it writes the manager's use_compositing setting with xfconf-query, on the bus whose
 * address is read from the file that LUMOGRAPH_WINDOW_MANAGER_BUS names. Under any other manager
 * it starts or stops its own xcompmgr child. Both routes then wait until
 * WindowManager::isCompositing matches. The destructor writes the remembered state back only under
 * xfwm4, and it always stops the xcompmgr child.
 */
#include "support/compositorswitch.h"

#include <QFile>
#include <QTest>

#include "support/testenvironment.h"
#include "support/windowmanager.h"

namespace {

// Only the name xfwm4 counts as a manager with its own compositor; every other name takes the
// xcompmgr route.
bool managerComposites()
{
    return WindowManager::name() == QLatin1String("xfwm4");
}

} // namespace

// The state is taken before any switch, so the destructor has something to write back.
CompositorSwitch::CompositorSwitch()
    : m_wasOn(WindowManager::isCompositing())
{}

CompositorSwitch::~CompositorSwitch()
{
    // Only the xfwm4 setting is written back; the xcompmgr child is killed in every case, and
    // waitForFinished reaps it before the QProcess member goes.
    if (managerComposites())
        set(m_wasOn);
    m_xcompmgr.kill();
    m_xcompmgr.waitForFinished();
}

bool CompositorSwitch::turnOn()
{
    return set(true);
}

bool CompositorSwitch::turnOff()
{
    return set(false);
}

bool CompositorSwitch::set(bool on)
{
    if (managerComposites()) {
        if (!setManagerCompositing(on))
            return false;
    } else if (on && m_xcompmgr.state() == QProcess::NotRunning) {
        m_xcompmgr.setProcessEnvironment(TestEnvironment::desktopProgramEnvironment());
        m_xcompmgr.start(QStringLiteral("xcompmgr"), QStringList());
        // If xcompmgr fails to launch within QProcess's default wait, this returns false without
        // waiting on the compositor.
        if (!m_xcompmgr.waitForStarted())
            return false;
    } else if (!on) {
        m_xcompmgr.terminate();
        m_xcompmgr.waitForFinished();
    }
    // The change counts as done only when isCompositing reports it within 10000 ms; otherwise this
    // returns false.
    return QTest::qWaitFor([on] { return WindowManager::isCompositing() == on; }, 10000);
}

bool CompositorSwitch::setManagerCompositing(bool on)
{
    // The file holds the bus address itself, not a path to it; trimming keeps a trailing newline
    // out of the variable.
    QFile busFile(qEnvironmentVariable("LUMOGRAPH_WINDOW_MANAGER_BUS"));
    if (!busFile.open(QIODevice::ReadOnly))
        return false;
    QProcessEnvironment environment = TestEnvironment::desktopProgramEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QString::fromUtf8(busFile.readAll().trimmed()));
    QProcess query;
    query.setProcessEnvironment(environment);
    // The -n flag together with -t bool creates the property when it does not exist yet.
    query.start(QStringLiteral("xfconf-query"),
                {QStringLiteral("-c"), QStringLiteral("xfwm4"), QStringLiteral("-p"),
                 QStringLiteral("/general/use_compositing"), QStringLiteral("-n"),
                 QStringLiteral("-t"), QStringLiteral("bool"), QStringLiteral("-s"),
                 on ? QStringLiteral("true") : QStringLiteral("false")});
    // Success means the tool finished within 10 s, did not crash, and exited with code 0.
    return query.waitForFinished(10000) && query.exitStatus() == QProcess::NormalExit &&
           query.exitCode() == 0;
}
