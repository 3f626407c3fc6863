/*
 * Undo step for one blur stroke. The blur layer is looked up when the step is made, and its last
 * stroke is copied. Redo appends that stroke and undo drops the layer's last one; both then write
 * the layer's picture into the document. Without a blur layer, redo and undo do nothing.
 */
#include "document/changeblurcommand.h"

#include "canvas/renderengine.h"
#include "core/variantprinter.h"
#include "document/document.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"

ChangeBlurCommand::ChangeBlurCommand(Document *document, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_layer(document->renderEngine() ? document->renderEngine()->blurLayer() : nullptr)
{
    if (m_layer && !m_layer->strokes().isEmpty())
        m_stroke = m_layer->strokes().constLast();
    // Each text template carries a %1, which applyText fills with the layer name, or with nothing
    // when there is no layer.
    applyText(QStringLiteral("ChangeBlurCommand\t\tlayer: %1count element: "));
}

void ChangeBlurCommand::redo()
{
    if (!m_layer)
        return;
    m_layer->addStroke(m_stroke);
    showLayerPicture();
    applyText(QStringLiteral("redo\t\tlayer: %1count element: "));
}

void ChangeBlurCommand::undo()
{
    if (!m_layer)
        return;
    m_layer->removeLastStroke();
    showLayerPicture();
    applyText(QStringLiteral("undo\t\tlayer: %1 count element: "));
}

int ChangeBlurCommand::id() const
{
    return UndoCommandId::ChangeBlur;
}

void ChangeBlurCommand::showLayerPicture()
{
    const QImage picture = m_layer->image();
    // A null layer picture leaves the document's picture as it was.
    if (!picture.isNull())
        m_document->setImage(picture, false);
}

void ChangeBlurCommand::applyText(const QString &operation)
{
    const QString layerName = m_layer ? m_layer->name() : QString();
    applyUndoCommandText(this, QLatin1String("ChangeBlurCommand::") + operation.arg(layerName) +
                                       variantToString(m_stroke.path.elementCount()));
}
