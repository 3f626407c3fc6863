// A photo-like picture of sky and soft blobs, the same scene at every size.
#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

inline QImage photoLikePicture(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32);
    QPainter painter(&picture);
    // Laid out on a 1600x1200 grid and scaled, so every size shows the same scene.
    painter.scale(size.width() / 1600.0, size.height() / 1200.0);
    const QRect scene(0, 0, 1600, 1200);
    QLinearGradient sky(0, 0, 0, 1200);
    sky.setColorAt(0, QColor(90, 140, 210));
    sky.setColorAt(0.6, QColor(230, 200, 160));
    sky.setColorAt(1, QColor(60, 80, 40));
    painter.fillRect(scene, sky);
    for (int i = 0; i < 40; ++i) {
        QRadialGradient blob(QPointF(97 * i % 1600, 53 * i % 1200), 60 + i * 3);
        blob.setColorAt(0, QColor::fromHsv(i * 37 % 360, 160, 220, 200));
        blob.setColorAt(1, Qt::transparent);
        painter.fillRect(scene, blob);
    }
    return picture;
}
