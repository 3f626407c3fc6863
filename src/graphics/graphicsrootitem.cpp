#include "graphics/graphicsrootitem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include "app/application.h"
#include "app/imageacceptance.h"
#include "app/mimeformats.h"
#include "app/utils.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"

namespace {

// A drop of a whole disk must not freeze the window: the search for a picture gives up after
// this many folder entries or this long, whichever comes first.
constexpr int rootItemDropScanEntries = 20000;
constexpr qint64 rootItemDropScanMilliseconds = 500;

// The first file named by the data, or found in a folder it names, that opening would take;
// empty when there is none within the budget.
QString rootItemFirstPicture(const QMimeData *data)
{
    QElapsedTimer clock;
    clock.start();
    int visited = 0;
    QString picture;
    forEachDroppedFile(data, [&](const QFileInfo &file, bool imageSuffix) {
        if (imageSuffix && ImageAcceptance::acceptsFile(file.filePath())) {
            picture = file.filePath();
            return false;
        }
        return ++visited < rootItemDropScanEntries &&
               clock.elapsed() < rootItemDropScanMilliseconds;
    });
    return picture;
}

Document *rootItemDocument()
{
    const auto *app = Application::instance();
    return app ? app->document() : nullptr;
}

} // namespace

GraphicsRootItem::GraphicsRootItem(GraphicsObject *object, QObject *parent)
    : GraphicsItem(object, parent)
{
    setFlag(ItemIsSelectable, false);
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::NonDrawing));
    const QVariant picture = object ? object->value(PropertyKey::Image) : QVariant();
    GraphicsRootItem::onValueChanged(PropertyKey::Image, picture, QVariant());
    if (!m_image.isNull()) {
        setRect(m_image.rect());
        update();
    }
    QPen pen(Qt::NoPen);
    pen.setWidth(0);
    setPen(pen);
    setAcceptDrops(true);
}

QImage GraphicsRootItem::image() const
{
    return m_image;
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
    setZValue(rootObject ? rootObject->zIndex() : 0);
    painter->save();
    painter->setOpacity(rootObject ? rootObject->opacity() : 1.0);
    painter->setPen(Qt::NoPen);
    drawScaledImage(painter, QRectF(QPointF(0, 0), size()), displayedImage(painter));
    painter->restore();
}

const QImage &GraphicsRootItem::displayedImage(const QPainter *painter)
{
    // The size drawScaledImage shows the picture at. Handing it the picture at that size already
    // makes it draw unchanged, so the output is the same while a 24-megapixel photo is rescaled
    // once per zoom instead of once per frame.
    const QRect target = QRectF(QPointF(0, 0), size()).toRect();
    const double detail = std::min(
            1.0, QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()));
    const QSize shown(qRound(target.width() * detail), qRound(target.height() * detail));
    if (shown.isEmpty() || shown == m_image.size() || m_image.isNull())
        return m_image;
    if (m_scaledImage.size() != shown)
        m_scaledImage = m_image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_scaledImage;
}

void GraphicsRootItem::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    if (QApplication::activeModalWidget()) {
        event->ignore();
        return;
    }
    m_droppedFiles.clear();
    if (hasMimeFormat(event->mimeData(), MimeUriList)) {
        const QString picture = rootItemFirstPicture(event->mimeData());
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
    const QString file = m_droppedFiles.value(0);
    Document *document = rootItemDocument();
    if (file.isEmpty() || !document)
        return;
    document->setTool(Enums::Tool::AddImage);
    document->addImageFile(file);
    event->accept();
}
