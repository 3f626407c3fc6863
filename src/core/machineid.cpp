/*
 * Hashes a fixed salt and the system's unique id, falling back to the host name when the system
 * reports no id.
 */
#include "core/machineid.h"

#include <QCryptographicHash>
#include <QSysInfo>

QString stableMachineId()
{
    QByteArray id = QSysInfo::machineUniqueId();
    if (id.isEmpty())
        id = QSysInfo::machineHostName().toUtf8();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QByteArrayLiteral("Marlow Lumograph machine"));
    hash.addData(id);
    return QString::fromLatin1(hash.result().toHex());
}
