/*
 * Implements the drawn arrow. The constructor takes a scale from the larger side of the scene
 * rectangle and replays every stored property, so the head size and stroke width match the object.
 * setRectFromPoints turns a drag into a rotation plus a rectangle as long as the drag and one
 * shaft high. headLength ties the head size to the minimum width and to boundingRect, and paint
 * fills the body and an outer stroke in the object's colours.
 */
#include "graphics/graphicsarrowitem.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QVector3D>
#include <cmath>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/utils.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitemclone.h"

namespace {

// Shaft height and head length are this many units times the scale. On a 4000-pixel-wide picture
// the scale is 4, giving a shaft 160 high.
constexpr double kArrowUnitsPerScale = 40.0;

} // namespace

GraphicsArrowItem::GraphicsArrowItem(GraphicsObject *object, QObject *parent)
    : GraphicsItem(object, parent)
{
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::ArrowDrawing));
    const RenderEngine *engine = WorkplaceView::instance()->renderEngine();
    // A null engine is treated like an empty scene.
    const QRectF sceneRect = engine ? engine->sceneRect() : QRectF();
    // Without a picture to measure, the arrow keeps the unit scale rather than vanishing.
    if (!sceneRect.isEmpty())
        m_scale = qMax(sceneRect.width(), sceneRect.height()) / 1000;
    // Each stored property is passed in with an empty old value, as if just set. The order does
    // not matter, because an ArrowSize change also recomputes the stroke width.
    if (object) {
        const auto properties = object->properties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            onValueChanged(it.key(), it.value(), QVariant());
    }
}

void GraphicsArrowItem::setRectFromPoints(const QPointF &start, const QPointF &end,
                                          Qt::KeyboardModifiers)
{
    prepareGeometryChange();
    m_startPoint = start;
    m_endPoint = end;
    const double shaftHeight = m_scale * kArrowUnitsPerScale;
    // A drag shorter than the head still gets a full head. With scale 4 and Medium size the head
    // is 160 long, so a 50-unit drag gives width 160.
    const double width = qMax(headLength(), pointDistance(start, end));

    // The direction is measured with the item's own transform undone.
    const QTransform inverse = transform().inverted();
    const QVector3D direction = QVector3D(inverse.map(end) - inverse.map(start)).normalized();
    const QVector3D xAxis(1, 0, 0);
    // For a direction (dx, dy) this cross product has z = -sign(dy), so the rotation comes out as
    // acos(dx) times sign(dy). A drag straight down gives +90 degrees, which points down on
    // screen.
    QVector3D axis = QVector3D::crossProduct(direction, xAxis).normalized();
    // A horizontal drag gives a null cross product, so z is forced to 1. Rightward then gives 0
    // degrees and leftward -180. A zero-length drag also ends here, with cosine 0, and gives -90.
    if (axis.isNull())
        axis.setZ(1);
    // Rounding can push the dot product of unit vectors past 1, where acos has no value.
    const double cosine = qBound(-1.0, double(QVector3D::dotProduct(direction, xAxis)), 1.0);
    const double rotation = -std::acos(cosine) * axis.z() * 180 / M_PI;

    // Rotates the shaft's unturned top-left corner, half a shaft height above the start, about the
    // start point.
    QTransform turn;
    turn.translate(start.x(), start.y());
    turn.rotate(rotation);
    turn.translate(-start.x(), -start.y());
    const QPointF corner = turn.map(QPointF(start.x(), start.y() - shaftHeight / 2));

    setRotation(rotation);
    setRect(QRectF(corner, QSizeF(width, shaftHeight)));
    update();
}

GraphicsItem *GraphicsArrowItem::clone()
{
    return cloneGraphicsItem<GraphicsArrowItem>(*this);
}

