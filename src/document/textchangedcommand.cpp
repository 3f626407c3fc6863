/*
 * Takes the item's previous and current text at construction and sets the whole text on undo or
 * redo. Later steps of the same id on the same item merge into this one unless the item has a new
 * step pending. A merge keeps this step's old text and takes the newer step's new text, so one
 * undo returns to before the whole run.
 */
#include "document/textchangedcommand.h"

#include "document/undocommandid.h"
#include "document/undocommandtext.h"
#include "graphics/graphicstextitem.h"

TextChangedCommand::TextChangedCommand(GraphicsTextItem *item, int changeType, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_oldText(item->previousText())
    , m_newText(item->toPlainText())
    , m_item(item)
    , m_changeType(changeType)
{
    // The item is not touched here: the new text is already shown.
    applyTexts("TextChangedCommand");
}

void TextChangedCommand::redo()
{
    m_item->setText(m_newText);
    applyEditText("redo");
}

void TextChangedCommand::undo()
{
    m_item->setText(m_oldText);
    applyEditText("undo");
}

int TextChangedCommand::id() const
{
    // The change type is added, so kinds never merge with each other. Change type 2 gives 17 + 2 =
    // 19, a deletion.
    return UndoCommandId::TextChanged + m_changeType;
}

bool TextChangedCommand::mergeWith(const QUndoCommand *other)
{
    if (other->id() != id())
        return false;
    const auto *newer = dynamic_cast<const TextChangedCommand *>(other);
    // The cast rejects a different class that happens to share the id.
    if (!newer || newer->m_item != m_item || newer->m_item->isNewStepPending())
        return false;
    m_newText = newer->m_newText;
    applyTexts("mergeWith");
    return true;
}

void TextChangedCommand::applyEditText(const char *operation)
{
    applyUndoCommandText(this, QLatin1String("TextChangedCommand::") + QLatin1String(operation) +
                                       QLatin1String("\t\ttext: ") + QString::number(m_changeType) +
                                       QLatin1Char('\t') + m_item->toPlainText());
}

void TextChangedCommand::applyTexts(const char *operation)
{
    applyUndoCommandText(this, QLatin1String("TextChangedCommand::") + QLatin1String(operation) +
                                       QLatin1String(" old: ") + m_oldText +
                                       QLatin1String(" new: ") + m_newText);
}
