// Opens a blur sequence: the blur layer loads the picture and shows while strokes are painted.
#pragma once

#include <QUndoCommand>

#include "document/storedpicture.h"

class Document;
class GraphicsBlurLayer;

class StartBlurCommand : public QUndoCommand
{
public:
    explicit StartBlurCommand(Document *document, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    void applyText(const char *operation);

    StoredPicture m_sourceBefore;
    StoredPicture m_picture;
    Document *m_document;
    GraphicsBlurLayer *m_layer;
    bool m_firstRun = true;
    bool m_started = false;
};
