// Undoes the replacement of the whole picture by one computed elsewhere (a removed area, a
// straightened picture).
#pragma once

#include <QImage>
#include <QString>
#include <QUndoCommand>

class Document;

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
    QImage m_pictureBefore;
    QImage m_pictureAfter;
    bool m_firstRun = true;
    bool m_replaced = false;
};
