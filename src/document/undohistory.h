// Placeholder until the undo history lands: the two stacks in their group, and the add step the
// canvas items call.
#pragma once

#include <QUndoGroup>
#include <QUndoStack>

class Document;
class GraphicsItem;

class UndoHistory
{
public:
    explicit UndoHistory(Document *document);

    void clear();
    // Both follow the active stack; the main stack unless the collage editor is in use.
    bool isClean() const;
    void setClean();

    QUndoGroup *undoGroup();
    QUndoStack *mainStack();
    QUndoStack *collageStack();

    // Puts the item into the picture.
    void pushAddItem(GraphicsItem *item);

private:
    Document *m_document;
    QUndoStack m_mainStack;
    QUndoStack m_collageStack;
    QUndoGroup m_group;
};
