// Undoes a turn of the whole picture by a right angle by turning it back.
#pragma once

#include <QUndoCommand>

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
    bool m_firstRun = true;
    bool m_rotated = false;
};
