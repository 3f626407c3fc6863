#include "document/finishblurcommand.h"

#include <QDebug>
#include <utility>

#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/undocommandid.h"

FinishBlurCommand::FinishBlurCommand(Document *document, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_document(document)
    , m_layer(document->renderEngine() ? document->renderEngine()->blurLayer() : nullptr)
{
    if (m_layer) {
        m_source = m_layer->sourceImage();
        m_blurred = m_layer->image();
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
    m_document->setImage(m_blurred, false);
    m_layer->clear();
    m_layer->setVisible(false);
    m_written = true;
}

void FinishBlurCommand::undo()
{
    if (!std::exchange(m_written, false))
        return;
    m_document->setImage(m_source, false);
    m_layer->setSourceImage(m_source);
    m_layer->setVisible(true);
    for (const BlurStroke &stroke : qAsConst(m_strokes))
        m_layer->addStroke(stroke);
}

int FinishBlurCommand::id() const
{
    return UndoCommandId::FinishBlur;
}
