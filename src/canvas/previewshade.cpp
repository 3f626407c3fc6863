/*
 * Fills a path with the current style's canvas base colour, semi-transparent and without an
 * outline.
 */
#include "canvas/previewshade.h"

#include <QPainter>

#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

namespace {

constexpr int previewShadeRole = Style::CL_Canvas_Base;

} // namespace

void paintPreviewShade(QPainter *painter, const QPainterPath &path)
{
    QColor shade = currentStyle()->color(previewShadeRole);
    // Alpha 0.3 keeps what lies under the shade visible.
    shade.setAlphaF(0.3);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(shade, Qt::SolidPattern));
    painter->drawPath(path);
}
