// Undoes a turn of the whole picture by a right angle by turning it back; what lies on the
// picture turns with it and goes back to where it was.
#pragma once

#include <QUndoCommand>

#include "document/picturechildren.h"

class Document;

class RotateCommand : public QUndoCommand
{
public:
    RotateCommand(Document *document, double angle, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;

private:
    // False when the document kept the picture.
    bool rotate(double angle);

    Document *m_document;
    double m_angle;
    PictureChildren m_children;
    bool m_firstRun = true;
    bool m_rotated = false;
};
