// An icon drawn from a raster image file and its state variants beside it ("High", "Press",
// "Off", "Checked" ...), each held as a QIcon of one pixmap.
#pragma once

#include <QIcon>
#include <QMap>

#include "painting/orbicon.h"

class OrbQIcon : public OrbIcon
{
public:
    explicit OrbQIcon(const QString &path);
    ~OrbQIcon() override;

    bool isValid() const override;
    QPixmap pixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                   OrbPainting::WidgetState state) const override;

private:
    QMap<int, QIcon> m_icons;
};
