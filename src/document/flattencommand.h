// Merges the steps since the last flatten into the picture: redo takes them off the scene and
// shows their look as part of the picture; undo puts them back. A collage flattened with a file of
// its own gives the picture that file, and undo gives the picture its own back.
#pragma once

#include <QUndoCommand>
#include <QVector>

#include "document/document.h"
#include "document/storedpicture.h"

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
    // Puts the picture's file in the document and keeps the one it had.
    void swapFile();

    Document *m_document;
    StoredPicture m_pictureBefore;
    // The picture under the merged steps: picture steps redo on the picture they find.
    StoredPicture m_pictureUnder;
    StoredPicture m_flatPicture;
    QVector<QUndoCommand *> m_steps;
    // The file of the state not shown: the picture's own while flattened.
    DocumentFile m_otherFile;
    const bool m_swapsFile;
    bool m_firstRun = true;
    bool m_flattened = false;
};
