// Where on the picture's undo stack each file the document has named holds the picture: the index
// at which it was opened or last saved. The stack keeps one clean index, but the document names
// another file across some steps (a collage flattened under a name of its own and that step's
// undo), so the stack is kept clean exactly where the file named now holds the picture.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QUndoCommand;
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
    // The step done last, null when none is.
    const QUndoCommand *top() const;

    QUndoStack *const m_stack;
    QHash<QString, int> m_points;
    QString m_file;
    // The index as last reported and the step done last then. Steps above the index go without a
    // report (a redo that fails, a push that is refused), so the stack's size cannot tell what an
    // undo dropped; whether that step still stands where it stood can. It is compared, never
    // used: it may be gone.
    int m_index = 0;
    const QUndoCommand *m_top = nullptr;
};
