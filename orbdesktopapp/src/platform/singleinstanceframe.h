// How a single-instance message travels: one frame per connection, its UTF-8 length as a 32-bit
// big-endian number, then the UTF-8 bytes. The running instance answers with one receipt byte
// once it has taken the whole frame. A connection that ends without it was not taken.
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace SingleInstanceFrame {

constexpr int headerSize = 4;
// Far beyond any command line, small enough that a hostile length costs nothing.
constexpr quint32 maxMessageBytes = 4 * 1024 * 1024;
constexpr char receipt = '\x06';

inline QByteArray encode(const QByteArray &payload)
{
    QByteArray frame(headerSize, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

} // namespace SingleInstanceFrame
