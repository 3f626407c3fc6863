#include "graphics/shownpart.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include <algorithm>

namespace {

constexpr double shownPartLongestSide = 1 << 30;

QRect reachOf(const QPaintDevice *device)
{
    const QRect size(0, 0, device->width(), device->height());
    const qreal ratio = device->devicePixelRatioF();
    return qFuzzyCompare(ratio, qreal(qRound(ratio))) ? size : size.adjusted(-1, -1, 1, 1);
}

} // namespace

ShownPart::ShownPart(const QPainter *painter, const QSizeF &itemSize)
{
    if (!painter || !painter->device() || itemSize.isEmpty())
        return;
    const double detail = std::min(
            1.0, QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()));
    // A thin item must not round away to nothing when the view is zoomed out, and a side beyond
    // what the pixel arithmetic holds is drawn coarser.
    const auto shownSide = [detail](double side) {
        return qRound(std::clamp(side * detail, 1.0, shownPartLongestSide));
    };
    m_shownSize = QSize(shownSide(itemSize.width()), shownSide(itemSize.height()));
    m_toShown = QTransform::fromScale(m_shownSize.width() / itemSize.width(),
                                      m_shownSize.height() / itemSize.height());
    const QRect whole(QPoint(0, 0), m_shownSize);
    // The world transform ends in the logical pixels the reach counts; Qt's combined transform
    // also holds the device pixel ratio, which would shrink the reach towards the top left.
    bool invertible = false;
    m_toItem = painter->worldTransform().inverted(&invertible);

    const QRect reach = deviceReach(painter);
    if (qint64(m_shownSize.width()) * m_shownSize.height() <=
        qint64(reach.width()) * reach.height()) {
        m_pixels = whole;
        return;
    }
    if (!invertible)
        return;
    const QRectF reached = m_toItem.mapRect(QRectF(reach)) & QRectF(QPointF(0, 0), itemSize);
    if (!reached.isEmpty())
        m_pixels = m_toShown.mapRect(reached).toAlignedRect() & whole;
}

QRect ShownPart::deviceReach(const QPainter *painter)
{
    return reachOf(painter->device());
}

QRectF ShownPart::itemRect() const
{
    return m_toShown.inverted().mapRect(QRectF(m_pixels));
}

QSize ShownPart::reach(const QPaintDevice *device) const
{
    const QSizeF reached = m_toShown.mapRect(m_toItem.mapRect(QRectF(reachOf(device)))).size();
    // Wherever the pan leaves it, it straddles at most one pixel more each way.
    return QSize(qCeil(reached.width()) + 1, qCeil(reached.height()) + 1).boundedTo(m_shownSize);
}
