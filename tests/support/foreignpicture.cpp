#include "support/foreignpicture.h"

#include <QImage>

namespace {

// The type under which Qt hands out a decoded picture.
const QString foreignDecodedType = QStringLiteral("application/x-qt-image");

} // namespace

ForeignPicture::ForeignPicture(const QByteArray &encoded, const QString &type)
    : m_encoded(encoded)
    , m_type(type)
{}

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
    Q_UNUSED(type)
    if (mimeType == m_type)
        return m_encoded;
    if (mimeType != foreignDecodedType)
        return QVariant();
    ++m_decodes;
    return QImage::fromData(m_encoded);
}
