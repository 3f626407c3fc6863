/*
 * Crops either the document's root picture or an image item's picture as one undoable step. The
 * constructor saves the picture as it is before the crop; that copy goes to the history picture
 * store only when the item's object is the root. Redo copies the rect out of the current picture.
 * For the root it sets the copy as the document image and shifts the child items; for any other
 * item it sets the copy as that object's image. Undo restores the saved picture and shifts the
 * children back. m_cropped ties the two together, so undo acts only after a redo that really
 * cropped.
 */
#include "document/cropcommand.h"

#include <utility>

#include "core/variantprinter.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/picturestep.h"
#include "document/propertykeys.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"
#include "graphics/graphicsitem.h"

namespace {

// An image item's crop is one half of a macro step, which cannot be dropped alone when its
// picture is lost; its picture stays with it.
PictureStore *cropPictureStore(Document *document, const GraphicsItem *item)
{
    const GraphicsObject *object = item ? item->object() : nullptr;
    return object && object->objectType() == GraphicsObject::Root ? historyPictures(document)
                                                                  : nullptr;
}

} // namespace

// The picture before is taken here, when the command is built, not on the first redo.
CropCommand::CropCommand(Document *document, GraphicsItem *item, const QRect &cropRect,
                         QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_item(item)
    , m_cropRect(cropRect)
    , m_pictureBefore(cropPictureStore(document, item), StoredPicture::ForUndo, itemPicture(item))
{}

bool CropCommand::canCrop(const GraphicsItem *item, const QRect &cropRect)
{
    const QImage image = itemPicture(item);
    // Example: with a 100x80 image, the rect (120,0,10,10) lies beside the image and is refused,
    // while (90,70,20,20) overlaps it and passes.
    return !image.isNull() && !cropRect.isEmpty() && cropRect.intersects(image.rect());
}

void CropCommand::redo()
{
    // Cleared on every call, so only the first redo passes true to refusePictureStep.
    const bool firstRun = std::exchange(m_firstRun, false);
    GraphicsObject *object = m_item->object();
    if (!object)
        return;
    const QImage cropped =
            canCrop(m_item, m_cropRect) ? itemPicture(m_item).copy(m_cropRect) : QImage();
    // A refused crop leaves m_cropped false, so the matching undo does nothing.
    if (cropped.isNull()) {
        refusePictureStep(this, firstRun,
                          QLatin1String("crop ") + variantToString(m_cropRect) +
                                  QLatin1String(" of ") + m_item->name());
        return;
    }

    if (object->objectType() == GraphicsObject::Root) {
        m_document->setImage(cropped, true);
        // Example: a crop rect at (40,25) gives an offset of (-40,-25). A child at (50,30) moves
        // to (10,5), which is the same spot on the new, smaller picture.
        m_offset = -m_cropRect.topLeft();
        // Items keep their place on the picture.
        moveChildren(m_offset);
    } else {
        object->setValue(PropertyKey::Image, cropped);
    }
    m_cropped = true;
    applyText(QLatin1String("item: ") + m_item->name() + QLatin1String("rect: ") +
                      variantToString(m_cropRect),
              "redo");
}

void CropCommand::undo()
{
    // The exchange clears the flag, so a second undo in a row does nothing.
    if (!m_item->object() || !std::exchange(m_cropped, false))
        return;
    const QImage before = restoredPicture(this, m_pictureBefore);
    if (before.isNull())
        return;
    // Only the root's redo moved the children, so only the root moves them back.
    if (m_item->object()->objectType() == GraphicsObject::Root)
        moveChildren(-m_offset);
    m_document->setItemImage(m_item, before);
    applyText(QLatin1String("item: ") + m_item->name(), "undo");
}

int CropCommand::id() const
{
    return UndoCommandId::Crop;
}

void CropCommand::moveChildren(const QPoint &offset)
{
    // The child list is copied before any child is moved.
    const QList<QGraphicsItem *> children = m_item->childItems();
    for (QGraphicsItem *child : children)
        child->moveBy(offset.x(), offset.y());
}

void CropCommand::applyText(const QString &details, const char *operation)
{
    applyUndoCommandText(this, QLatin1String("CropCommand::") + QLatin1String(operation) +
                                       QLatin1Char('\t') + details);
}
