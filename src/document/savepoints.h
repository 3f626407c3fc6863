// Where on the picture's undo stack each file the document has named holds the picture: the index
// at which it was opened or last saved. The stack keeps one clean index, but the document names
// another file across some steps (a collage flattened under a name of its own and that step's
// undo), so the stack is kept clean exactly where the file named now holds the picture.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QUndoStack;

class SavePoints : public QObject
{
    Q_OBJECT

public:
    explicit SavePoints(QUndoStack *stack);

    // The file the document names now. Marking the stack clean says that this file holds the
    // picture as the stack has it.
    void setFile(const QString &path);
    // A new picture from the file named now, on an empty stack.
    void restart();
    // The steps from the index up are dropped or replaced: no file holds what they led to.
    void forgetFrom(int index);

private:
    void onIndexChanged(int index);
    // Makes the stack clean exactly where the file named now holds the picture.
    void update();

    QUndoStack *const m_stack;
    QHash<QString, int> m_points;
    QString m_file;
    // The stack as last reported: a change that is no undo, redo or push shows in these.
    int m_index = 0;
    int m_count = 0;
};
