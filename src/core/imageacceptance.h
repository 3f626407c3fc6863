// The one rule for which pictures the editor takes in, whether opened, dropped or pasted: a header
// an image reader understands, a declared size of at least one pixel and within the picture limit
// (core/picturelimit.h) and pixels that decode. A picture over the limit is refused on its header,
// before any pixel is decoded, so a forged header cannot make the decoder ask for gigabytes.
#pragma once

#include <QImage>
#include <QString>

class QByteArray;
class QMimeData;

namespace ImageAcceptance {

// Whether readFile would get past the header: only the header is read. On refusal, error (when
// given) says why.
bool acceptsFile(const QString &path, QString *error = nullptr);

// The picture in exactly the named file: never a sibling whose name adds a suffix. Null on
// refusal, with the reason in error when given.
QImage readFile(const QString &path, QString *error = nullptr);

// The same, decoded no larger than covers `cover` (aspect ratio kept): for thumbnails, which
// never need the full picture in memory.
QImage readFileScaled(const QString &path, const QSize &cover, QString *error = nullptr);

// The same for an encoded picture in memory, such as another program's pasted picture.
QImage readData(const QByteArray &bytes, QString *error = nullptr);

// Another program's picture on a clipboard or in a drop arrives encoded, under its image/* types,
// and Qt decodes it whole when asked for the picture itself (QMimeData::imageData), with no header
// rule, limit or damage check. A picture this process put there is held decoded and offers no
// image/* type (QMimeData::setImageData keeps it under Qt's own type alone). So data offering an
// image/* type is another program's and is only ever read from its bytes, even when they come back
// empty; the decoded picture is taken only from data offering none.
bool offersEncodedPicture(const QMimeData *data);
// Whether there is a picture to take, another program's or this process's own, judged by the
// offered types alone: nothing is read or decoded.
bool offersPicture(const QMimeData *data);
// The bytes of another program's first picture type that holds any; empty when there is none.
QByteArray encodedPicture(const QMimeData *data);
// The picture this process put on a clipboard or in a drop, held decoded and within the limit
// already; null for another program's.
QImage ownPicture(const QMimeData *data);

// The picture on a clipboard or in a drop: another program's is read as above from
// encodedPicture; one from this process is already decoded. Null when there is none or on refusal.
QImage readMimeData(const QMimeData *data, QString *error = nullptr);
// Whether readMimeData would get past the header, reading no more of another program's picture
// than its header.
bool acceptsMimeData(const QMimeData *data);

} // namespace ImageAcceptance
