/*
 * Shows a bitmap picture clipped to the object's shape, with an outline inside the shape's edge
 * and a drop shadow. The picture comes from the Image property. rebuildCache turns the current
 * size and the shape properties into a clip path and an outline path; it runs when the size
 * changes or when any property other than the shadow changes. paint draws the reduced picture
 * clipped into m_cache, then fills the outline over it. reducedPicture keeps one halved copy, so
 * large pictures are resampled less often. The shadow follows the Shadow property and can enlarge
 * the bounding rectangle.
 */
#include "graphics/graphicsimageitem.h"

#include <QPainter>
#include <QPainterPathStroker>

#include "core/utils.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitemclone.h"
#include "graphics/shadowobject.h"
#include "graphics/shownpart.h"

namespace {

// Outer traces the shape's edge; inner is the same shape inset by imageItemInset and serves as the
// picture's clip.
struct ImageItemShapePaths
{
    QPainterPath outer;
    QPainterPath inner;
};

ImageItemShapePaths imageItemShapePaths(const GraphicsObject &object, const QRectF &outer,
                                        const QRectF &inner)
{
    ImageItemShapePaths paths;
    const auto shape = qvariant_cast<Enums::ShapeType>(object.value(PropertyKey::ShapeType));
    switch (shape) {
    case Enums::ShapeType::RectangleShape:
    case Enums::ShapeType::BoxShape: {
        // RoundedCorners is a percentage of half the shorter side: 50 on a 200×100 item gives 50 *
        // 100 / 200 = 25 units of radius.
        const double radius = object.value(PropertyKey::RoundedCorners).toInt() *
                              qMin(outer.width(), outer.height()) / 200;
        paths.outer.addRoundedRect(outer, radius, radius);
        paths.inner.addRoundedRect(inner, radius, radius);
        break;
    }
    case Enums::ShapeType::EllipseShape:
        paths.outer.addEllipse(outer);
        paths.inner.addEllipse(inner);
        break;
    case Enums::ShapeType::PolygonShape:
    case Enums::ShapeType::StarShape: {
        bool ok = false;
        int corners = object.value(PropertyKey::Count).toInt(&ok);
        // A missing or non-numeric Count gives a triangle.
        if (!ok)
            corners = 3;
        const bool star = shape == Enums::ShapeType::StarShape;
        paths.outer =
                star ? starPath(corners, outer, 1.0) : regularPolygonPath(corners, outer, 1.0);
        paths.inner =
                star ? starPath(corners, inner, 1.0) : regularPolygonPath(corners, inner, 1.0);
        break;
    }
    // Other shapes leave both paths empty: the picture is unclipped and no outline is drawn.
    default:
        break;
    }
    return paths;
}

// A shaped picture is clipped one unit inside the shape's edge, where the outline covers it. On
// an axis where that unit would take more than a quarter of the item (a thin item: two units
// would leave nothing, three only the middle one) the picture reaches the edge instead.
double imageItemInset(double extent)
{
    constexpr double inset = 1;
    // For example, a 6-unit-wide item gets no inset (6 < 8), while a 10-unit-wide one is clipped 1
    // unit in on each side.
    return extent >= 8 * inset ? inset : 0;
}

} // namespace

GraphicsImageItem::GraphicsImageItem(GraphicsObject *object, QObject *parent)
    : GraphicsItem(object, parent)
{
    // Made here, not in the initializer list: installing the effect asks for boundingRect.
    m_shadow = new ShadowObject(this);
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::ImageDrawing));
    if (object) {
        // Initial values take the same path as later changes. m_shadow must already exist, because
        // onValueChanged uses it without a null check.
        onValueChanged(PropertyKey::Image, object->value(PropertyKey::Image), QVariant());
        onValueChanged(PropertyKey::Shadow, object->value(PropertyKey::Shadow), QVariant());
    }
    if (!m_image.isNull()) {
        // The item starts at the picture's pixel size: a 4000×3000 image gives a 4000×3000 rect.
        GraphicsItem::setRect(m_image.rect());
        rebuildCache();
        update();
    }
    // setWidth(0) stops GraphicsItem::boundingRect from adding half a pen width around the
    // picture.
    QPen noPen(Qt::NoPen);
    noPen.setWidth(0);
    setPen(noPen);
    // changedRect also fires on drags; rebuildCache returns at once when only the position moved.
    connect(this, &GraphicsItem::changedRect, this, &GraphicsImageItem::rebuildCache);
}

void GraphicsImageItem::setShadowEnabled(bool inBounds)
{
    if (inBounds == m_shadowInBounds)
        return;
    // This must come before the flag changes, since boundingRect reads m_shadowInBounds.
    prepareGeometryChange();
    m_shadowInBounds = inBounds;
    update();
}

void GraphicsImageItem::setRect(const QRectF &rect)
{
    GraphicsItem::setRect(rect);
    // If the base class stored a new rect, changedRect has already rebuilt the paths. This call
    // then returns early unless a property change left the cache dirty.
    rebuildCache();
}

