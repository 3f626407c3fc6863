#include "notannoyingmessagetimer.h"

#include <QApplication>
#include <QDebug>

#include "orbui.h"
#include "windows/orbwindow.h"

namespace {
bool isMainWindowFree()
{
    OrbUi *ui = OrbUi::instance();
    OrbWindow *window = ui ? ui->mainWindow() : nullptr;
    return window && !window->isMovingOrResizingByUser() &&
           QApplication::activeWindow() == window && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}
} // namespace

NotAnnoyingMessageTimer::NotAnnoyingMessageTimer(QObject *parent, const QString &name, int delayMs,
                                                 std::function<void()> action)
    : QObject(parent)
    , m_name(name)
    , m_action(std::move(action))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &NotAnnoyingMessageTimer::onTimeout);
    m_timer.start();
}

void NotAnnoyingMessageTimer::onTimeout()
{
    if (isMainWindowFree()) {
        // The action may run a modal dialog, during which the parent may go and take this
        // object with it: the action is moved out before it runs.
        const std::function<void()> action = std::move(m_action);
        deleteLater();
        if (action)
            action();
        return;
    }
    qInfo().noquote() << "Can't show" << m_name << ", because mainWindow is busy. Try again in"
                      << m_timer.interval() / 1000 << "sec";
    m_timer.start();
}
