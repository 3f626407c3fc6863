/*
 * Resizes the root picture, taking either the crop rect or the whole picture, to a new size
 * through the document; for the root item it also moves and scales every child along. The picture
 * from before is kept in the history's store when the step is built. Redo detects a refused resize
 * by an unchanged cache key. Undo sets the kept picture again and gives each child back its saved
 * transform and position. m_resized makes sure that undo only acts after a redo that took effect.
 */
#include "document/resizecommand.h"

#include <utility>

#include "canvas/renderengine.h"
#include "core/variantprinter.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/picturestep.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"
#include "graphics/graphicsitem.h"

ResizeCommand::ResizeCommand(Document *document, GraphicsItem *item, const QSize &newSize,
                             const QRect &cropRect, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_item(item)
    , m_pictureBefore(historyPictures(document), StoredPicture::ForUndo)
{
    // Without a root object nothing is kept, so the picture stays null and every redo is refused.
    if (document->rootObject()) {
        m_pictureBefore.set(rootPicture(document));
        m_newSize = newSize;
        m_cropRect = cropRect;
    }
}

void ResizeCommand::redo()
{
    const bool firstRun = std::exchange(m_firstRun, false);
    // The document keeps the old picture when it refuses the size or the source rect, so a
    // picture that stayed the same is a refused resize.
    const qint64 pictureKey = rootPicture(m_document).cacheKey();
    if (!m_pictureBefore.isNull())
        m_document->resizeImage(m_newSize, sourceRect(), false);
    if (m_pictureBefore.isNull() || rootPicture(m_document).cacheKey() == pictureKey) {
        refusePictureStep(this, firstRun,
                          QLatin1String("resize to ") + variantToString(m_newSize) +
                                  QLatin1String(" crop ") + variantToString(m_cropRect));
        return;
    }
    m_resized = true;
    if (!isRootItem())
        return;

    // Only the size of the part is needed, which saves copying it.
    const QRect source = sourceRect();
    // Scale from the source part to the new size: a 500x400 crop resized to 250x200 gives 0.5 on
    // each axis.
    const double sx = double(m_newSize.width()) / source.width();
    const double sy = double(m_newSize.height()) / source.height();
    const QList<QGraphicsItem *> children = m_item->childItems();
    for (QGraphicsItem *child : children) {
        // Saved before any change, so undo puts back exactly what was there; each later redo saves
        // them again.
        m_transforms.insert(child, child->transform());
        m_positions.insert(child, child->pos());
        // First the crop origin becomes the new origin, then the child scales: with the crop at
        // (100,50) and a scale of 0.5, a child at (300,250) goes to (200,200) and then to
        // (100,100).
        child->moveBy(-m_cropRect.x(), -m_cropRect.y());
        child->setTransform(QTransform(child->transform()).scale(sx, sy));
        child->setPos(child->pos().x() * sx, child->pos().y() * sy);
    }
    m_document->renderEngine()->deselectAll();
    applyText(QLatin1String("item: ") + m_item->name() + QLatin1String("resolution: ") +
                      variantToString(m_newSize) + QLatin1String("crop: ") +
                      variantToString(m_cropRect),
              "redo");
}

void ResizeCommand::undo()
{
    // Clearing the flag makes a second undo do nothing.
    if (!std::exchange(m_resized, false))
        return;
    const QImage before = restoredPicture(this, m_pictureBefore);
    // A picture that could not be read back leaves the document as it is.
    if (before.isNull())
        return;
    m_document->setImage(before, false);
    if (!isRootItem())
        return;
    const QList<QGraphicsItem *> children = m_item->childItems();
    for (QGraphicsItem *child : children) {
        child->setTransform(m_transforms.value(child));
        child->setPos(m_positions.value(child));
    }
    m_document->renderEngine()->deselectAll();
    applyText(QLatin1String("item: ") + m_item->name(), "undo");
}

int ResizeCommand::id() const
{
    return UndoCommandId::Resize;
}

bool ResizeCommand::isRootItem() const
{
    const GraphicsObject *object = m_item ? m_item->object() : nullptr;
    // A missing item, or one without an object, is not the root.
    return object && object == m_document->rootObject();
}

QRect ResizeCommand::sourceRect() const
{
    // A null crop rect means the whole picture; its size comes from the store, so the picture is
    // not read back.
    return m_cropRect.isNull() ? QRect(QPoint(0, 0), m_pictureBefore.size()) : m_cropRect;
}

void ResizeCommand::applyText(const QString &details, const char *operation)
{
    applyUndoCommandText(this, QLatin1String("ResizeCommand::") + QLatin1String(operation) +
                                       QLatin1Char('\t') + details);
}
