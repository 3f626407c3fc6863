/*
 * Helpers shared by the undo steps that change the picture. They read the root's image, an item's
 * image and the history's picture store, and each gives null or an empty image when a link in the
 * chain is missing. They also hold the rules for marking a step obsolete when it cannot be
 * applied.
 */
#include "document/picturestep.h"

#include <QDebug>
#include <QUndoCommand>

#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/storedpicture.h"
#include "document/undohistory.h"
#include "graphics/graphicsenhancementlayer.h"
#include "graphics/graphicsitem.h"

QImage rootPicture(const Document *document)
{
    const GraphicsObject *root = document ? document->rootObject() : nullptr;
    return root ? qvariant_cast<QImage>(root->value(PropertyKey::Image)) : QImage();
}

QImage itemPicture(const GraphicsItem *item)
{
    const GraphicsObject *object = item ? item->object() : nullptr;
    return object ? qvariant_cast<QImage>(object->value(PropertyKey::Image)) : QImage();
}

PictureStore *historyPictures(const Document *document)
{
    UndoHistory *history = document ? document->undoHistory() : nullptr;
    return history ? history->pictures() : nullptr;
}

void refusePictureStep(QUndoCommand *step, bool firstRun, const QString &reason)
{
    qWarning().noquote() << "Picture step not applied:" << reason;
    // Only a step refused on its first run is made obsolete, so QUndoStack drops it; a step
    // refused on a later run stays in the history.
    if (firstRun)
        step->setObsolete(true);
}

QImage restoredPicture(QUndoCommand *step, const StoredPicture &picture)
{
    const QImage restored = picture.picture();
    // A picture that was stored but cannot be brought back marks the step obsolete. A step that
    // stored no picture gets a null image without being marked.
    if (restored.isNull() && !picture.isNull())
        step->setObsolete(true);
    return restored;
}

void writeRenderedEnhancement(Document *document, GraphicsEnhancementLayer *layer)
{
    // The rendered image replaces the picture through the document's setImage, without refitting
    // the view.
    const QImage rendered = layer->renderImage();
    if (rendered.isNull())
        qWarning() << "Enhancement not rendered, the picture is kept";
    else
        document->setImage(rendered, false);
}
