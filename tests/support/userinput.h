// Pointer input the way a person gives it, for tests of widgets that react to hovering.
#pragma once

class QWidget;

// Moves the real pointer over the widget, waits until the widget knows it is under it (a button
// only clicks when released while lit) and clicks its centre with the left button. Returns false,
// without clicking, when the pointer's arrival is not reported within five seconds.
bool clickLikeUser(QWidget *widget);
