// Merges the steps since the last flatten into the picture: redo takes them off the scene and
// shows their look as part of the picture; undo puts them back. A collage flattened with a file of
// its own gives the picture that file, and undo gives the picture its own back.
#pragma once

#include <QUndoCommand>
#include <QVector>
#include <optional>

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
    // The file each side edits, as it was when the picture last left that side: a save in
    // between names the side anew.
    struct Files
    {
        DocumentFile picture;
        DocumentFile flattened;
    };

    Document *m_document;
    StoredPicture m_pictureBefore;
    // The picture under the merged steps: picture steps redo on the picture they find.
    StoredPicture m_pictureUnder;
    StoredPicture m_flatPicture;
    QVector<QUndoCommand *> m_steps;
    // Only for a collage with a file of its own: anything else would hold a new picture's
    // hidden file for nothing.
    std::optional<Files> m_files;
    bool m_firstRun = true;
    // What the document shows: a redo or undo that could not read its picture back changed
    // nothing.
    bool m_flattened = false;
};
