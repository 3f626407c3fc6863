/*
 * Keeps a selector's previous and current values from when the step was built, and loads one of
 * them back into it on undo or redo. A newer step merged in only replaces the value after.
 */
#include "document/selectorcommand.h"

SelectorCommand::SelectorCommand(UndoableEditor *selector, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_selector(selector)
    , m_selectorObject(selector ? selector->editorObject() : nullptr)
{
    if (selector) {
        m_oldValue = selector->previousValue();
        m_newValue = selector->currentValue();
    }
}

void SelectorCommand::redo()
{
    // The QPointer turns null once the selector's object is destroyed; from then on nothing is
    // loaded.
    if (m_selectorObject)
        m_selector->loadValue(m_newValue);
}

void SelectorCommand::undo()
{
    if (m_selectorObject)
        m_selector->loadValue(m_oldValue);
}

bool SelectorCommand::mergeWith(const QUndoCommand *other)
{
    const auto *newer = dynamic_cast<const SelectorCommand *>(other);
    if (!newer)
        return false;
    // The old value stays, so one undo goes back past all the merged steps.
    m_newValue = newer->m_newValue;
    return true;
}

QVariant SelectorCommand::oldValue() const
{
    return m_oldValue;
}

QVariant SelectorCommand::newValue() const
{
    return m_newValue;
}
