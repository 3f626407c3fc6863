// Undoes a filter applied to the whole picture.
#pragma once

#include <QUndoCommand>

#include "document/storedpicture.h"

class Document;
class GraphicsObject;

class AddFilter : public QUndoCommand
{
public:
    AddFilter(Document *document, GraphicsObject *filter, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    void applyText(const char *operation);

    Document *m_document;
    GraphicsObject *m_filter;
    // Taken at every redo and dropped at undo; null while the filter is not applied.
    StoredPicture m_pictureBefore;
    bool m_firstRun = true;
};
