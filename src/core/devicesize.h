// An output device that keeps nothing but the number of bytes written to it.
#pragma once

#include <QIODevice>

namespace Util {

class DeviceSize : public QIODevice
{
    Q_OBJECT

public:
    explicit DeviceSize(QObject *parent = nullptr);

    void close() override;
    // The bytes written since the device was opened.
    qint64 size() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    qint64 m_count = 0;
};

} // namespace Util
