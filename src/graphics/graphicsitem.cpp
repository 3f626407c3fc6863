/*
 * The base canvas item over one GraphicsObject, with a private block holding the object pointer,
 * the normalized rect and its size, the pen, the move cursor and the press state. Geometry goes
 * through applyRect, which normalizes the rect, stores it with its size and moves the item's
 * position to its top-left corner; the public setters then emit changedRect. The mouse handlers
 * drag the item only when the RenderEngine scene's modification flags allow it, hand an Alt+press
 * copy to the undo history, and emit moved on release. Every object property change repaints the
 * item, and the destructor deletes the object.
 */
#include "graphics/graphicsitem.h"

#include <QBrush>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include "canvas/renderdebug.h"
#include "canvas/renderengine.h"
#include "core/services.h"
#include "core/utils.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "theme/style.h"

namespace {

constexpr int graphicsItemMoveCursor = 0;

// Zero counts as positive.
double graphicsItemSign(double value)
{
    // With this sign, a zero distance grows the Ctrl square up and to the left of the start point.
    return value < 0 ? -1.0 : 1.0;
}

// QCursor has no equality; its shape and picture say whether two cursors look alike.
bool graphicsItemSameCursor(const QCursor &a, const QCursor &b)
{
    // cacheKey tells whether the two pixmaps share the same data, which is cheaper than comparing
    // pixels.
    return a.shape() == b.shape() && a.pixmap().cacheKey() == b.pixmap().cacheKey();
}

} // namespace

class GraphicsItem::Private
{
public:
    explicit Private(GraphicsObject *object)
        : object(object)
    {}

    // This object is owned by the item and deleted in its destructor.
    GraphicsObject *object;
    QRectF rect;
    // This is the distance from the item's position to the press point, so a drag keeps the
    // grabbed spot under the mouse instead of jumping.
    QPointF pressOffset;
    // The size stays (-1, -1) until a rect is applied; subclasses test for a positive size before
    // building anything.
    QSizeF size{-1, -1};
    QBrush brush;
    QPen pen;
    QColor color;
    // This is compared with the position on release to decide whether moved is emitted.
    QPointF positionAtPress;
    QCursor cursor;
    // The base clone sets Created; the template clone keeps New.
    State state = New;
};

GraphicsItem::GraphicsItem(GraphicsObject *object, QObject *parent)
    : QObject(parent)
    , QGraphicsItem(nullptr)
    , d(std::make_unique<Private>(object))
{
    // The name is data: a file name such as "x%s%n.jpg" must never reach a format.
    qDebug().noquote() << QString::asprintf("GraphicsItem (%p): Added ",
                                            static_cast<void *>(this)) +
                                  (object ? object->name() : QString());
    setAcceptHoverEvents(true);
    setFlags(ItemIsSelectable | ItemClipsChildrenToShape | ItemSendsGeometryChanges);
    d->cursor = Style::cursor(graphicsItemMoveCursor);
    if (!object)
        return;
    // Every property change reaches the virtual onValueChanged, which subclasses override to
    // refresh their state.
    connect(object, &DocObject::valueChanged, this, &GraphicsItem::onValueChanged);
    // Items also take their stacking at paint time; following the change at once keeps a
    // render made before the next repaint (a save right after reordering) in the new order.
    if (object->objectType() == GraphicsObject::Item) {
        connect(object, &DocObject::valueChanged, this,
                [this](QLatin1String property, const QVariant &value) {
                    if (property == PropertyKey::ZIndex)
                        setZValue(value.toInt());
                });
    }
}

GraphicsItem::~GraphicsItem()
{
    qDebug() << "GraphicsItem::~GraphicsItem";
    qInfo().noquote() << QString::asprintf("GraphicsItem (%p): Deleted ",
                                           static_cast<void *>(this)) +
                                 name();
    // clone gives each copy an object of its own, so deleting this one leaves the copies intact.
    delete d->object;
}

void GraphicsItem::setRectFromPoints(const QPointF &start, const QPointF &current,
                                     Qt::KeyboardModifiers modifiers)
{
    const double dx = start.x() - current.x();
    const double dy = start.y() - current.y();
    QPointF corner = current;
    // Only Ctrl on its own squares the rect. From start (100,100) to current (130,160), dx = -30
    // and dy = -60, so side = 60 and corner = (160,160), giving a 60×60 square.
    if (modifiers == Qt::ControlModifier) {
        const double side = qMax(qAbs(dx), qAbs(dy));
        corner = QPointF(start.x() - graphicsItemSign(dx) * side,
                         start.y() - graphicsItemSign(dy) * side);
    }
    const QRectF rect = QRectF(start, corner).normalized();
    // An unchanged rect emits nothing and does not repaint.
    if (rect == d->rect)
        return;
    applyRect(rect);
    emit changedRect();
}

