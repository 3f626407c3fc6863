// The one rule for which pictures the editor takes in, whether opened, dropped or pasted: a header
// an image reader understands, at most ImageAcceptance::MaxPixels pixels declared, and pixels
// that decode.
#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class QByteArray;

namespace ImageAcceptance {

// 1 GiB as 32-bit pixels. A larger picture is refused on its header, before any pixel is decoded,
// so a forged header cannot make the decoder ask for gigabytes.
constexpr qint64 MaxPixels = qint64(256) * 1024 * 1024;

// Whether readFile would get past the header: only the header is read. On refusal, error (when
// given) says why.
bool acceptsFile(const QString &path, QString *error = nullptr);

// The picture in exactly the named file: never a sibling whose name adds a suffix. Null on
// refusal, with the reason in error when given.
QImage readFile(const QString &path, QString *error = nullptr);

// The same for an encoded picture in memory, such as another program's pasted picture.
QImage readData(const QByteArray &bytes, QString *error = nullptr);

} // namespace ImageAcceptance
