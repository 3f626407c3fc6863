#include "graphics/graphicsrootitem.h"

#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include "core/mimeformats.h"
#include "core/services.h"
#include "core/utils.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"

namespace {

Document *rootItemDocument()
{
    const Services *services = Services::instance();
    return services ? services->document() : nullptr;
}

} // namespace

GraphicsRootItem::GraphicsRootItem(GraphicsObject *object, QObject *parent)
    : GraphicsItem(object, parent)
{
    setFlag(ItemIsSelectable, false);
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::NonDrawing));
    const QVariant picture = object ? object->value(PropertyKey::Image) : QVariant();
    // Runs the Image branch once so m_image holds the object's picture before the rect is sized
    // from it.
    GraphicsRootItem::onValueChanged(PropertyKey::Image, picture, QVariant());
    if (!m_image.isNull()) {
        setRect(m_image.rect());
        update();
    }
    // No outline: the pen is empty and has zero width.
    QPen pen(Qt::NoPen);
    pen.setWidth(0);
    setPen(pen);
    setAcceptDrops(true);
}

QImage GraphicsRootItem::image() const
{
    return m_image;
}

void GraphicsRootItem::setStandIn(const QImage &image)
{
    m_standIn = image;
    // The scaled copy is kept per size only: it must not show one picture for the other.
    m_scaledImage = QImage();
    update();
}

void GraphicsRootItem::onValueChanged(QLatin1String property, const QVariant &newValue,
                                      const QVariant &oldValue)
{
    qInfo() << "Name object: " << name() << " property: " << property << " newValue: " << newValue;
    if (property == PropertyKey::Image) {
        // A null picture is no picture: the one shown stays.
        const QImage picture = qvariant_cast<QImage>(newValue);
        if (!picture.isNull()) {
            m_image = picture;
            m_scaledImage = QImage();
        }
    }
    GraphicsItem::onValueChanged(property, newValue, oldValue);
}

void GraphicsRootItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const GraphicsObject *rootObject = object();
    // The z-value and opacity are taken from the object at every paint. Without an object they
    // fall back to 0 and fully opaque.
    setZValue(rootObject ? rootObject->zIndex() : 0);
    painter->save();
    painter->setOpacity(rootObject ? rootObject->opacity() : 1.0);
    painter->setPen(Qt::NoPen);
    const QRectF target(QPointF(0, 0), size());
    const QImage &picture = m_standIn.isNull() ? m_image : m_standIn;
    // imageAsShown is given the cache to fill or reuse, which is why a new picture and setStandIn
    // both clear it.
    drawScaledImage(painter, target, imageAsShown(painter, target, picture, &m_scaledImage));
    painter->restore();
}

void GraphicsRootItem::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    // While a modal dialog is open the canvas takes no drops.
    if (QApplication::activeModalWidget()) {
        event->ignore();
        return;
    }
    m_droppedFiles.clear();
    // Only the first picture of the URI list is kept. The drag is accepted only when there is one,
    // and dragMoveEvent repeats that answer.
    if (hasMimeFormat(event->mimeData(), MimeUriList)) {
        const QString picture = firstPictureFromMimeData(event->mimeData());
        if (!picture.isEmpty())
            m_droppedFiles.append(picture);
    }
    event->setDropAction(Qt::MoveAction);
    event->setAccepted(!m_droppedFiles.isEmpty());
}

void GraphicsRootItem::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    event->setAccepted(!m_droppedFiles.isEmpty());
}

void GraphicsRootItem::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    // value(0) gives an empty string for an empty list, so a drop without an accepted enter does
    // nothing.
    const QString file = m_droppedFiles.value(0);
    Document *document = rootItemDocument();
    if (file.isEmpty() || !document)
        return;
    // The tool is switched to AddImage before the file is added.
    document->setTool(Enums::Tool::AddImage);
    document->addImageFile(file);
    event->accept();
}
