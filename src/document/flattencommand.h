// Merges the steps since the last flatten into the picture: redo takes them off the scene and
// shows their look as part of the picture; undo puts them back.
#pragma once

#include <QUndoCommand>
#include <QVector>

#include "document/storedpicture.h"

class Document;

class FlattenCommand : public QUndoCommand
{
public:
    // The steps stay on the stack below this one and are not owned; newest first.
    FlattenCommand(Document *document, const QVector<QUndoCommand *> &steps,
                   QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    Document *m_document;
    StoredPicture m_pictureBefore;
    // The picture under the merged steps: picture steps redo on the picture they find.
    StoredPicture m_pictureUnder;
    StoredPicture m_flatPicture;
    QVector<QUndoCommand *> m_steps;
    bool m_firstRun = true;
    bool m_flattened = false;
};
