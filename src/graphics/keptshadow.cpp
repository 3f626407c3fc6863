#include "graphics/keptshadow.h"

#include <QPainter>
#include <QRegion>
#include <QtMath>

#include "graphics/shownpart.h"

namespace {

// Finer than any pixel's colour can show.
constexpr qreal keptShadowPixelTolerance = 1.0 / 256;

QTransform linearPart(const QTransform &world)
{
    return QTransform(world.m11(), world.m12(), world.m21(), world.m22(), 0, 0);
}

// The pixel the item's origin falls in; one that lies a hair before a pixel's edge, as a pan by
// whole pixels computed in floating point may leave it, counts as the next.
QPoint originPixel(const QPointF &origin)
{
    return QPoint(qFloor(origin.x() + keptShadowPixelTolerance),
                  qFloor(origin.y() + keptShadowPixelTolerance));
}

// Qt's blur works on a half-sized copy for larger radii: parts that start an even number of
// pixels from the item's origin halve alike, so the parts of a pan meet without a seam and show
// what a shadow made in one piece shows.
QRect evenlyStarting(const QRect &rect, const QPoint &origin)
{
    const QPoint start = rect.topLeft() - origin;
    return QRect(origin + QPoint(start.x() & ~1, start.y() & ~1), rect.bottomRight());
}

// The pixels of `rect` of an image, read in place.
QImage areaOf(const QImage &image, const QRect &rect)
{
    return QImage(image.constScanLine(rect.y()) + rect.x() * qsizetype(4), rect.width(),
                  rect.height(), image.bytesPerLine(), image.format());
}

// `moved` becomes `source` moved by the offset, transparent where nothing moves in.
void moveByOffset(QImage *moved, const QImage &source, const KeptShadow::Look &look)
{
    moved->fill(Qt::transparent);
    QPainter painter(moved);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(look.offset, source);
}

// Blurs `moved`, which it uses up, onto a painter at its origin and colours what that covers of
// `rect`.
void drawBlurred(QPainter *painter, KeptBlur *blur, QImage *moved, const QRect &rect,
                 const KeptShadow::Look &look)
{
    blur->draw(painter, moved, look.radius);
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter->fillRect(rect, look.color);
    painter->restore();
}

// Draws what the device shows of a part whose pixels lie `pan` away from it.
void drawPart(QPainter *painter, const KeptPart &part, const QRect &shown, const QPoint &pan)
{
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(shown.topLeft(), part.image(),
                       shown.translated(-pan - part.rect().topLeft()));
    painter->restore();
}

} // namespace

void KeptShadow::draw(QPainter *painter, const QRectF &itemRect, const QRect &padded,
                      const Look &look, const PaintItem &paintItem)
{
    const QRect reach = ShownPart::deviceReach(painter);
    const QRect shown = padded & reach;
    if (shown.isEmpty())
        return;
    const QTransform world = painter->worldTransform();
    std::optional<QPoint> pan = panSince(world, painter->opacity(), itemRect);
    if (!pan) {
        // Made anew where the view is now.
        m_part.clear();
        m_linear = linearPart(world);
        m_origin = QPointF(world.dx(), world.dy());
        m_opacity = painter->opacity();
        m_itemRect = itemRect;
        pan = QPoint();
    }
    // However the view pans, it shows no more of the shadow than this.
    m_part.reserve(reach.size().boundedTo(padded.size()));
    if (m_part.keep(shown.translated(-*pan), padded.translated(-*pan),
                    shadowFill(&m_scratch, painter, originPixel(m_origin), *pan, look, paintItem)))
        drawPart(painter, m_part, shown, *pan);
}

void KeptShadow::drawOnce(QPainter *painter, const QRect &padded, const Look &look,
                          const PaintItem &paintItem)
{
    const QRect shown = padded & ShownPart::deviceReach(painter);
    if (shown.isEmpty())
        return;
    KeptPart once(0);
    Scratch scratch;
    const QTransform world = painter->worldTransform();
    const QPoint origin = originPixel(QPointF(world.dx(), world.dy()));
    if (once.keep(shown, padded, shadowFill(&scratch, painter, origin, QPoint(), look, paintItem)))
        drawPart(painter, once, shown, QPoint());
    m_blurredOnce += once.filledPixels();
}

