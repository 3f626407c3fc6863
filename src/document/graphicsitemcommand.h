// Undoes adding or deleting an item. The step that added an item owns it: the item is deleted
// with the step unless something else deleted it first.
#pragma once

#include <QPointer>
#include <QUndoCommand>

class Document;
class GraphicsItem;

class GraphicsItemCommand : public QUndoCommand
{
public:
    enum Mode { Add = 0, Del = 1 };

    GraphicsItemCommand(Document *document, GraphicsItem *item, int mode,
                        QUndoCommand *parent = nullptr);
    ~GraphicsItemCommand() override;

    void undo() override;
    void redo() override;
    int id() const override;

    GraphicsItem *item() const;
    int mode() const;

private:
    void insert();
    void remove();
    void applyText(const char *operation, bool inserted);

    QPointer<GraphicsItem> m_item;
    Document *m_document;
    int m_mode;
};
