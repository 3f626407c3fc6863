// Pointer input the way a person gives it, for tests of widgets that react to hovering.
#pragma once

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
