#include "graphics/shadowobject.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "graphics/shownpart.h"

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
    m_keptShadow.release();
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

qint64 ShadowObject::blurredPixels() const
{
    return m_blurredPixels + m_keptShadow.blurredPixels();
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
    const KeptShadow::Look look{linear.map(m_data.offset), qMax(m_data.blurRadius, 0) * detail,
                                color()};
    // Taken at the device's resolution: an item-sized pixmap of a large picture costs seconds
    // per frame while it is dragged, and the view shows it far smaller.
    const QRect padded = boundingRectFor(sourceBoundingRect(Qt::DeviceCoordinates)).toAlignedRect();
    const QRect reach = ShownPart::deviceReach(painter);
    QWidget *view = viewPaintedOn(painter);
    if (qint64(padded.width()) * padded.height() <= qint64(reach.width()) * reach.height()) {
        // Qt's source covers the whole item and is kept while the item and the view stand still.
        QPoint position;
        const QPixmap source =
                sourcePixmap(Qt::DeviceCoordinates, &position, PadToEffectiveBoundingRect);
        if (!source.isNull()) {
            painter->save();
            painter->setWorldTransform(QTransform());
            painter->drawImage(position, shadowFor(source, look));
            painter->restore();
        }
    } else {
        // Qt 5.15 would make its source of the whole item, however little of it the device shows.
        const auto paintSource = [this, view](QPainter *sourcePainter) {
            paintItem(sourcePainter, view);
        };
        if (view)
            m_keptShadow.draw(painter, sourceBoundingRect(Qt::LogicalCoordinates), padded, look,
                              paintSource);
        else
            m_keptShadow.drawOnce(painter, padded, look, paintSource);
    }
    paintItem(painter, view);
}

void ShadowObject::sourceChanged(ChangeFlags)
{
    itemChanged();
}

void ShadowObject::itemChanged()
{
    m_keptShadow.clear();
}

QWidget *ShadowObject::viewPaintedOn(const QPainter *painter) const
{
    const QPaintDevice *device = painter->device();
    // A view's painter is on its viewport also while Qt redirects it into a picture, as a
    // grab of the view does.
    if (!device || device->devType() != QInternal::Widget || !m_item->scene())
        return nullptr;
    for (const QGraphicsView *view : m_item->scene()->views()) {
        if (view->viewport() == device)
            return view->viewport();
    }
    return nullptr;
}

void ShadowObject::paintItem(QPainter *painter, QWidget *view)
{
    QStyleOptionGraphicsItem option;
    option.exposedRect = m_item->boundingRect();
    m_item->paint(painter, &option, view);
    for (QGraphicsItem *child : m_item->childItems())
        child->paint(painter, &option, view);
}

const QImage &ShadowObject::shadowFor(const QPixmap &source, const KeptShadow::Look &look)
{
    // The effect keeps its source pixmap while the item and the view's scale are unchanged.
    if (source.cacheKey() == m_cachedSourceKey && look.offset == m_cachedOffset &&
        qFuzzyCompare(look.radius + 1, m_cachedRadius + 1) && !m_cachedShadow.isNull())
        return m_cachedShadow;
    m_cachedShadow = KeptShadow::blurred(source.toImage(), look);
    m_cachedSourceKey = source.cacheKey();
    m_cachedOffset = look.offset;
    m_cachedRadius = look.radius;
    m_blurredPixels += qint64(source.width()) * source.height();
    return m_cachedShadow;
}
