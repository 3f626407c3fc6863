#include "graphics/clipshape.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPointer>
#include <QSvgRenderer>

#include <utility>

#include "canvas/renderengine.h"
#include "core/collagedraginfo.h"
#include "core/mimeformats.h"
#include "core/uidialogs.h"
#include "graphics/pixmapshape.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

namespace {

// The dashed outline runs this far inside the cell's edge.
constexpr double clipShapeInset = 50;
constexpr double clipShapeIconSide = 100;
constexpr int clipShapeFillRole = Style::CL_Canvas_Base;
constexpr int clipShapeDashRole = Style::CL_Icon_Pressed;
constexpr int clipShapeDragOverRole = Style::CL_Button_Push_Base;

} // namespace

ClipShape::ClipShape(PixmapShape *pixmapShape, QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_pixmapShape(pixmapShape)
{
    setFlags(ItemIsSelectable | ItemClipsToShape | ItemClipsChildrenToShape);
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
}

void ClipShape::setPath(const QPainterPath &path)
{
    prepareGeometryChange();
    m_shapePath = path;
    QPainterPathStroker stroker;
    stroker.setWidth(2 * clipShapeInset);
    m_innerPath = path.subtracted(stroker.createStroke(path).simplified());
}

QRectF ClipShape::boundingRect() const
{
    return m_shapePath.boundingRect();
}

QPainterPath ClipShape::shape() const
{
    return m_shapePath;
}

void ClipShape::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // A rendering of the picture shows empty cells as nothing but the frame's ground.
    if (!RenderEngine::showsEditingAids(scene()))
        return;
    if (!m_pixmapShape->pixmap().isNull())
        return;
    const OrbStyle *style = currentStyle();
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(style->color(clipShapeFillRole));
    painter->drawPath(m_shapePath);

    painter->save();
    QColor lineColour = style->color(m_dragOver ? clipShapeDragOverRole : clipShapeDashRole);
    QPen dashes(QBrush(lineColour), 5, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    dashes.setDashPattern({6, 6});
    painter->setPen(dashes);
    if (m_dragOver) {
        lineColour.setAlphaF(0.1);
        painter->setBrush(lineColour);
    } else {
        painter->setBrush(Qt::NoBrush);
    }
    // A cell too small for the line shows only its fill and icon.
    const QRectF inner = m_innerPath.boundingRect();
    if (qMin(inner.width(), inner.height()) > clipShapeIconSide)
        painter->drawPath(m_innerPath);
    painter->restore();

    QSvgRenderer icon(QStringLiteral(":/svg/addimagetool/add_image.svg"));
    const QPointF centre = m_pixmapShape->iconCentre();
    icon.render(painter,
                QRectF(centre.x() - clipShapeIconSide / 2, centre.y() - clipShapeIconSide / 2,
                       clipShapeIconSide, clipShapeIconSide));
    painter->restore();
}

void ClipShape::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    // Like the canvas, a cell takes only a drag it can use: a picture the editor would open, or
    // another cell's picture. Anything else is refused as it enters, never dropped in silence.
    const QMimeData *data = event->mimeData();
    m_droppedFile = hasMimeFormat(data, MimeUriList) ? firstPictureFromMimeData(data) : QString();
    const bool usable = !m_droppedFile.isEmpty() || hasMimeFormat(data, MimeCollageItem);
    event->setAccepted(usable);
    if (!usable)
        return;
    m_dragOver = true;
    update();
    event->acceptProposedAction();
}

void ClipShape::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    m_dragOver = false;
    update();
    QGraphicsItem::dragLeaveEvent(event);
}

void ClipShape::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    const QString file = std::exchange(m_droppedFile, QString());
    // Another program's payload may be cut short or name no cell of ours.
    const int source = hasMimeFormat(event->mimeData(), MimeCollageItem)
                               ? CollageDragInfo::fromMimeData(event->mimeData()).index
                               : -1;
    m_dragOver = false;
    update();
    event->acceptProposedAction();
    QGraphicsItem::dropEvent(event);
    // Last: taking a picture may ask the user in a loop of its own, in which the cell may go.
    const QPointer<PixmapShape> alive(m_pixmapShape);
    if (!file.isEmpty())
        emit m_pixmapShape->addImage(file);
    if (alive && source >= 0)
        emit m_pixmapShape->moveIndex(source);
}

void ClipShape::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItem::hoverEnterEvent(event);
    emit m_pixmapShape->hoverEnter();
}

void ClipShape::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItem::hoverLeaveEvent(event);
    emit m_pixmapShape->hoverLeave();
}

void ClipShape::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (auto *ui = UiDialogs::instance()) {
        // The dialog runs its own event loop, in which this cell may be deleted.
        const QPointer<PixmapShape> alive(m_pixmapShape);
        const QString file = ui->getOpenImageFileName();
        if (!alive)
            return;
        if (!file.isEmpty())
            emit m_pixmapShape->addImage(file);
    }
    QGraphicsItem::mouseReleaseEvent(event);
}
