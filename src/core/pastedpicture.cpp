/*
 * Reads pasted bytes by the acceptance rule and keeps the refusal text or a JPEG damage report, so
 * the picture is taken first and report() tells the user afterwards.
 */
#include "core/pastedpicture.h"

#include <QMimeData>

#include "core/imageacceptance.h"
#include "core/jpegdamage.h"
#include "core/openfileerror.h"

PastedPicture::PastedPicture(const QByteArray &encoded)
{
    read(encoded);
}

PastedPicture::PastedPicture(const QMimeData *data)
{
    if (ImageAcceptance::offersEncodedPicture(data))
        read(ImageAcceptance::encodedPicture(data));
    else
        m_image = ImageAcceptance::ownPicture(data);
}

QImage PastedPicture::image() const
{
    return m_image;
}

void PastedPicture::report() const
{
    if (m_refused)
        reportPastedPictureError(m_refusal);
    else if (!m_damage.isEmpty())
        reportDamagedPastedPicture(m_damage);
}

void PastedPicture::read(const QByteArray &encoded)
{
    m_image = ImageAcceptance::readData(encoded, &m_refusal);
    m_refused = m_image.isNull();
    if (!m_refused)
        m_damage = JpegDamage::report(encoded);
}