QRectF GraphicsArrowItem::boundingRect() const
{
    // Example: head 40, size 30 x 20. Then behind = -10 and across = 10, so the bounds run from
    // (-10.5, -10.5) to (30.5, 30.5). The half pixel leaves room for antialiasing.
    const double length = headLength();
    const QSizeF itemSize = size();
    // A head longer than the arrow reaches behind its start; a head wider than the shaft
    // reaches above and below it.
    const double behind = itemSize.width() >= length ? 0 : itemSize.width() - length;
    const double across = (length - itemSize.height()) / 2;
    return QRectF(QPointF(behind - 0.5, -across - 0.5),
                  QPointF(itemSize.width() + 0.5, itemSize.height() + across + 0.5));
}

void GraphicsArrowItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                              QWidget *widget)
{
    // The body is inset by half the stroke on each side. The outer half of the stroke then reaches
    // back out to the item's edges.
    const double stroke = m_strokeWidth;
    const QSizeF itemSize = size();
    QPainterPath path = arrowPath(
            QRectF(stroke / 2, stroke / 2, itemSize.width() - stroke, itemSize.height() - stroke),
            m_headFactor);
    const GraphicsObject *model = object();
    if (!path.isEmpty() && model) {
        // The stacking order is taken from the model at every paint.
        setZValue(model->zIndex());
        QColor fill = model->fillColor();
        QColor outline = model->outlineColor();
        // Opacity scales both alphas: an alpha of 1 with opacity 0.5 paints at 0.5.
        if (model->hasOpacity()) {
            fill.setAlphaF(fill.alphaF() * model->opacity());
            outline.setAlphaF(outline.alphaF() * model->opacity());
        }
        painter->save();
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter->setPen(Qt::NoPen);
        if (stroke != 0) {
            QPainterPathStroker stroker;
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            stroker.setWidth(stroke);
            const QPainterPath strokePath = stroker.createStroke(path);
            // The stroke lies outside the body; of one colour they are one bigger arrow.
            if (outline == fill)
                path = strokePath.united(path);
            else
                painter->fillPath(strokePath.subtracted(path), QBrush(outline, Qt::SolidPattern));
        }
        // The body is filled last, over the ring, or in one pass when the colours merged.
        painter->fillPath(path, QBrush(fill, Qt::SolidPattern));
        painter->restore();
    }
    GraphicsItem::paint(painter, option, widget);
}

QPointF GraphicsArrowItem::startPoint() const
{
    return m_startPoint;
}

QPointF GraphicsArrowItem::endPoint() const
{
    return m_endPoint;
}

void GraphicsArrowItem::onValueChanged(QLatin1String property, const QVariant &newValue,
                                       const QVariant &)
{
    // Called before either value changes, because the head length and stroke width feed
    // boundingRect.
    prepareGeometryChange();
    if (property == PropertyKey::ArrowSize) {
        QVariant type = newValue;
        // A value that cannot become an arrow type falls back to Small.
        if (!type.convert(qMetaTypeId<Enums::ArrowType>())) {
            m_arrowType = Enums::ArrowType::Small;
            m_headFactor = m_scale * 0.5;
        } else {
            m_arrowType = type.value<Enums::ArrowType>();
            // The factor uses the scale fixed at construction: Small is half a unit, Medium one,
            // Big one and a half.
            switch (m_arrowType) {
            case Enums::ArrowType::Small:
                m_headFactor = m_scale * 0.5;
                break;
            case Enums::ArrowType::Medium:
                m_headFactor = m_scale;
                break;
            case Enums::ArrowType::Big:
                m_headFactor = m_scale * 1.5;
                break;
            }
        }
    }
    if (property == PropertyKey::OutlineSize || property == PropertyKey::ArrowSize) {
        const int outline = object() ? object()->outlineSize() : 0;
        // Only these two properties recompute the stroke. Example: outline 2 with head factor 4
        // gives a stroke of 2.
        m_strokeWidth = outline * m_headFactor * 0.25;
    }
    update();
}

double GraphicsArrowItem::headLength() const
{
    // Example: head factor 4 and stroke 2 give a head length of 162.
    return m_headFactor * kArrowUnitsPerScale + m_strokeWidth;
}
