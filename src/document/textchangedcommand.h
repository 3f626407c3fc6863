// Undoes a run of key presses of one kind in a text item; made when the text is already shown.
#pragma once

#include <QString>
#include <QUndoCommand>

class GraphicsTextItem;

class TextChangedCommand : public QUndoCommand
{
public:
    TextChangedCommand(GraphicsTextItem *item, int changeType, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    void applyEditText(const char *operation);
    void applyTexts(const char *operation);

    QString m_oldText;
    QString m_newText;
    GraphicsTextItem *m_item;
    int m_changeType;
};
