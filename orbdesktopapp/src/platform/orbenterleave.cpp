/*
 * Thin wrappers over Qt's private classes: QApplicationPrivate's enter and leave dispatch, and the
 * wasDeleted flag QObjectPrivate keeps for the object.
 */
#include "platform/orbenterleave.h"

#include <QtCore/private/qobject_p.h>
#include <QtWidgets/private/qapplication_p.h>

void OrbPlatform::dispatchEnterLeave(QWidget *enter, QWidget *leave, const QPointF &globalPos)
{
    QApplicationPrivate::dispatchEnterLeave(enter, leave, globalPos);
}

bool OrbPlatform::isBeingDestroyed(const QObject *object)
{
    return QObjectPrivate::get(const_cast<QObject *>(object))->wasDeleted;
}
