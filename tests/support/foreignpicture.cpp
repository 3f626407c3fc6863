/*
 * Offers two formats. Its own type is answered with the m_offered bytes as they stand. Qt's image
 * type is answered by decoding m_decoded and counting the decode. onlyDecoded leaves m_offered
 * empty, so the typed format yields empty bytes while decoding still works.
 */
#include "support/foreignpicture.h"

#include <QImage>

namespace {

// The type under which Qt hands out a decoded picture.
const QString foreignDecodedType = QStringLiteral("application/x-qt-image");

} // namespace

ForeignPicture::ForeignPicture(const QByteArray &encoded, const QString &type)
    : ForeignPicture(encoded, encoded, type)
{}

ForeignPicture::ForeignPicture(const QByteArray &offered, const QByteArray &decoded,
                               const QString &type)
    : m_offered(offered)
    , m_decoded(decoded)
    , m_type(type)
{}

ForeignPicture *ForeignPicture::onlyDecoded(const QByteArray &encoded, const QString &type)
{
    return new ForeignPicture(QByteArray(), encoded, type);
}

QStringList ForeignPicture::formats() const
{
    return {m_type, foreignDecodedType};
}

bool ForeignPicture::hasFormat(const QString &mimeType) const
{
    return formats().contains(mimeType);
}

QVariant ForeignPicture::retrieveData(const QString &mimeType, QVariant::Type type) const
{
    // The requested variant type is ignored; each format always comes back in one fixed form.
    Q_UNUSED(type)
    if (mimeType == m_type)
        return m_offered;
    if (mimeType != foreignDecodedType)
        return QVariant();
    // The decode is counted before decoding, so a failed decode counts too.
    ++m_decodes;
    return QImage::fromData(m_decoded);
}
