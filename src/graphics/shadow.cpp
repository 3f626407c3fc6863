#include "graphics/shadow.h"

#include <QDataStream>
#include <QVariant>

namespace Shadow {

bool operator==(const Data &a, const Data &b)
{
    return a.enabled == b.enabled && a.blurRadius == b.blurRadius &&
           qFuzzyCompare(a.opacity, b.opacity) && a.offset == b.offset;
}

bool operator!=(const Data &a, const Data &b)
{
    return !(a == b);
}

QDataStream &operator<<(QDataStream &stream, const Data &data)
{
    return stream << data.enabled << qint32(data.blurRadius) << data.opacity << data.offset;
}

QDataStream &operator>>(QDataStream &stream, Data &data)
{
    qint32 blurRadius = 0;
    Data read;
    stream >> read.enabled >> blurRadius >> read.opacity >> read.offset;
    read.blurRadius = blurRadius;
    if (stream.status() == QDataStream::Ok)
        data = read;
    return stream;
}

Data fromVariant(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<Data>())
        return value.value<Data>();
    QVariant converted = value;
    if (converted.convert(qMetaTypeId<Data>()))
        return converted.value<Data>();
    return Data();
}

} // namespace Shadow

namespace {

// QVariant compares user types bytewise unless a comparator is registered, and the padding
// of Data would make equal shadows differ; the document only signals real changes.
void registerShadowDataType()
{
    qRegisterMetaType<Shadow::Data>("Shadow::Data");
    QMetaType::registerEqualsComparator<Shadow::Data>();
    qRegisterMetaTypeStreamOperators<Shadow::Data>("Shadow::Data");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerShadowDataType)
