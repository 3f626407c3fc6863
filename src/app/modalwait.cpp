#include "app/modalwait.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

ModalWait::ModalWait(QObject *parent)
    : QObject(parent)
{}

void ModalWait::run(std::function<void()> work)
{
    m_waiting.append(std::move(work));
    runWaiting();
}

void ModalWait::hold()
{
    m_held = true;
}

void ModalWait::release()
{
    m_held = false;
    runWaiting();
}

bool ModalWait::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched && event->type() == QEvent::Hide)
        runWaitingLater();
    return false;
}

void ModalWait::runWaiting()
{
    // Work that opens a dialog of its own comes back here when that dialog has closed; what
    // waits then goes on in the loop that is already running.
    if (m_running || m_held)
        return;
    m_running = true;
    QWidget *modal = QApplication::activeModalWidget();
    while (!m_waiting.isEmpty() && !modal) {
        m_waiting.takeFirst()();
        modal = QApplication::activeModalWidget();
    }
    watch(m_waiting.isEmpty() ? nullptr : modal);
    m_running = false;
}

void ModalWait::watch(QWidget *modal)
{
    if (m_watched == modal)
        return;
    if (m_watched) {
        m_watched->removeEventFilter(this);
        disconnect(m_watched, nullptr, this, nullptr);
    }
    m_watched = modal;
    if (!modal)
        return;
    modal->installEventFilter(this);
    connect(modal, &QObject::destroyed, this, &ModalWait::runWaitingLater);
}

void ModalWait::runWaitingLater()
{
    // Queued: the dialog's caller first goes on with the answer (a file asked about is removed
    // before a picture handed over meanwhile shows).
    QMetaObject::invokeMethod(this, &ModalWait::runWaiting, Qt::QueuedConnection);
}
