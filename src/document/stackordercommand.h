// Undoes a change of an item's place in the stacking order: Page Up or Down, the z-order
// selector or a row dragged in the objects list. Made once the list shows the new order.
#pragma once

#include <QPointer>
#include <QUndoCommand>

class Document;
class GraphicsItem;

class StackOrderCommand : public QUndoCommand
{
public:
    // Rows of the objects list, 0 the front-most.
    StackOrderCommand(Document *document, GraphicsItem *item, int rowBefore, int rowAfter,
                      QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    void place(int row, const char *operation);

    Document *m_document;
    QPointer<GraphicsItem> m_item;
    int m_rowBefore;
    int m_rowAfter;
};