void KeptShadow::clear()
{
    m_part.clear();
}

void KeptShadow::release()
{
    m_part.release();
    m_scratch = Scratch();
}

QImage KeptShadow::blurred(const QImage &source, const Look &look)
{
    QImage moved(source.size(), QImage::Format_ARGB32_Premultiplied);
    moved.setDevicePixelRatio(source.devicePixelRatioF());
    moveByOffset(&moved, source, look);

    QImage shadow(source.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(source.devicePixelRatioF());
    shadow.fill(Qt::transparent);
    QPainter painter(&shadow);
    KeptBlur blur;
    drawBlurred(&painter, &blur, &moved, shadow.rect(), look);
    painter.end();
    return shadow;
}

std::optional<QPoint> KeptShadow::panSince(const QTransform &world, qreal opacity,
                                           const QRectF &itemRect) const
{
    if (m_part.image().isNull() || !world.isAffine() || linearPart(world) != m_linear ||
        !qFuzzyCompare(opacity, m_opacity) || itemRect != m_itemRect)
        return std::nullopt;
    const QPointF shift = QPointF(world.dx(), world.dy()) - m_origin;
    const QPoint whole = shift.toPoint();
    // A pan moves the view by whole pixels; anything finer samples the item anew.
    if (qAbs(shift.x() - whole.x()) >= keptShadowPixelTolerance ||
        qAbs(shift.y() - whole.y()) >= keptShadowPixelTolerance)
        return std::nullopt;
    return whole;
}

KeptPart::Fill KeptShadow::shadowFill(Scratch *scratch, const QPainter *painter,
                                      const QPoint &origin, const QPoint &pan, const Look &look,
                                      const PaintItem &paintItem)
{
    return [=, &look, &paintItem](QPainter *target, const QRect &rect, const QRegion &missing) {
        // The blur reaches this far, and the offset moves what it reaches.
        const int margin =
                qCeil(2 * look.radius + qMax(qAbs(look.offset.x()), qAbs(look.offset.y())));
        // The item is painted over all that is kept, so its own cache holds the whole view; the
        // clip leaves only what the blur of each missing area reads.
        const QRect sourceRect =
                evenlyStarting(rect.adjusted(-margin, -margin, margin, margin), origin);
        const auto readFor = [&](const QRect &area) {
            return evenlyStarting(area.adjusted(-margin, -margin, margin, margin), origin) &
                   sourceRect;
        };
        QImage source = scratch->source.area(sourceRect.size());
        if (source.isNull())
            return;
        QRegion read;
        for (const QRect &area : missing)
            read += readFor(area);
        {
            QPainter sourcePainter(&source);
            sourcePainter.setClipRegion(read.translated(-sourceRect.topLeft()));
            sourcePainter.setCompositionMode(QPainter::CompositionMode_Source);
            sourcePainter.fillRect(source.rect(), Qt::transparent);
            sourcePainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            sourcePainter.setRenderHints(painter->renderHints());
            sourcePainter.setOpacity(painter->opacity());
            sourcePainter.setWorldTransform(painter->worldTransform() *
                                            QTransform::fromTranslate(-sourceRect.x() - pan.x(),
                                                                      -sourceRect.y() - pan.y()));
            paintItem(&sourcePainter);
        }
        for (const QRect &area : missing) {
            const QRect areaRead = readFor(area);
            QImage moved = scratch->moved.area(areaRead.size());
            if (moved.isNull())
                return;
            moveByOffset(&moved, areaOf(source, areaRead.translated(-sourceRect.topLeft())), look);
            target->save();
            target->setClipRect(area, Qt::IntersectClip);
            target->translate(areaRead.topLeft());
            drawBlurred(target, &scratch->blur, &moved, area.translated(-areaRead.topLeft()), look);
            target->restore();
        }
    };
}
