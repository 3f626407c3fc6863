#include "support/userinput.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace {

// Notes a motion of the real pointer that ends at a given place.
class MotionWatch : public QObject
{
public:
    explicit MotionWatch(const QPoint &global)
        : m_global(global)
    {
        qApp->installEventFilter(this);
    }

    bool seen = false;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!event->spontaneous())
            return false;
        // Qt passes over a motion to where it last saw the pointer; the entering into a
        // window still comes.
        if (event->type() == QEvent::MouseMove)
            seen = seen || isHere(static_cast<QMouseEvent *>(event)->screenPos());
        else if (event->type() == QEvent::Enter)
            seen = seen || isHere(static_cast<QEnterEvent *>(event)->screenPos());
        return false;
    }

private:
    // One pixel of slack: at a fractional scale the device position rounds.
    bool isHere(const QPointF &screenPos) const
    {
        return (screenPos.toPoint() - m_global).manhattanLength() <= 1;
    }

    const QPoint m_global;
};

} // namespace

bool movePointer(const QPoint &global)
{
    if (QCursor::pos() == global)
        return true;
    const MotionWatch watch(global);
    QCursor::setPos(global);
    return QTest::qWaitFor([&watch] { return watch.seen; }, 5000);
}

bool clickLikeUser(QWidget *widget)
{
    // Another window of the test may lie over the widget.
    widget->window()->raise();
    const QPoint centre = widget->rect().center();
    // A move to where the pointer already is makes no motion and so no enter: step beside the
    // centre first, so one of the two moves is a real one.
    QTest::mouseMove(widget, centre + QPoint(1, 1));
    QTest::mouseMove(widget, centre);
    // The X server reports the pointer's arrival some time after the move.
    if (!QTest::qWaitFor([widget] { return widget->underMouse(); }, 5000))
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}

bool dropData(QWidget *target, const QPoint &at, QMimeData *data, Qt::DropActions actions)
{
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Qt drops nothing on a target that refused the drag.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
