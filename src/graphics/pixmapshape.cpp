#include "graphics/pixmapshape.h"

#include <QDrag>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>

#include "core/collagedraginfo.h"
#include "core/utils.h"
#include "graphics/clipshape.h"
#include "graphics/collageitem.h"
#include "theme/style.h"

namespace {

constexpr double pixmapShapeZoomStep = 0.1;
constexpr double pixmapShapeMaxScale = 10;
constexpr int pixmapShapeDragSide = 100;
constexpr int pixmapShapeDragCursor = 1; // the closed hand

} // namespace

PixmapShape::PixmapShape(CollageItem *ownerCell)
    : m_ownerCell(ownerCell)
    , m_clipShape(new ClipShape(this, ownerCell))
{
    setParentItem(m_clipShape);
    setFlag(ItemSendsScenePositionChanges);
}

// The item tree deletes the picture with its clip shape; a drag of it still running must not
// keep a source that is gone.
PixmapShape::~PixmapShape()
{
    if (m_drag) {
        m_drag->setParent(nullptr);
        QDrag::cancel();
    }
}

ClipShape *PixmapShape::clipShape() const
{
    return m_clipShape;
}

void PixmapShape::setClipPath(const QPainterPath &path)
{
    prepareGeometryChange();
    m_clipPath = path;
    m_clipShape->setPath(path);
}

void PixmapShape::setIconCentre(const QPointF &centre)
{
    m_iconCentre = centre;
}

QPointF PixmapShape::iconCentre() const
{
    return m_iconCentre;
}

double PixmapShape::fitScale() const
{
    return m_fitScale;
}

void PixmapShape::showPixmap(const QPixmap &pixmap)
{
    setPixmap(pixmap);
    // Shared with the pixmap's own pixels, so painting converts nothing.
    m_image = pixmap.toImage();
    m_shownImage = QImage();
    if (!pixmap.isNull())
        fit();
}

void PixmapShape::fit()
{
    const QRectF outline = m_clipPath.boundingRect();
    const QPixmap picture = pixmap();
    // Without an outline yet there is nothing to cover; the next outline fits the picture.
    if (outline.isEmpty() || picture.isNull())
        return;
    const double scale =
            qMax(outline.width() / picture.width(), outline.height() / picture.height());
    m_fitScale = scale;
    setScale(scale);
    setPos(outline.center() - scale * boundingRect().center());
}

QPointF PixmapShape::clamped(const QPointF &position) const
{
    if (m_clipPath.isEmpty())
        return position;
    const QRectF outline = m_clipPath.boundingRect();
    const double width = qRound(pixmap().width() * scale());
    const double height = qRound(pixmap().height() * scale());
    const double x = qMax(qMin(position.x(), outline.left()), outline.right() - width);
    const double y = qMax(qMin(position.y(), outline.top()), outline.bottom() - height);
    return {x, y};
}

QVariant PixmapShape::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange && !m_clipPath.isEmpty())
        return QGraphicsPixmapItem::itemChange(change, clamped(value.toPointF()));
    return QGraphicsPixmapItem::itemChange(change, value);
}

QPainterPath PixmapShape::shape() const
{
    return mapFromParent(m_clipPath);
}

void PixmapShape::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPixmap picture = pixmap();
    if (picture.isNull() || picture.width() <= 0)
        return;
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setClipPath(mapFromParent(m_clipPath), Qt::ReplaceClip);
    const double ratio = picture.devicePixelRatio();
    const QRectF target(0, 0, picture.width() / ratio, picture.height() / ratio);
    drawScaledImage(painter, target, imageAsShown(painter, target, m_image, &m_shownImage));
    painter->restore();
}

bool PixmapShape::sceneEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress: {
        const auto *press = static_cast<QGraphicsSceneMouseEvent *>(event);
        m_pressed = true;
        m_pressPos = pos();
        m_grabOffset = press->scenePos() - pos();
        return true;
    }
    case QEvent::GraphicsSceneMouseMove: {
        if (!m_pressed)
            break;
        const auto *move = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (m_clipPath.translated(m_ownerCell->pos()).contains(move->scenePos())) {
            setPos(move->scenePos() - m_grabOffset);
        } else {
            // Out of the cell: the picture goes back and travels to another cell instead.
            setPos(m_pressPos);
            startDrag();
        }
        return true;
    }
    case QEvent::GraphicsSceneMouseRelease:
        m_pressed = false;
        break;
    default:
        break;
    }
    return QGraphicsPixmapItem::sceneEvent(event);
}

void PixmapShape::startDrag()
{
    CollageDragInfo info;
    info.index = m_ownerCell->id();
    info.name = m_ownerCell->cellName();
    info.imagePath = m_ownerCell->imagePath();
    info.pixmap = pixmap();

    auto *drag = new QDrag(this);
    drag->setMimeData(info.toMimeData());
    drag->setPixmap(info.pixmap.scaled(pixmapShapeDragSide, pixmapShapeDragSide,
                                       Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    drag->setDragCursor(Style::cursor(pixmapShapeDragCursor).pixmap(), Qt::MoveAction);
    m_drag = drag;
    // The exchange happens at the drop; the drag's own result says nothing more. The drag runs
    // its own event loop, in which this picture may be deleted (another template applied).
    const QPointer<PixmapShape> alive(this);
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    if (!alive)
        return;
    m_drag = nullptr;
    m_pressed = false;
}

void PixmapShape::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    const double step = event->delta() > 0 ? pixmapShapeZoomStep : -pixmapShapeZoomStep;
    // A picture smaller than its cell even at the largest zoom stays at its cover scale.
    const double newScale = qMax(m_fitScale, qMin(pixmapShapeMaxScale, scale() + step));
    const QPointF before = mapToParent(event->pos());
    setScale(newScale);
    const QPointF after = mapToParent(event->pos());
    // The point under the pointer stays; the clamp also holds when that leaves the position as
    // it was, so zooming out at a corner cannot uncover the cell.
    const QPointF target = clamped(pos() + before - after);
    if (target != pos())
        setPos(target);
    event->accept();
}
