/*
 * Implements the request hash, with the salt taken from the build configuration and its length
 * checked at compile time.
 */
#include "metrics/requesthash.h"

#include <QCryptographicHash>

#include "orbbuildconfig.h"

static_assert(sizeof(ORB_HASH_SALT) == 14, "the request salt is 13 ASCII characters");

QString orbRequestHash(const QString &text)
{
    const QByteArray salted = (text + QLatin1String(ORB_HASH_SALT)).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(salted, QCryptographicHash::Md5).toHex());
}
