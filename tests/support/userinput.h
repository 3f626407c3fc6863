// Pointer input the way a person gives it, for tests of widgets that react to hovering or take
// drops.
#pragma once

#include <Qt>

class QMimeData;
class QPoint;
class QWidget;

// Moves the real pointer onto a window of this program and waits until the motion the X server
// reports for it has been handled: synthetic mouse events that follow are then not overtaken by
// it. Returns false when no such motion arrives within five seconds. A pointer already there
// makes no motion and returns at once.
bool movePointer(const QPoint &global);

// Moves the real pointer over the widget, waits until the widget knows it is under it (a button
// only clicks when released while lit) and clicks its centre with the left button. Returns false,
// without clicking, when the pointer's arrival is not reported within five seconds.
bool clickLikeUser(QWidget *widget);

// A drag from anywhere that enters the widget at the point, offering the actions, and drops the
// data there, as Qt's drag machinery delivers it. Returns whether the drop was accepted.
bool dropData(QWidget *target, const QPoint &at, QMimeData *data,
              Qt::DropActions actions = Qt::CopyAction);
