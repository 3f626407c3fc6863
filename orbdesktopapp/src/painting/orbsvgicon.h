// An icon drawn from an SVG file and its state variants beside it ("-hover", "-pressed",
// "-disabled", "-checked" ...). States without a file of their own share the renderer of the
// state they fall back to.
#pragma once

#include <QMap>
#include <memory>

#include "painting/orbicon.h"

class QSvgRenderer;

class OrbSvgIcon : public OrbIcon
{
public:
    explicit OrbSvgIcon(const QString &path);
    ~OrbSvgIcon() override;

    bool isValid() const override;
    QPixmap pixmap(double devicePixelRatio, const QSize &size, const QColor &color,
                   OrbPainting::WidgetState state) const override;

    // The renderer of the variant file (the suffix put before the path's last dot); empty when
    // there is no such file or it holds no usable picture.
    static std::shared_ptr<QSvgRenderer> createSvgRenderer(const QString &path, const char *suffix);

private:
    QMap<int, std::shared_ptr<QSvgRenderer>> m_renderers;
};
