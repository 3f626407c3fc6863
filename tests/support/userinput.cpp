#include "support/userinput.h"

#include <QTest>
#include <QWidget>

bool clickLikeUser(QWidget *widget)
{
    // Tests running beside this one open windows too: one of them may lie over the widget.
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
