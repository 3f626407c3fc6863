/*
 * Swaps the root picture for a given one on redo and back on undo; both pictures are kept in the
 * history's store. For the texts "Remove Area" and "Straighten", setImage gets false as its second
 * argument, and true otherwise. m_replaced makes sure that undo only acts after a redo that set
 * the picture.
 */
#include "document/setrootimagecommand.h"

#include <utility>

#include "document/document.h"
#include "document/picturestep.h"
#include "document/undocommandtext.h"

SetRootImageCommand::SetRootImageCommand(Document *document, const QImage &pictureAfter,
                                         const QString &text, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_quiet(text == QLatin1String("Remove Area") || text == QLatin1String("Straighten"))
    , m_text(text)
    , m_document(document)
    , m_pictureBefore(historyPictures(document), StoredPicture::ForUndo, rootPicture(document))
    , m_pictureAfter(historyPictures(document), StoredPicture::ForRedo, pictureAfter)
{}

void SetRootImageCommand::redo()
{
    const bool firstRun = std::exchange(m_firstRun, false);
    // Either picture is null when the document had no picture or none was given, and then there is
    // nothing to swap.
    if (m_pictureBefore.isNull() || m_pictureAfter.isNull()) {
        refusePictureStep(this, firstRun, m_text + QLatin1String(" without a picture"));
        return;
    }
    const QImage after = restoredPicture(this, m_pictureAfter);
    // A picture that could not be read back leaves the document unchanged.
    if (after.isNull())
        return;
    m_document->setImage(after, !m_quiet);
    m_replaced = true;
    applyUndoCommandText(this, QLatin1String("SetRootImageCommand::redo\t") + m_text);
}

void SetRootImageCommand::undo()
{
    // Clearing the flag makes a second undo do nothing.
    if (!std::exchange(m_replaced, false))
        return;
    const QImage before = restoredPicture(this, m_pictureBefore);
    if (before.isNull())
        return;
    m_document->setImage(before, !m_quiet);
    applyUndoCommandText(this, QLatin1String("SetRootImageCommand::undo\t") + m_text);
}
