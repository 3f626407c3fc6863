/*
 * Replaces, resizes, turns and mirrors the root picture. Each change builds a new image from
 * rootPicture and hands it to setImage. setImage converts it to a working format, stores it and
 * its size on the root object, sets the scene's image rect and emits the document's resized
 * signal. A null or failed result leaves the picture as it was. setItemImage sends a root item's
 * image down the same path, and showRootImage hides the collage and resets the size and rect from
 * the stored picture.
 */
#include "document/pictureoperations.h"

#include <QDebug>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include "canvas/renderengine.h"
#include "document/collagehookup.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/picturestep.h"
#include "document/propertykeys.h"
#include "graphics/graphicsitem.h"

PictureOperations::PictureOperations(Document *document, CollageHookup *collage)
    : q(document)
    , m_collage(collage)
{}

void PictureOperations::setImage(const QImage &image, bool fitToView)
{
    // A step that lost its picture must not take the user's picture with it.
    if (image.isNull()) {
        qCritical() << "Error set NULL image";
        return;
    }
    GraphicsObject *root = q->rootObject();
    RenderEngine *scene = q->renderEngine();
    // Without a root object or a scene, nothing is stored.
    if (!root || !scene)
        return;
    // The root keeps the converted copy, not the argument, so the size and format reported are
    // those of the copy.
    const QImage picture = workingPicture(image);
    qInfo() << "Added Image" << picture;
    root->setValue(PropertyKey::Image, picture);
    root->setValue(PropertyKey::Resolution, picture.size());
    scene->setImageRect(0, 0, picture.width(), picture.height());
    emit q->resized(picture.size(), fitToView);
}

void PictureOperations::resizeImage(const QSize &size, const QRect &sourceRect, bool fitToView)
{
    qInfo() << "Resize Image:\t\t\t" << size << sourceRect;
    const QImage image = rootPicture(q);
    if (image.isNull())
        return;
    // Only a source rect that shares no pixel with the picture is refused.
    if (size.isEmpty() || !sourceRect.intersects(image.rect())) {
        qWarning() << "Resize refused: empty size or source rect" << size << sourceRect;
        return;
    }
    QImage resized(size, QImage::Format_ARGB32_Premultiplied);
    if (resized.isNull()) {
        qWarning() << "Resize refused: can't allocate" << size;
        return;
    }
    // Filled transparent first, because a new QImage's pixels are not initialised and transparent
    // source pixels are drawn over them.
    resized.fill(Qt::transparent);
    QPainter painter(&resized);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The source rect is scaled onto the whole target: a 200x100 source drawn into a 100x50 size
    // halves each side.
    painter.drawImage(QRect(QPoint(0, 0), size), image, sourceRect);
    painter.end();
    setImage(resized, fitToView);
}

void PictureOperations::rotateImage(double degrees)
{
    const QImage image = rootPicture(q);
    if (image.isNull())
        return;
    // QImage::transformed moves the turned image back to the origin, so a 300x200 picture turned
    // 90 degrees becomes 200x300.
    const QImage rotated =
            image.transformed(QTransform().rotate(degrees, Qt::ZAxis), Qt::FastTransformation);
    if (rotated.isNull()) {
        qWarning() << "Rotate refused: can't transform" << image.size() << "by" << degrees;
        return;
    }
    // The render rect takes the turned size first; setImage then sets the image rect to the same
    // size.
    q->renderEngine()->setRenderRect(QRectF(rotated.rect()));
    setImage(rotated, false);
}

void PictureOperations::flipImage(bool horizontal, bool vertical)
{
    const QImage image = rootPicture(q);
    if (image.isNull())
        return;
    // A scale of -1 on an axis mirrors that axis, and both at once give a half turn. The size does
    // not change, so the view is not refitted.
    setImage(image.transformed(QTransform::fromScale(horizontal ? -1 : 1, vertical ? -1 : 1)),
             false);
}

void PictureOperations::setItemImage(GraphicsItem *item, const QImage &image)
{
    qInfo() << "Crop Image Object";
    if (!item || !item->object())
        return;
    // Only the root goes through setImage and refits the view; any other item just takes the image
    // as its property.
    if (item->object()->objectType() == GraphicsObject::Root)
        setImage(image, true);
    else
        item->object()->setValue(PropertyKey::Image, image);
}

void PictureOperations::showRootImage()
{
    GraphicsObject *root = q->rootObject();
    RenderEngine *scene = q->renderEngine();
    if (!root || !scene)
        return;
    m_collage->setShown(false);
    const QSize size = rootPicture(q).size();
    root->setValue(PropertyKey::Resolution, size);
    scene->setImageRect(0, 0, size.width(), size.height());
    emit q->resized(size, true);
}

QImage workingPicture(const QImage &image)
{
    // Images already in a 32-bit format are returned as they are; any other becomes ARGB32 when it
    // has an alpha channel and RGB32 when it does not.
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
    }
}
