/*
 * Undo step that writes the enhancement layer's preview into the document's picture. The
 * constructor takes the preview, the settings applied to it and the root picture as it was before.
 * Redo writes the preview; undo writes the earlier picture back and returns the layer to the same
 * settings, so the enhancement can go on from where it was. Each undo acts only after a redo that
 * wrote.
 */
#include "document/finishenhanceimagecommand.h"

#include <QDebug>
#include <utility>

#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/picturestep.h"
#include "document/undocommandid.h"
#include "graphics/graphicsenhancementlayer.h"

namespace {

GraphicsEnhancementLayer *finishEnhancementLayer(const Document *document)
{
    RenderEngine *scene = document->renderEngine();
    // A document without a render engine has no layer; callers then skip the layer's part.
    return scene ? scene->enhancementLayer() : nullptr;
}

} // namespace

FinishEnhanceImageCommand::FinishEnhanceImageCommand(Document *document)
    : m_enhanced(historyPictures(document), StoredPicture::ForRedo)
    , m_pictureBefore(historyPictures(document), StoredPicture::ForUndo, rootPicture(document))
    , m_document(document)
{
    // Without a layer the preview stays null and redo keeps the picture.
    if (GraphicsEnhancementLayer *layer = finishEnhancementLayer(document)) {
        m_enhanced.set(layer->image());
        m_applied = layer->appliedSettings();
    }
}

void FinishEnhanceImageCommand::redo()
{
    // A preview the engine could not render leaves the picture as it is.
    if (m_enhanced.isNull() || m_pictureBefore.isNull()) {
        qWarning() << "Enhancement not written, the picture is kept";
        return;
    }
    const QImage enhanced = restoredPicture(this, m_enhanced);
    if (enhanced.isNull())
        return;
    m_document->setImage(enhanced, false);
    m_written = true;
}

void FinishEnhanceImageCommand::undo()
{
    // Clears the flag before restoring, so a restore that fails is not tried by a second undo.
    if (!std::exchange(m_written, false))
        return;
    const QImage before = restoredPicture(this, m_pictureBefore);
    if (before.isNull())
        return;
    m_document->setImage(before, false);
    // The picture is restored first so that loadRootImage reads the restored picture, not the
    // enhanced one.
    if (GraphicsEnhancementLayer *layer = finishEnhancementLayer(m_document)) {
        layer->loadRootImage();
        layer->setSettings(m_applied);
    }
}

int FinishEnhanceImageCommand::id() const
{
    return UndoCommandId::FinishEnhance;
}
