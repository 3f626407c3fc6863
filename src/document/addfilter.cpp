/*
 * Undo step for a filter applied to the whole picture. Redo reads the root picture, lets the
 * document apply the filter, and only then keeps that picture. Undo writes the kept picture back
 * and clears it. A missing picture or a refused filter goes to refusePictureStep instead.
 */
#include "document/addfilter.h"

#include <utility>

#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/picturestep.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"

AddFilter::AddFilter(Document *document, GraphicsObject *filter, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_filter(filter)
    , m_pictureBefore(historyPictures(document), StoredPicture::ForUndo)
{}

void AddFilter::redo()
{
    // True only on the first redo. It tells refusePictureStep whether the refusal came at the
    // first run or at a later replay.
    const bool firstRun = std::exchange(m_firstRun, false);
    const QImage before = rootPicture(m_document);
    if (before.isNull() || !m_document->applyFilter(m_filter)) {
        refusePictureStep(this, firstRun, QLatin1String("filter ") + m_filter->name());
        return;
    }
    // The picture is kept only after the filter succeeded, so a refused redo keeps nothing.
    m_pictureBefore.set(before);
    applyText("redo");
}

void AddFilter::undo()
{
    const QImage before = restoredPicture(this, m_pictureBefore);
    if (before.isNull())
        return;
    m_document->setImage(before, false);
    // The root holds this picture again; the next redo takes it afresh.
    m_pictureBefore.clear();
    applyText("undo");
}

int AddFilter::id() const
{
    return UndoCommandId::AddFilter;
}

void AddFilter::applyText(const char *operation)
{
    applyUndoCommandText(this, QLatin1String("AddFilter::") + QLatin1String(operation) +
                                       QLatin1String("\tfilter name: ") + m_filter->name());
}
