#include "support/userinput.h"

#include <QTest>
#include <QWidget>

bool clickLikeUser(QWidget *widget)
{
    const QPoint centre = widget->rect().center();
    QTest::mouseMove(widget, centre);
    // The X server reports the pointer's arrival some time after the move.
    if (!QTest::qWaitFor([widget] { return widget->underMouse(); }, 5000))
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}
