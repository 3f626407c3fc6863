/*
 * On redo, loads the picture kept at construction into the blur layer and shows the layer. Undo
 * puts back the layer's earlier source and hides it. m_started pairs the two, so undo acts only
 * after a redo that took effect. Both pictures live in the history's store, one kept for undo and
 * one for redo.
 */
#include "document/startblurcommand.h"

#include <utility>

#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/picturestep.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"
#include "graphics/graphicsblurlayer.h"

StartBlurCommand::StartBlurCommand(Document *document, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_sourceBefore(historyPictures(document), StoredPicture::ForUndo)
    , m_picture(historyPictures(document), StoredPicture::ForRedo, rootPicture(document))
    , m_document(document)
    , m_layer(document->renderEngine() ? document->renderEngine()->blurLayer() : nullptr)
{
    // Without a blur layer nothing is kept, and redo refuses the step.
    if (m_layer)
        m_sourceBefore.set(m_layer->sourceImage());
}

void StartBlurCommand::redo()
{
    QUndoCommand::redo();
    // m_firstRun is true only for the first redo and is passed on to refusePictureStep.
    const bool firstRun = std::exchange(m_firstRun, false);
    // Without a picture the layer would lose what it holds.
    if (!m_layer || m_picture.isNull()) {
        refusePictureStep(this, firstRun, QStringLiteral("blur without a picture"));
        return;
    }
    const QImage picture = restoredPicture(this, m_picture);
    // The picture could not be read back. The layer stays as it is, and m_started stays false so
    // undo does nothing.
    if (picture.isNull())
        return;
    m_started = true;
    m_layer->setSourceImage(picture);
    m_layer->setVisible(true);
    applyText("redo");
}

void StartBlurCommand::undo()
{
    QUndoCommand::undo();
    // Clears m_started, so a second undo without a redo in between does nothing.
    if (!std::exchange(m_started, false))
        return;
    // The layer may have had no source before: only a picture that was kept can be lost.
    const QImage sourceBefore = restoredPicture(this, m_sourceBefore);
    // Once the step is obsolete, the layer is left untouched.
    if (isObsolete())
        return;
    m_layer->setSourceImage(sourceBefore);
    m_layer->setVisible(false);
    applyText("undo");
}

int StartBlurCommand::id() const
{
    return UndoCommandId::StartBlur;
}

void StartBlurCommand::applyText(const char *operation)
{
    applyUndoCommandText(this, QLatin1String("StartBlurCommand::") + QLatin1String(operation) +
                                       QLatin1String("\t\tlayer: ") + m_layer->name() +
                                       QLatin1String("Start Blur"));
}
