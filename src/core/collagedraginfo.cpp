/*
 * Packs a collage cell's index, name and picture path into one MIME format, using a fixed
 * QDataStream version, and unpacks them again. The drag pixmap stays out.
 */
#include "core/collagedraginfo.h"

#include "core/mimeformats.h"

#include <QMimeData>

QMimeData *CollageDragInfo::toMimeData() const
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(mimePayloadStreamVersion);
    // The index goes out as qint32, so its width is fixed on every platform.
    stream << qint32(index) << name << imagePath;
    auto *data = new QMimeData;
    data->setData(mimeFormatName(MimeCollageItem), payload);
    return data;
}

CollageDragInfo CollageDragInfo::fromMimeData(const QMimeData *data)
{
    CollageDragInfo info;
    if (!hasMimeFormat(data, MimeCollageItem))
        return info;
    QDataStream stream(data->data(mimeFormatName(MimeCollageItem)));
    stream.setVersion(mimePayloadStreamVersion);
    qint32 index = -1;
    QString name;
    QString imagePath;
    stream >> index >> name >> imagePath;
    // A read error or leftover bytes reject the whole payload, so another field layout yields the
    // default info rather than partial fields.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return info;
    info.index = index;
    info.name = name;
    info.imagePath = imagePath;
    return info;
}
