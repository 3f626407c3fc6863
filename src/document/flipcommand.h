// Undoes a mirror of the whole picture by mirroring it again.
#pragma once

#include <QUndoCommand>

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
    bool m_firstRun = true;
    bool m_flipped = false;
};
