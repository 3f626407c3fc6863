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
    return scene ? scene->enhancementLayer() : nullptr;
}

} // namespace

FinishEnhanceImageCommand::FinishEnhanceImageCommand(Document *document)
    : m_pictureBefore(rootPicture(document))
    , m_document(document)
{
    if (GraphicsEnhancementLayer *layer = finishEnhancementLayer(document)) {
        m_enhanced = layer->image();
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
    m_document->setImage(m_enhanced, false);
    m_written = true;
}

void FinishEnhanceImageCommand::undo()
{
    if (!std::exchange(m_written, false))
        return;
    m_document->setImage(m_pictureBefore, false);
    if (GraphicsEnhancementLayer *layer = finishEnhancementLayer(m_document)) {
        layer->loadRootImage();
        layer->setSettings(m_applied);
    }
}

int FinishEnhanceImageCommand::id() const
{
    return UndoCommandId::FinishEnhance;
}
