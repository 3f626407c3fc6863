#include "graphics/shadowobject.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include "graphics/shownpart.h"
#include "painting/orbpainting.h"

ShadowObject::ShadowObject(QGraphicsItem *item)
    : QGraphicsDropShadowEffect(nullptr)
    , m_item(item)
{
    m_item->setGraphicsEffect(this);
    apply(m_data);
}

void ShadowObject::apply(const Shadow::Data &data)
{
    m_data = data;
    m_cachedSourceKey = 0;
    m_cachedShadow = QImage();
    setEnabled(data.enabled);
    QColor color(Qt::black);
    color.setAlphaF(qBound(0.0, data.opacity, 1.0));
    setColor(color);
    setOffset(data.offset);
    setBlurRadius(data.blurRadius);
    update();
}

Shadow::Data ShadowObject::data() const
{
    return m_data;
}

void ShadowObject::draw(QPainter *painter)
{
    if (m_data.blurRadius <= 0 && m_data.offset.isNull()) {
        QGraphicsDropShadowEffect::draw(painter);
        return;
    }
    const QTransform world = painter->worldTransform();
    const QTransform linear(world.m11(), world.m12(), world.m21(), world.m22(), 0, 0);
    const qreal detail = QStyleOptionGraphicsItem::levelOfDetailFromTransform(world);
    const QPointF offset = linear.map(m_data.offset);
    const qreal radius = qMax(m_data.blurRadius, 0) * detail;
    // Taken at the device's resolution: an item-sized pixmap of a large picture costs seconds
    // per frame while it is dragged, and the view shows it far smaller.
    QPoint position;
    const QPixmap source = shownSource(
            painter, qCeil(2 * radius + qMax(qAbs(offset.x()), qAbs(offset.y()))), &position);
    if (!source.isNull()) {
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->drawImage(position, shadowFor(source, offset, radius));
        painter->restore();
    }
    paintItem(painter);
}

QPixmap ShadowObject::shownSource(QPainter *painter, int margin, QPoint *position)
{
    const QRect padded = boundingRectFor(sourceBoundingRect(Qt::DeviceCoordinates)).toAlignedRect();
    const QRect reach = ShownPart::deviceReach(painter);
    // Qt's source covers the whole item and is kept while the item and the view stand still.
    if (qint64(padded.width()) * padded.height() <= qint64(reach.width()) * reach.height())
        return sourcePixmap(Qt::DeviceCoordinates, position, PadToEffectiveBoundingRect);

    // A larger item gets only the part whose shadow can fall on the device.
    const QRect part = padded & reach.adjusted(-margin, -margin, margin, margin);
    if (part.isEmpty())
        return QPixmap();
    QPixmap source(part.size());
    if (source.isNull())
        return source;
    source.fill(Qt::transparent);
    {
        QPainter sourcePainter(&source);
        sourcePainter.setRenderHints(painter->renderHints());
        sourcePainter.setOpacity(painter->opacity());
        sourcePainter.setWorldTransform(painter->worldTransform() *
                                        QTransform::fromTranslate(-part.x(), -part.y()));
        paintItem(&sourcePainter);
    }
    *position = part.topLeft();
    return source;
}

void ShadowObject::paintItem(QPainter *painter)
{
    QStyleOptionGraphicsItem option;
    option.exposedRect = m_item->boundingRect();
    m_item->paint(painter, &option, nullptr);
    for (QGraphicsItem *child : m_item->childItems())
        child->paint(painter, &option, nullptr);
}

const QImage &ShadowObject::shadowFor(const QPixmap &source, const QPointF &offset, qreal radius)
{
    // The effect keeps its source pixmap while the item and the view's scale are unchanged.
    if (source.cacheKey() == m_cachedSourceKey && offset == m_cachedOffset &&
        qFuzzyCompare(radius + 1, m_cachedRadius + 1) && !m_cachedShadow.isNull())
        return m_cachedShadow;

    QImage moved(source.size(), QImage::Format_ARGB32_Premultiplied);
    moved.setDevicePixelRatio(source.devicePixelRatioF());
    moved.fill(Qt::transparent);
    {
        QPainter painter(&moved);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(offset, source);
    }

    QImage shadow(source.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(source.devicePixelRatioF());
    shadow.fill(Qt::transparent);
    {
        QPainter painter(&shadow);
        OrbPainting::blurImage(&painter, moved, radius, false, true);
        // The blur scales the painter when it works on a half-sized copy.
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shadow.rect(), color());
    }
    m_cachedSourceKey = source.cacheKey();
    m_cachedOffset = offset;
    m_cachedRadius = radius;
    m_cachedShadow = shadow;
    return m_cachedShadow;
}
