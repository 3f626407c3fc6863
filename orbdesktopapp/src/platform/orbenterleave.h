// Sends Enter and Leave events the way Qt does when the pointer crosses widgets, marking and
// unmarking Qt::WA_UnderMouse along the way. Qt offers this only through its private interface.
#pragma once

class QPointF;
class QWidget;

namespace OrbPlatform {

// Either widget may be null; globalPos is where the cursor is.
void dispatchEnterLeave(QWidget *enter, QWidget *leave, const QPointF &globalPos);

} // namespace OrbPlatform
