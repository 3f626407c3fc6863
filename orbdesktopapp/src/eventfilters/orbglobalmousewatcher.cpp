#include "eventfilters/orbglobalmousewatcher.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QVector>
#include <QWindow>

namespace {

// Sees the mouse events of the application's windows. Every native mouse event reaches exactly
// one QWindow before Qt hands it to widgets (and propagates it through their parents), so only
// events of windows are reported: one report per event.
class MouseHook : public QObject
{
public:
    QList<OrbGlobalMouseWatcher *> watchers;
    QPoint lastMovePos;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <typename Emit>
    void dispatch(Emit emitSignal);
};

MouseHook &hook()
{
    static MouseHook instance;
    return instance;
}

template <typename Emit>
void MouseHook::dispatch(Emit emitSignal)
{
    // A receiver may delete watchers, its own included, or create new ones.
    QVector<QPointer<OrbGlobalMouseWatcher>> receivers;
    receivers.reserve(watchers.size());
    for (OrbGlobalMouseWatcher *watcher : qAsConst(watchers))
        receivers.append(watcher);
    for (const QPointer<OrbGlobalMouseWatcher> &watcher : qAsConst(receivers)) {
        if (watcher)
            emitSignal(watcher.data());
    }
}

bool MouseHook::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
         type == QEvent::NonClientAreaMouseButtonPress) &&
        watched->isWindowType()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const qreal dpr = static_cast<QWindow *>(watched)->devicePixelRatio();
        const QPoint pos = (mouse->screenPos() * dpr).toPoint();
        if (type == QEvent::MouseMove) {
            if (pos != lastMovePos) {
                lastMovePos = pos;
                dispatch([pos](OrbGlobalMouseWatcher *watcher) { emit watcher->mouseMoved(pos); });
            }
        } else {
            const Qt::MouseButton button = mouse->button();
            if (button == Qt::LeftButton || button == Qt::RightButton ||
                button == Qt::MiddleButton) {
                dispatch([pos, button](OrbGlobalMouseWatcher *watcher) {
                    emit watcher->mousePressed(pos, button);
                });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace

OrbGlobalMouseWatcher::OrbGlobalMouseWatcher(QObject *parent)
    : QObject(parent)
{
    // Without an application there are no windows to watch: the watcher stays silent.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    MouseHook &mouseHook = hook();
    if (mouseHook.watchers.isEmpty())
        app->installEventFilter(&mouseHook);
    mouseHook.watchers.append(this);
}

OrbGlobalMouseWatcher::~OrbGlobalMouseWatcher()
{
    MouseHook &mouseHook = hook();
    if (!mouseHook.watchers.removeOne(this))
        return;
    if (mouseHook.watchers.isEmpty() && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(&mouseHook);
}
