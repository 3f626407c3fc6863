#include "document/flattencommand.h"

#include <QPixmap>
#include <QRectF>
#include <utility>

#include "document/document.h"
#include "document/picturestep.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"

FlattenCommand::FlattenCommand(Document *document, const QVector<QUndoCommand *> &steps,
                               QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_pictureBefore(historyPictures(document), StoredPicture::ForUndo, rootPicture(document))
    , m_pictureUnder(historyPictures(document), StoredPicture::ForUndo)
    , m_flatPicture(historyPictures(document), StoredPicture::ForRedo,
                    document->renderToPixmap(QRectF()).toImage())
    , m_steps(steps)
{
    // The collage on the canvas becomes the picture, and its file the picture's.
    const DocumentFile picture = document->pictureFile();
    const DocumentFile shown = document->file();
    if (picture != shown)
        m_files = Files{picture, shown};
}

void FlattenCommand::redo()
{
    const bool firstRun = std::exchange(m_firstRun, false);
    // An undo that could not read its pictures back left the picture flat, and its file with it.
    if (m_flattened)
        return;
    // Without a rendering the steps must stay on the scene, or their look would be lost.
    if (m_pictureBefore.isNull() || m_flatPicture.isNull()) {
        refusePictureStep(this, firstRun, QStringLiteral("flatten without a rendering"));
        return;
    }
    const QImage flat = restoredPicture(this, m_flatPicture);
    if (flat.isNull())
        return;
    for (QUndoCommand *step : qAsConst(m_steps))
        step->undo();
    m_pictureUnder.set(rootPicture(m_document));
    m_document->setImage(flat, false);
    m_flattened = true;
    if (m_files) {
        m_files->picture = m_document->pictureFile();
        m_document->setPictureFile(m_files->flattened);
    }
    applyUndoCommandText(this, QStringLiteral("FlattenCommand::redo"));
}

void FlattenCommand::undo()
{
    if (!m_flattened)
        return;
    const QImage before = restoredPicture(this, m_pictureBefore);
    const QImage under = restoredPicture(this, m_pictureUnder);
    if (before.isNull() || under.isNull())
        return;
    // The steps are redone on the picture they were made on, not on the flat one, so that each
    // keeps its own picture for its undo.
    m_document->setImage(under, false);
    m_pictureUnder.clear();
    for (auto it = m_steps.crbegin(); it != m_steps.crend(); ++it)
        (*it)->redo();
    m_document->setImage(before, false);
    m_flattened = false;
    if (m_files) {
        m_files->flattened = m_document->pictureFile();
        m_document->setPictureFile(m_files->picture);
    }
    applyUndoCommandText(this, QStringLiteral("FlattenCommand::undo"));
}

int FlattenCommand::id() const
{
    return UndoCommandId::Flatten;
}
