// Undoes a mirror of the whole picture by mirroring it again; what lies on the picture is
// mirrored with it and goes back to where it was.
#pragma once

#include <QUndoCommand>

#include "document/picturechildren.h"

class Document;

class FlipCommand : public QUndoCommand
{
public:
    FlipCommand(Document *document, bool horizontal, bool vertical, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    bool flip(const char *operation);

    Document *m_document;
    bool m_horizontal;
    bool m_vertical;
    PictureChildren m_children;
    bool m_firstRun = true;
    bool m_flipped = false;
};