void GraphicsItem::resizeToPoint(const QPointF &point, Qt::KeyboardModifiers modifiers)
{
    const double dx = point.x() - pos().x();
    double dy = point.y() - pos().y();
    // The horizontal distance decides the square's side.
    if (modifiers == Qt::ControlModifier)
        dy = graphicsItemSign(dy) * qAbs(dx);
    const QRectF rect = QRectF(pos(), QSizeF(dx, dy)).normalized();
    if (rect != d->rect) {
        applyRect(rect);
        emit changedRect();
    }
    // The item repaints even when the rect did not change.
    update();
}

void GraphicsItem::setRect(const QRectF &rect)
{
    // The stored rect is normalized; QRectF's equality is fuzzy.
    if (rect.normalized() == d->rect)
        return;
    applyRect(rect);
    emit changedRect();
}

void GraphicsItem::applyRect(const QRectF &rect)
{
    // This guard also covers subclasses that call applyRect directly.
    if (rect.normalized() == d->rect)
        return;
    // The scene must learn of the bounds change before the size is stored.
    prepareGeometryChange();
    d->rect = rect.normalized();
    d->size = d->rect.size();
    // setPos reaches itemChange, which moves the rect to the same top-left, so the two stay in
    // step.
    setPos(d->rect.topLeft());
    update();
}

QPen GraphicsItem::pen() const
{
    return d->pen;
}

void GraphicsItem::setPen(const QPen &pen)
{
    if (pen == d->pen)
        return;
    // The pen width changes boundingRect, so the change is announced first.
    prepareGeometryChange();
    d->pen = pen;
    update();
}

QColor GraphicsItem::color() const
{
    return d->color;
}

void GraphicsItem::setColor(const QColor &color)
{
    // The colour is only stored; nothing repaints.
    d->color = color;
}

GraphicsItem *GraphicsItem::clone()
{
    // Unlike the template clone, this copy is marked Created.
    auto *copy = new GraphicsItem(d->object ? new GraphicsObject(*d->object) : nullptr, nullptr);
    copy->setRect(d->rect);
    copy->setRotation(rotation());
    copy->setTransform(transform());
    copy->setState(Created);
    return copy;
}

void GraphicsItem::debugPainter(QPainter *painter)
{
    painter->save();
    if (RenderDebug::graphicsItemBoundingRect())
        RenderDebug::paintBoundingRect(painter, this);
    if (RenderDebug::graphicsItemShape())
        RenderDebug::paintShape(painter, this);
    if (RenderDebug::graphicsItemRect()) {
        painter->save();
        painter->setPen(Qt::red);
        painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
        painter->drawRect(QRectF(0, 0, d->rect.width(), d->rect.height()));
        painter->restore();
    }
    if (RenderDebug::graphicsItemPosition()) {
        const double detail =
                QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
        // Dividing by the level of detail keeps the dot about 16 pixels wide at any zoom.
        QPen dot(QBrush(Qt::darkBlue, Qt::SolidPattern), 16 / detail);
        dot.setCapStyle(Qt::SquareCap);
        painter->setPen(dot);
        painter->drawPoint(QPointF(0, 0));
    }
    if (RenderDebug::graphicsItemRegion() && scene() && !scene()->views().isEmpty()) {
        painter->setPen(QPen(QBrush(Qt::darkBlue, Qt::SolidPattern), 5));
        // Replacing the world transform with the first view's transform draws the scene polygon in
        // that view's coordinates.
        painter->setTransform(scene()->views().constFirst()->viewportTransform());
        painter->drawPolygon(scenePolygon(), Qt::OddEvenFill);
    }
    painter->restore();
}

QRectF GraphicsItem::rect() const
{
    return d->rect;
}

QSizeF GraphicsItem::size() const
{
    return d->size;
}

void GraphicsItem::moveTo(const QPointF &point, bool centred)
{
    if (centred) {
        prepareGeometryChange();
        // For example, a 100×60 rect centred on (500,300) gets its top-left corner at (450,270).
        d->rect.moveTopLeft(point - QPointF(d->rect.width() / 2, d->rect.height() / 2));
    } else {
        d->rect.moveTopLeft(point);
    }
    setPos(d->rect.topLeft());
    update();
    emit changedRect();
}

QRectF GraphicsItem::innerRect() const
{
    const double width = d->size.width();
    const double height = d->size.height();
    if (!d->object || !d->object->hasOutlineSize() || d->object->outlineSize() == 0)
        return QRectF(0, 0, width, height);
    double outline = d->object->outlineSize();
    // An outline wider than a side is cut to the shorter side: 30 on a 20×50 item becomes 20,
    // giving the rect (10, 10, 0, 30).
    if (outline > width || outline > height)
        outline = qMin(width, height);
    return QRectF(outline / 2, outline / 2, width - outline, height - outline);
}

