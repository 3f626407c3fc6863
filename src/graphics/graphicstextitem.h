// Placeholder until the text item lands: an item holding a text, the text before the last edit
// and the flag that makes the next edit a new undo step.
#pragma once

#include "graphics/graphicsitem.h"

class GraphicsTextItem : public GraphicsItem
{
    Q_OBJECT

public:
    GraphicsTextItem(GraphicsObject *object, QObject *parent);

    void setText(const QString &text);
    QString toPlainText() const;
    QString previousText() const;

    bool isEditing() const;
    void setEditing(bool editing);
    bool isNewStepPending() const;
    void setNewStepPending(bool pending);

signals:
    void textChanged(const QString &text);
    void activateTextChanged(bool value);

private:
    QString m_text;
    QString m_previousText;
    bool m_editing = false;
    bool m_newStepPending = false;
};
