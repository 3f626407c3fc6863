// Placeholder until the text editor lands: the editor widget of a text item and the kinds of text
// change it reports.
#pragma once

#include <QTextEdit>

class TextEdit : public QTextEdit
{
    Q_OBJECT

public:
    enum TypeChanged { Typing = 0, NewLine = 1, Deletion = 2 };
    Q_ENUM(TypeChanged)

    explicit TextEdit(QWidget *parent = nullptr);

signals:
    void newCommand();
    void changed(TextEdit::TypeChanged type);
};
