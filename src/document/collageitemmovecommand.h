// Undoes the exchange of the pictures of two collage cells.
#pragma once

#include <QPointer>
#include <QUndoCommand>

class GraphicsCollageLayer;

class CollageItemMoveCommand : public QUndoCommand
{
public:
    CollageItemMoveCommand(GraphicsCollageLayer *layer, int from, int to,
                           QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    void swap(int from, int to, const char *operation);

    QPointer<GraphicsCollageLayer> m_layer;
    int m_from;
    int m_to;
};
