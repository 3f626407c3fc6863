// Sends Enter and Leave events the way Qt does when the pointer crosses widgets, marking and
// unmarking Qt::WA_UnderMouse along the way. Qt offers this only through its private interface.
#pragma once

class QObject;
class QPointF;
class QWidget;

namespace OrbPlatform {

// Either widget may be null; globalPos is where the cursor is.
void dispatchEnterLeave(QWidget *enter, QWidget *leave, const QPointF &globalPos);

// Whether the object is inside QObject's destructor, where it is no longer of its own class and
// may not be cast to it (events can still reach it from handlers of its destroyed signal).
bool isBeingDestroyed(const QObject *object);

} // namespace OrbPlatform
