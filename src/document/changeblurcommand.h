// One finished blur stroke of an open blur sequence; made once the stroke is on the layer.
#pragma once

#include <QUndoCommand>

#include "graphics/graphicsblurlayer.h"

class Document;

class ChangeBlurCommand : public QUndoCommand
{
public:
    explicit ChangeBlurCommand(Document *document, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    // The root shows the layer's picture, with the strokes up to this one.
    void showLayerPicture();
    void applyText(const QString &operation);

    Document *m_document;
    GraphicsBlurLayer *m_layer;
    BlurStroke m_stroke;
};
