// The picture of a recent file as a card's icon: read once, scaled to the icon's size and only
// when its declared size is within the picture limit, so a large or forged file in the recent list
// costs neither memory nor start-up time. Shown cropped to fill the icon's square.
#pragma once

#include <QImage>

#include "painting/orbicon.h"

class RecentFileIcon : public OrbIcon
{
public:
    // `cover` is in device pixels.
    RecentFileIcon(const QString &path, const QSize &logicalSize, const QSize &cover);

    bool isValid() const override;
    QPixmap pixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                   OrbPainting::WidgetState state) const override;

    // Registers the file's icon under its path, once per provider, so that a button given the
    // path as its icon name shows this picture instead of loading the whole file. A file that
    // is refused or unreadable is kept as an invalid icon: it shows nothing.
    static void registerFile(const QString &path, const QSize &logicalSize);

private:
    QImage m_image;
};
