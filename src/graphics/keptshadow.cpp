#include "graphics/keptshadow.h"

#include <QPainter>
#include <QRegion>
#include <QtMath>

#include "graphics/shownpart.h"
#include "painting/orbpainting.h"

namespace {

// Finer than any pixel's colour can show.
constexpr qreal keptShadowPixelTolerance = 1.0 / 256;

QTransform linearPart(const QTransform &world)
{
    return QTransform(world.m11(), world.m12(), world.m21(), world.m22(), 0, 0);
}

// Qt's blur works on a half-sized copy for larger radii: parts that start on even pixels halve
// alike, so the parts of a pan meet without a seam.
QRect evenlyStarting(const QRect &rect)
{
    return QRect(QPoint(rect.left() & ~1, rect.top() & ~1), rect.bottomRight());
}

} // namespace

void KeptShadow::draw(QPainter *painter, const QRectF &itemRect, const QRect &padded,
                      const Look &look, const PaintItem &paintItem)
{
    const QTransform world = painter->worldTransform();
    QPoint moved;
    if (!fits(world, painter->opacity(), itemRect, &moved)) {
        m_part.clear();
        m_linear = linearPart(world);
        m_origin = QPointF(world.dx(), world.dy());
        m_opacity = painter->opacity();
        m_itemRect = itemRect;
    }
    const QRect shown = padded & ShownPart::deviceReach(painter);
    if (shown.isEmpty())
        return;

    // The blur reaches this far, and the offset moves what it reaches.
    const int margin = qCeil(2 * look.radius + qMax(qAbs(look.offset.x()), qAbs(look.offset.y())));
    const auto fill = [&](QPainter *target, const QRect &rect, const QRegion &missing) {
        // The item is painted over all that is kept, so its own cache holds the whole view; the
        // clip leaves only what is missing and the margin its blur reads.
        const QRect sourceRect = evenlyStarting(rect.adjusted(-margin, -margin, margin, margin));
        QImage source(sourceRect.size(), QImage::Format_ARGB32_Premultiplied);
        if (source.isNull())
            return;
        source.fill(Qt::transparent);
        QRegion read;
        for (const QRect &area : missing)
            read += area.adjusted(-margin, -margin, margin, margin);
        {
            QPainter sourcePainter(&source);
            sourcePainter.setRenderHints(painter->renderHints());
            sourcePainter.setOpacity(painter->opacity());
            sourcePainter.setClipRegion(read.translated(-sourceRect.topLeft()));
            sourcePainter.setWorldTransform(world *
                                            QTransform::fromTranslate(-sourceRect.x() - moved.x(),
                                                                      -sourceRect.y() - moved.y()));
            paintItem(&sourcePainter);
        }
        for (const QRect &area : missing) {
            const QRect blurredRect =
                    evenlyStarting(area.adjusted(-margin, -margin, margin, margin)) & sourceRect;
            const QImage shadow =
                    blurred(source.copy(blurredRect.translated(-sourceRect.topLeft())), look);
            target->drawImage(area.topLeft(), shadow, area.translated(-blurredRect.topLeft()));
        }
    };
    if (!m_part.keep(shown.translated(-moved), padded.translated(-moved), fill))
        return;
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(shown.topLeft(), m_part.image(),
                       shown.translated(-moved - m_part.rect().topLeft()));
    painter->restore();
}

void KeptShadow::clear()
{
    m_part.clear();
}

QImage KeptShadow::blurred(const QImage &source, const Look &look)
{
    QImage moved(source.size(), QImage::Format_ARGB32_Premultiplied);
    moved.setDevicePixelRatio(source.devicePixelRatioF());
    moved.fill(Qt::transparent);
    {
        QPainter painter(&moved);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(look.offset, source);
    }

    QImage shadow(source.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(source.devicePixelRatioF());
    shadow.fill(Qt::transparent);
    {
        QPainter painter(&shadow);
        OrbPainting::blurImage(&painter, moved, look.radius, false, true);
        // The blur scales the painter when it works on a half-sized copy.
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shadow.rect(), look.color);
    }
    return shadow;
}

bool KeptShadow::fits(const QTransform &world, qreal opacity, const QRectF &itemRect,
                      QPoint *moved) const
{
    if (m_part.image().isNull() || !world.isAffine() || linearPart(world) != m_linear ||
        !qFuzzyCompare(opacity, m_opacity) || itemRect != m_itemRect)
        return false;
    const QPointF shift = QPointF(world.dx(), world.dy()) - m_origin;
    *moved = shift.toPoint();
    // A pan moves the view by whole pixels; anything finer samples the item anew.
    return qAbs(shift.x() - moved->x()) < keptShadowPixelTolerance &&
           qAbs(shift.y() - moved->y()) < keptShadowPixelTolerance;
}
