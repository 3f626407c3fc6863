#include "graphics/collageitem.h"

#include <QDebug>
#include <QPen>
#include <QPointer>

#include "core/imageacceptance.h"
#include "core/openfileerror.h"
#include "core/picturefileintake.h"
#include "graphics/clipshape.h"
#include "graphics/graphicspath.h"
#include "graphics/pixmapshape.h"

namespace {

const QLatin1String collageItemRootName("root");

// A null picture for anything the editor would not open, with the reason in the log.
QImage collageItemReadPicture(const QString &path)
{
    QString error;
    const QImage image = ImageAcceptance::readFile(path, &error);
    if (image.isNull())
        qWarning().noquote() << error << path;
    return image;
}

} // namespace

CollageItem::CollageItem(int id, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_id(id)
    , m_pixmapShape(new PixmapShape(this))
    , m_outlineItem(new GraphicsPath(this))
{
    m_outlineItem->setZValue(2);
    connect(m_pixmapShape, &PixmapShape::hoverEnter, this, [this] { emit hoverEnter(m_id); });
    connect(m_pixmapShape, &PixmapShape::hoverLeave, this, [this] { emit hoverLeave(m_id); });
    connect(m_pixmapShape, &PixmapShape::addImage, this, &CollageItem::takeImageFile);
    connect(m_pixmapShape, &PixmapShape::moveIndex, this, [this](int source) {
        // A picture dropped back on its own cell stays where it is.
        if (source != m_id)
            emit moveIndex(source, m_id);
    });
}

int CollageItem::id() const
{
    return m_id;
}

QPixmap CollageItem::pixmap() const
{
    return m_pixmapShape->pixmap();
}

bool CollageItem::hasImage() const
{
    return !m_pixmapShape->pixmap().isNull();
}

PixmapShape *CollageItem::pixmapShape() const
{
    return m_pixmapShape;
}

QString CollageItem::cellName() const
{
    return m_cellName;
}

void CollageItem::setCellName(const QString &name)
{
    m_cellName = name;
}

QString CollageItem::imagePath() const
{
    return m_imagePath;
}

void CollageItem::setImagePath(const QString &path)
{
    m_imagePath = path;
    QImage picture;
    if (!m_takenPath.isEmpty() && path == m_takenPath)
        picture = m_takenPicture;
    else if (path != collageItemRootName)
        picture = collageItemReadPicture(path);
    setCellPixmap(QPixmap::fromImage(picture));
}

void CollageItem::setCellPixmap(const QPixmap &pixmap)
{
    prepareGeometryChange();
    m_pixmapShape->showPixmap(pixmap);
}

void CollageItem::setCellPath(const QPainterPath &path)
{
    if (path.isEmpty())
        return;
    const QPointF corner = path.boundingRect().topLeft();
    setPos(corner);
    const QPainterPath local = path.translated(-corner);
    m_outlineItem->setPath(local);
    m_pixmapShape->setClipPath(local);
    if (hasImage())
        m_pixmapShape->fit();
    update();
}

void CollageItem::setIconCentre(const QPointF &centre)
{
    m_pixmapShape->setIconCentre(centre - pos());
}

void CollageItem::setCellPen(const QPen &pen)
{
    m_outlineItem->setVisible(pen.width() != 0);
    m_outlineItem->setPen(pen);
    update();
}

void CollageItem::swapContent(CollageItem *other)
{
    if (!other || other == this)
        return;
    const QPixmap picture = pixmap();
    setCellPixmap(other->pixmap());
    other->setCellPixmap(picture);
    std::swap(m_cellName, other->m_cellName);
    std::swap(m_imagePath, other->m_imagePath);
}

void CollageItem::takeImageFile(const QString &path)
{
    // Undo and redo read the file again, where no box may come up: a refusal or damage is told
    // here, once for this adding, and a refused picture asks for no step.
    const QPointer<CollageItem> alive(this);
    QString error;
    const QImage picture = PictureFileIntake::read(path, &error);
    // The damage warning runs its own loop, in which the cell may go.
    if (!alive)
        return;
    if (picture.isNull()) {
        reportOpenFileError(path, error);
        return;
    }
    m_takenPath = path;
    m_takenPicture = picture;
    emit addedImage(m_id, path);
    if (!alive)
        return;
    m_takenPath.clear();
    m_takenPicture = QImage();
}

QRectF CollageItem::boundingRect() const
{
    return m_pixmapShape->boundingRect();
}

void CollageItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
