// Undoes the replacement of the whole picture by one computed elsewhere (a removed area, a
// straightened picture).
#pragma once

#include <QString>
#include <QUndoCommand>

#include "document/storedpicture.h"

class Document;
class QImage;

class SetRootImageCommand : public QUndoCommand
{
public:
    SetRootImageCommand(Document *document, const QImage &pictureAfter, const QString &text,
                        QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;

private:
    bool m_quiet;
    QString m_text;
    Document *m_document;
    StoredPicture m_pictureBefore;
    StoredPicture m_pictureAfter;
    bool m_firstRun = true;
    bool m_replaced = false;
};
