// Closes a blur sequence by writing the blurred picture into the root; attached after the
// sequence's last stroke.
#pragma once

#include <QList>
#include <QUndoCommand>

#include "document/storedpicture.h"
#include "graphics/graphicsblurlayer.h"

class Document;

class FinishBlurCommand : public QUndoCommand
{
public:
    explicit FinishBlurCommand(Document *document, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    StoredPicture m_source;
    StoredPicture m_blurred;
    Document *m_document;
    GraphicsBlurLayer *m_layer;
    QList<BlurStroke> m_strokes;
    bool m_written = false;
};
