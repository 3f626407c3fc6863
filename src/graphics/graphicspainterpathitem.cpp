#include "graphics/graphicspainterpathitem.h"

#include <QPainter>
#include <QPainterPathStroker>

#include "document/propertykeys.h"

GraphicsPainterPathItem::GraphicsPainterPathItem(GraphicsObject *object, QObject *parent)
    : GraphicsItem(object, parent)
{
    const QHash<QLatin1String, QVariant> properties = object->properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        applyProperty(it.key(), it.value());
    update();
}

void GraphicsPainterPathItem::onValueChanged(QLatin1String property, const QVariant &newValue,
                                             const QVariant &oldValue)
{
    applyProperty(property, newValue);
    GraphicsItem::onValueChanged(property, newValue, oldValue);
}

void GraphicsPainterPathItem::applyProperty(QLatin1String property, const QVariant &value)
{
    if (property == PropertyKey::Opacity)
        m_opacity = value.isValid() ? value.toInt() / 100.0 : 1.0; // unset reads as opaque
    else if (property == PropertyKey::FillColor)
        m_fillColor = qvariant_cast<QColor>(value);
    else if (property == PropertyKey::OutlineColor)
        m_outlineColor = qvariant_cast<QColor>(value);
    else if (property == PropertyKey::OutlineSize)
        m_outlineWidth = value.toInt();
}

QRectF GraphicsPainterPathItem::shapeRect() const
{
    // A new item's size is (-1, -1) until it is dragged out; there is nothing to draw yet.
    if (!(size().width() > 0) || !(size().height() > 0))
        return QRectF();
    return QRectF(QPointF(0, 0), size());
}

void GraphicsPainterPathItem::setPath(const QPainterPath &path)
{
    m_path = path;
}

void GraphicsPainterPathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                    QWidget *widget)
{
    if (m_path.isEmpty())
        return;
    setZValue(object()->zIndex());

    // Out-of-range percentages would make QColor warn on every frame.
    const double opacity = qBound(0.0, m_opacity, 1.0);
    QColor fill = m_fillColor;
    fill.setAlphaF(fill.alphaF() * opacity);
    QColor outline = m_outlineColor;
    outline.setAlphaF(outline.alphaF() * opacity);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    painter->drawPath(m_path);

    // Only the inner half of the stroke shows, so the outline never enlarges the shape. Beyond
    // the shorter side it covers the whole shape anyway; wider strokes only cost time.
    const QRectF bounds = m_path.controlPointRect();
    const double width = qBound(0.0, m_outlineWidth, qMin(bounds.width(), bounds.height()));
    if (width > 0 && outline != fill) {
        QPainterPathStroker stroker;
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        stroker.setWidth(width);
        painter->fillPath(stroker.createStroke(m_path).intersected(m_path),
                          QBrush(outline, Qt::SolidPattern));
    }
    painter->restore();
    GraphicsItem::paint(painter, option, widget);
}
