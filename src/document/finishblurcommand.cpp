/*
 * Undo step that writes the blur layer's result into the document's picture and can put the blur
 * sequence back. The constructor takes the source picture, the blurred picture and the strokes
 * from the layer as they are at that moment. Redo writes the blurred picture and empties and hides
 * the layer; undo writes the source picture back and rebuilds the layer from the saved strokes.
 */
#include "document/finishblurcommand.h"

#include <QDebug>
#include <utility>

#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/picturestep.h"
#include "document/undocommandid.h"

FinishBlurCommand::FinishBlurCommand(Document *document, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_source(historyPictures(document), StoredPicture::ForUndo)
    , m_blurred(historyPictures(document), StoredPicture::ForRedo)
    , m_document(document)
    , m_layer(document->renderEngine() ? document->renderEngine()->blurLayer() : nullptr)
{
    // Without a layer both pictures stay null, and redo then refuses to write.
    if (m_layer) {
        m_source.set(m_layer->sourceImage());
        m_blurred.set(m_layer->image());
        m_strokes = m_layer->strokes();
    }
}

void FinishBlurCommand::redo()
{
    // A layer that holds no picture has nothing to write; the picture is kept.
    if (!m_layer || m_blurred.isNull() || m_source.isNull()) {
        qWarning() << "Blur not written, the picture is kept";
        return;
    }
    const QImage blurred = restoredPicture(this, m_blurred);
    if (blurred.isNull())
        return;
    m_document->setImage(blurred, false);
    m_layer->clear();
    m_layer->setVisible(false);
    // Only a redo that reaches this point lets the next undo act.
    m_written = true;
}

void FinishBlurCommand::undo()
{
    // Cleared before the restore, so a failed restore leaves the step counted as not written.
    if (!std::exchange(m_written, false))
        return;
    const QImage source = restoredPicture(this, m_source);
    if (source.isNull())
        return;
    m_document->setImage(source, false);
    m_layer->setSourceImage(source);
    m_layer->setVisible(true);
    // Adding the saved strokes again returns the layer to how it looked before the sequence was
    // closed.
    for (const BlurStroke &stroke : qAsConst(m_strokes))
        m_layer->addStroke(stroke);
}

int FinishBlurCommand::id() const
{
    return UndoCommandId::FinishBlur;
}
