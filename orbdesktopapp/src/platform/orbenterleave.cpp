#include "platform/orbenterleave.h"

#include <QtWidgets/private/qapplication_p.h>

void OrbPlatform::dispatchEnterLeave(QWidget *enter, QWidget *leave, const QPointF &globalPos)
{
    QApplicationPrivate::dispatchEnterLeave(enter, leave, globalPos);
}