GraphicsItem *GraphicsImageItem::clone()
{
    return cloneGraphicsItem<GraphicsImageItem>(*this);
}

QRectF GraphicsImageItem::boundingRect() const
{
    const QRectF rect = GraphicsItem::boundingRect();
    if (m_shadow && m_shadow->isEnabled() && m_shadowInBounds)
        return m_shadow->boundingRectFor(rect);
    return rect;
}

void GraphicsImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                              QWidget *widget)
{
    const GraphicsObject *model = object();
    // Without an object, the z value is left alone and the picture draws fully opaque.
    if (model)
        setZValue(model->zIndex());
    painter->save();
    painter->setOpacity(model ? model->opacity() : 1.0);
    // The inner save scopes the hints and the pen. The outer one keeps the opacity in force for
    // the base debug painting.
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    const ShownPart shown(painter, size());
    m_cache.draw(painter, shown, widget, [this, &shown](QPainter *picturePainter) {
        picturePainter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // A shape without an outline of its own (none, custom) shows the whole picture.
        if (!m_clipPath.isEmpty())
            picturePainter->setClipPath(m_clipPath, Qt::IntersectClip);
        // The picture is stretched to m_cacheSize, the size the clip path was built for, so the
        // picture and the clip line up.
        picturePainter->drawImage(QRectF(QPointF(0, 0), m_cacheSize),
                                  reducedPicture(shown.shownSize()));
    });
    // The outline is filled after the picture so it covers the strip the clip left out near the
    // edge.
    if (!m_outlinePath.isEmpty() && model)
        painter->fillPath(m_outlinePath, QBrush(model->outlineColor(), Qt::SolidPattern));
    painter->restore();
    GraphicsItem::paint(painter, option, widget);
    painter->restore();
}

void GraphicsImageItem::onValueChanged(QLatin1String property, const QVariant &newValue,
                                       const QVariant &)
{
    qInfo().noquote() << "Name object: " << name() << " property: " << property
                      << " newValue: " << newValue;
    if (property == PropertyKey::Image) {
        const QImage image = newValue.value<QImage>();
        // A null image value keeps the previous picture. Clearing m_reduced makes the next paint
        // halve the new one.
        if (!image.isNull()) {
            m_image = image;
            m_reduced = QImage();
        }
    }
    if (property == PropertyKey::Shadow) {
        // The shadow can change boundingRect, so the scene must be told before it changes.
        prepareGeometryChange();
        m_shadow->apply(Shadow::fromVariant(newValue));
    } else {
        // Shape, corner, count or outline changes can alter the paths at an unchanged size, so the
        // dirty flag bypasses the size check.
        m_cacheDirty = true;
        rebuildCache();
        m_shadow->itemChanged();
    }
    update();
}

void GraphicsImageItem::rebuildCache()
{
    const QSizeF itemSize = size();
    // A new item's size is (-1, -1). Nothing is built until it has a positive size, and
    // m_cacheDirty stays set until then.
    if (itemSize.width() <= 0 || itemSize.height() <= 0)
        return;
    if (!m_cacheDirty && itemSize == m_cacheSize)
        return;
    m_cacheDirty = false;
    m_cacheSize = itemSize;
    m_cache.clear();

    const QRectF outer(QPointF(0, 0), itemSize);
    const double insetX = imageItemInset(outer.width());
    const double insetY = imageItemInset(outer.height());
    const QRectF inner = outer.adjusted(insetX, insetY, -insetX, -insetY);
    const ImageItemShapePaths paths =
            object() ? imageItemShapePaths(*object(), outer, inner) : ImageItemShapePaths();
    m_clipPath = paths.inner;
    m_outlinePath = QPainterPath();
    // innerRect equals the outer rect when there is no outline width. paths.outer is non-empty
    // only when there is an object, so object() is valid below.
    if (innerRect() != outer && !paths.outer.isEmpty()) {
        QPainterPathStroker stroker;
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        stroker.setWidth(object()->outlineSize());
        // Only the inner half of the stroke: the outline lies inside the shape's edge.
        m_outlinePath = stroker.createStroke(paths.outer).intersected(paths.outer);
    }
}

QImage GraphicsImageItem::reducedPicture(const QSize &shownSize)
{
    int halvings = 0;
    // For example, a 4000×3000 picture shown at 900×700: 2000×1500 and 1000×750 both still cover
    // it, but 500×375 does not, so halvings is 2 and the result is 1000×750.
    while (m_image.width() >> (halvings + 1) >= shownSize.width() &&
           m_image.height() >> (halvings + 1) >= shownSize.height())
        ++halvings;
    if (halvings == 0)
        return m_image;
    // Only one reduced copy is kept. It is rebuilt when the halving count changes or when a new
    // picture cleared it.
    if (halvings != m_reducedHalvings || m_reduced.isNull()) {
        m_reduced = m_image.scaled(m_image.width() >> halvings, m_image.height() >> halvings,
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_reducedHalvings = halvings;
    }
    return m_reduced;
}
