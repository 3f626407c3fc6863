// Undoes a picture put into a collage cell or taken out of it.
#pragma once

#include <QPointer>
#include <QString>
#include <QUndoCommand>

class GraphicsCollageLayer;

class CollageItemCommand : public QUndoCommand
{
public:
    enum Mode { Add = 0, Del = 1 };

    CollageItemCommand(GraphicsCollageLayer *layer, int index, const QString &path, int mode,
                       QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    // Putting the picture in reads it from its file again.
    void apply(bool add, const char *operation);

    QPointer<GraphicsCollageLayer> m_layer;
    int m_mode;
    int m_index;
    QString m_path;
};
