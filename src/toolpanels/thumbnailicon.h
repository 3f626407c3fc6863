// A picture file shown as a small icon: read once at a reduced size, so a row of the objects
// list never keeps a full-size copy of a large photo.
#pragma once

#include <QImage>

#include "painting/orbicon.h"

class ThumbnailIcon : public OrbIcon
{
public:
    // Read scaled to cover `cover` device pixels, keeping the picture's aspect ratio.
    ThumbnailIcon(const QString &path, const QSize &cover);

    bool isValid() const override;
    QPixmap pixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                   OrbPainting::WidgetState state) const override;

    // The provider's name of the icon for the file as it is now; registers it on first use.
    static QString iconFor(const QString &path, const QSize &cover);

private:
    QImage m_image;
};