QPolygonF GraphicsItem::scenePolygon() const
{
    // toRect rounds the size to whole units before it is mapped into the scene.
    const QRect local = d->rect.toRect();
    return sceneTransform().map(QPolygonF(QRectF(0, 0, local.width(), local.height())));
}

QRectF GraphicsItem::transformedRect() const
{
    // Only the size corner goes through the item transform; the top-left is taken untransformed.
    const QPointF extent = transform().map(QPointF(d->size.width(), d->size.height()));
    return QRectF(d->rect.topLeft(), QSizeF(extent.x(), extent.y()));
}

GraphicsObject *GraphicsItem::object() const
{
    return d->object;
}

QString GraphicsItem::name() const
{
    return d->object ? d->object->name() : QStringLiteral("No name");
}

void GraphicsItem::setProperty(QLatin1String key, const QVariant &value)
{
    // Without an object the value is dropped, including the drawing type subclasses set in their
    // constructors.
    if (d->object)
        d->object->setValue(key, value);
}

GraphicsItem::State GraphicsItem::state() const
{
    return d->state;
}

void GraphicsItem::setState(State state)
{
    if (state == d->state)
        return;
    d->state = state;
    emit changedState(state);
}

QRectF GraphicsItem::boundingRect() const
{
    const double half = pen().widthF() / 2;
    // A new item's (-1, -1) size normalizes to a 1×1 rect above and left of the origin, widened by
    // half the pen width.
    return QRectF(QPointF(0, 0), d->size).normalized().adjusted(-half, -half, half, half);
}

void GraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (RenderDebug::graphicsItemDebugPainter())
        debugPainter(painter);
}

void GraphicsItem::onValueChanged(QLatin1String, const QVariant &, const QVariant &)
{
    update();
}

QFlags<Enums::ItemModification> GraphicsItem::modifications()
{
    const auto *engine = qobject_cast<RenderEngine *>(scene());
    // Any scene that is not a RenderEngine yields no flags, so the item can be neither dragged nor
    // selected there.
    if (!engine)
        return {};
    return engine->itemModification(int(drawingTypeOf(this)));
}

bool GraphicsItem::canBeDragged()
{
    return modifications().testFlag(Enums::ItemModification::ItemIsMovable) &&
           (flags() & ItemIsSelectable);
}

void GraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (canBeDragged()) {
        // The cursor is set only when it differs, so repeated hovers do not reset an equal cursor.
        if (!hasCursor() || !graphicsItemSameCursor(cursor(), d->cursor))
            setCursor(d->cursor);
    } else if (hasCursor()) {
        unsetCursor();
    }
    QGraphicsItem::hoverEnterEvent(event);
}

void GraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (hasCursor())
        unsetCursor();
    QGraphicsItem::hoverLeaveEvent(event);
}

void GraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const bool movable = modifications().testFlag(Enums::ItemModification::ItemIsMovable);
    if ((event->buttons() & Qt::LeftButton) && movable) {
        d->positionAtPress = pos();
        // The offset is taken at press time and used by every later mouseMoveEvent.
        d->pressOffset = event->scenePos() - pos();
        // With Alt held, a clone at the current place goes to the undo history as an added item,
        // while this item goes on to be dragged.
        if (event->modifiers() & Qt::AltModifier) {
            const Services *services = Services::instance();
            if (Document *document = services ? services->document() : nullptr)
                document->undoHistory()->pushAddItem(clone());
        }
    }
    QGraphicsItem::mousePressEvent(event);
}

void GraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && canBeDragged()) {
        // Subtracting the press offset keeps the grabbed point under the cursor.
        const QPointF position = event->scenePos() - d->pressOffset;
        d->rect.moveTopLeft(position);
        setPos(position);
        update();
        emit changedRect();
    }
    QGraphicsItem::mouseMoveEvent(event);
}

void GraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // moved carries the position at press; a click without movement emits nothing.
    if (pos() != d->positionAtPress && canBeDragged())
        emit moved(this, d->positionAtPress);
    QGraphicsItem::mouseReleaseEvent(event);
}

QVariant GraphicsItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    switch (change) {
    case ItemSelectedHasChanged: {
        // Outside the editor scene the mask is empty, so only the editor reports selection.
        if (!modifications().testFlag(Enums::ItemModification::ItemIsSelectable))
            return QVariant(false);
        qInfo().noquote() << QLatin1String("(") + pointerToString(this) +
                                     QLatin1String(") Item select")
                          << value.toBool() << name();
        // The signal carries the new selection state.
        emit selected(value.toBool());
        break;
    }
    case ItemPositionHasChanged:
        // The rect follows every position change, including those QGraphicsItem makes itself, so
        // rect() and pos() agree.
        d->rect.moveTopLeft(value.toPointF());
        break;
    default:
        break;
    }
    return QGraphicsItem::itemChange(change, value);
}
