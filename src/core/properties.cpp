#include "core/properties.h"

#include <QDataStream>
#include <QMutex>
#include <QSet>

#include <memory>
#include <new>

namespace {
// Names read from a stream live here for the whole run, so that every hash may keep pointing
// at them. A name is stored once however often it is read; the set of names stays small.
QLatin1String internPropertiesStreamName(const char *data, int size)
{
    static QMutex mutex;
    static QSet<QByteArray> names;
    const QMutexLocker locker(&mutex);
    auto it = names.constFind(QByteArray::fromRawData(data, size));
    if (it == names.cend())
        it = names.insert(QByteArray(data, size));
    return QLatin1String(it->constData(), it->size());
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const Properties &properties)
{
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        const QLatin1String name = it.key();
        if (name.data()) {
            // The data stream's C string form: the length counts the closing zero byte.
            stream << quint32(name.size() + 1);
            stream.writeRawData(name.data(), name.size());
            stream.writeRawData("", 1);
        } else {
            stream << quint32(0);
        }
        stream << it.value();
    }
    return stream;
}

QDataStream &operator>>(QDataStream &stream, Properties &properties)
{
    properties.clear();
    while (stream.status() == QDataStream::Ok && !stream.atEnd()) {
        char *rawName = nullptr;
        uint length = 0;
        stream.readBytes(rawName, length);
        const std::unique_ptr<char[]> name(rawName);
        QVariant value;
        try {
            stream >> value;
        } catch (const std::bad_alloc &) {
            // A damaged container size inside the value; the rest of the data is unusable.
            stream.setStatus(QDataStream::ReadCorruptData);
        }
        if (stream.status() != QDataStream::Ok)
            break;
        if (!name || !value.isValid())
            continue;
        properties.insert(internPropertiesStreamName(name.get(), int(qstrnlen(name.get(), length))),
                          value);
    }
    return stream;
}
