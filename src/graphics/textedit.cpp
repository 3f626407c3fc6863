#include "graphics/textedit.h"

TextEdit::TextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setUndoRedoEnabled(false);
}
