/*
 * Undo step for one automatic enhancement. The constructor stores the root picture. Redo remembers
 * the enhancement layer's applied settings, runs autoEnhance, writes the layer's picture into the
 * document and disables the button. Undo restores the stored picture, reloads the layer, gives
 * back its earlier settings and enables the button. m_enhanced ties the two together, so undo acts
 * only after a redo that succeeded.
 */
#include "document/autoenhanceimagecommand.h"

#include <utility>

#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/picturestep.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"
#include "graphics/graphicsenhancementlayer.h"

AutoEnhanceImageCommand::AutoEnhanceImageCommand(Document *document, QWidget *autoButton,
                                                 QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_autoButton(autoButton)
    , m_pictureBefore(historyPictures(document), StoredPicture::ForUndo, rootPicture(document))
{}

void AutoEnhanceImageCommand::redo()
{
    const bool firstRun = std::exchange(m_firstRun, false);
    GraphicsEnhancementLayer *enhancement = layer();
    if (!enhancement || m_pictureBefore.isNull()) {
        refusePictureStep(this, firstRun, QStringLiteral("automatic enhancement without a layer"));
        return;
    }
    // The settings are read before autoEnhance changes them, so undo can hand the layer back the
    // settings it had before the press.
    m_appliedBefore = enhancement->appliedSettings();
    // A failure is no step: the button stays for another try.
    if (!enhancement->autoEnhance()) {
        refusePictureStep(this, firstRun, QStringLiteral("automatic enhancement gave no picture"));
        return;
    }
    setButtonEnabled(false);
    m_document->setImage(enhancement->image(), false);
    m_enhanced = true;
    applyUndoCommandText(this, QStringLiteral("AutoEnhanceImageCommand::redo"));
}

void AutoEnhanceImageCommand::undo()
{
    // The flag is cleared while it is read, so an undo after a refused redo, or a second undo in a
    // row, does nothing.
    if (!std::exchange(m_enhanced, false))
        return;
    const QImage before = restoredPicture(this, m_pictureBefore);
    if (before.isNull())
        return;
    m_document->setImage(before, true);
    if (GraphicsEnhancementLayer *enhancement = layer()) {
        // The layer is reloaded from the root picture just restored, then given back the settings
        // it had before the press.
        enhancement->loadRootImage();
        enhancement->setSettings(m_appliedBefore);
        // Outside the tool nothing shows the layer: the adjustments made before the automatic
        // one go back into the picture, as an adjustment step's own undo would write them.
        if (m_document->tool() != Enums::Tool::ImageEnhancement &&
            m_appliedBefore != ImageSettings())
            writeRenderedEnhancement(m_document, enhancement);
    }
    setButtonEnabled(true);
    applyUndoCommandText(this, QStringLiteral("AutoEnhanceImageCommand::undo"));
}

int AutoEnhanceImageCommand::id() const
{
    return UndoCommandId::AutoEnhance;
}

GraphicsEnhancementLayer *AutoEnhanceImageCommand::layer() const
{
    RenderEngine *scene = m_document->renderEngine();
    return scene ? scene->enhancementLayer() : nullptr;
}

void AutoEnhanceImageCommand::setButtonEnabled(bool enabled)
{
    if (m_autoButton)
        m_autoButton->setEnabled(enabled);
}
