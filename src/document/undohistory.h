// Placeholder until the undo history lands: the one typed push the canvas items call.
#pragma once

class Document;
class GraphicsItem;

class UndoHistory
{
public:
    explicit UndoHistory(Document *document);

    // Puts the item into the picture.
    void pushAddItem(GraphicsItem *item);

private:
    Document *m_document;
};
