// How a single-instance message travels: one frame per connection, its UTF-8 length as a 32-bit
// big-endian number, then the UTF-8 bytes. The running instance answers with one byte: the
// receipt once it has taken the whole frame, or the refusal, followed by the reason in UTF-8,
// when it cannot take it. A connection that ends without either was not taken.
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace SingleInstanceFrame {

constexpr int headerSize = 4;
// Far beyond any command line, small enough that a hostile length costs nothing.
constexpr quint32 maxMessageBytes = 4 * 1024 * 1024;
constexpr char receipt = '\x06';
constexpr char refusal = '\x15';
// A reason is a short sentence; anything longer is cut there.
constexpr int maxReasonBytes = 200;

inline QByteArray encode(const QByteArray &payload)
{
    QByteArray frame(headerSize, Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

} // namespace SingleInstanceFrame
