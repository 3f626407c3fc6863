#include "graphics/keptpart.h"

#include <QPainter>
#include <QRegion>

bool KeptPart::keep(const QRect &wanted, const QRect &surface, const Fill &fill)
{
    if (!m_image.isNull() && m_rect.contains(wanted))
        return true;
    // A first view, such as one at a new zoom, keeps just what it shows.
    const bool moving = !m_image.isNull() && m_rect.intersects(wanted);
    const int marginX = qRound(wanted.width() * m_margin);
    const int marginY = qRound(wanted.height() * m_margin);
    const QRect rect =
            moving ? wanted.adjusted(-marginX, -marginY, marginX, marginY) & surface : wanted;
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        clear();
        return false;
    }
    image.fill(Qt::transparent);
    QRegion missing(rect);
    QPainter painter(&image);
    painter.translate(-rect.topLeft());
    const QRect reused = rect & m_rect;
    if (!reused.isEmpty()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(reused.topLeft(), m_image, reused.translated(-m_rect.topLeft()));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        missing -= reused;
    }
    painter.setClipRegion(missing);
    fill(&painter, rect, missing);
    painter.end();
    for (const QRect &area : missing)
        m_filledPixels += qint64(area.width()) * area.height();
    m_image = image;
    m_rect = rect;
    return true;
}

void KeptPart::clear()
{
    m_image = QImage();
    m_rect = QRect();
}
