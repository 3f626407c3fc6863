#include "core/devicesize.h"

#include <cstring>

namespace Util {

DeviceSize::DeviceSize(QObject *parent)
    : QIODevice(parent)
{}

void DeviceSize::close()
{
    QIODevice::close();
    m_count = 0;
}

qint64 DeviceSize::size() const
{
    return m_count;
}

// Nothing is stored: a reader gets zeros rather than whatever the buffer held.
qint64 DeviceSize::readData(char *data, qint64 maxSize)
{
    std::memset(data, 0, static_cast<size_t>(maxSize));
    return maxSize;
}

qint64 DeviceSize::writeData(const char *data, qint64 maxSize)
{
    Q_UNUSED(data)
    m_count += maxSize;
    return maxSize;
}

} // namespace Util
