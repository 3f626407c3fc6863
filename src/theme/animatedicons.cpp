/*
 * Registers the three indicator icons with the application's icon provider and holds the drawing
 * helpers they share: pixel-aligned pens, the canvas drawing rectangle, and interpolation that is
 * exact at both ends.
 */
#include "theme/animatedicons.h"

#include <QtMath>

#include "painting/orbiconsprovider.h"
#include "painting/orbpainting.h"
#include "theme/checkboxicon.h"
#include "theme/radioicon.h"
#include "theme/toggleicon.h"

namespace AnimatedIcons {

namespace {

void registerIcon(OrbIconsProvider *provider, OrbIcon *icon)
{
    // The provider refuses a taken name with its warning; the refused icon is ours to drop.
    if (!provider->registerIcon(icon))
        delete icon;
}

} // namespace

void registerIcons()
{
    OrbIconsProvider *provider = iconsProvider();
    if (!provider)
        return;
    registerIcon(provider, new ToggleIcon);
    registerIcon(provider, new CheckBoxIcon);
    registerIcon(provider, new RadioIcon);
}

QPen pixelPen(const QColor &color, double width, double devicePixelRatio)
{
    // The width is rounded to whole device pixels and converted back to logical units. For
    // example, width 1 at ratio 1.5 becomes 2 device pixels, about 1.333 logical.
    QPen pen(QBrush(color), qRound(width * devicePixelRatio) / devicePixelRatio, Qt::SolidLine,
             Qt::SquareCap, Qt::MiterJoin);
    return pen;
}

QRectF canvasRect(const QPixmap &canvas)
{
    const double ratio = canvas.devicePixelRatio();
    // The logical size is rounded before snapping. For example, a 37-pixel side at ratio 2 is
    // 18.5, which rounds to 19.
    const QSizeF logical(qRound(canvas.width() / ratio), qRound(canvas.height() / ratio));
    return snapRectToScale(QRectF(QPointF(0, 0), logical), ratio);
}

double interpolate(double a, double b, double progress)
{
    // Returning the exact end values keeps the first and last frames free of floating-point drift.
    if (qAbs(progress) <= 1e-12)
        return a;
    if (qFuzzyCompare(progress, 1.0))
        return b;
    return a + (b - a) * progress;
}

} // namespace AnimatedIcons
