/*
 * Sets one key of a graphics object to a new value on redo, and back on undo to the value read
 * when the step was built; each run relabels the step. A newer step for the same object and key
 * merges in, keeping the first old value and taking the newest value.
 */
#include "document/propertiescommand.h"

#include "core/variantprinter.h"
#include "document/graphicsobject.h"
#include "document/undocommandid.h"
#include "document/undocommandtext.h"

PropertiesCommand::PropertiesCommand(GraphicsObject *object, QLatin1String key,
                                     const QVariant &newValue, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_object(object)
    , m_key(key.data(), key.size())
    , m_oldValue(object->value(key))
    , m_newValue(newValue)
{}

void PropertiesCommand::redo()
{
    m_object->setValue(key(), m_newValue);
    applyText("redo", m_newValue, m_oldValue);
}

void PropertiesCommand::undo()
{
    m_object->setValue(key(), m_oldValue);
    applyText("undo", m_oldValue, m_newValue);
}

int PropertiesCommand::id() const
{
    return UndoCommandId::Properties;
}

bool PropertiesCommand::mergeWith(const QUndoCommand *other)
{
    const auto *newer = dynamic_cast<const PropertiesCommand *>(other);
    // Another object or another key starts a step of its own.
    if (!newer || newer->m_object != m_object || newer->m_key != m_key)
        return false;
    // Only the value after is taken, so one undo goes back past the whole run of merged changes.
    m_newValue = newer->m_newValue;
    applyText("mergeWith", m_newValue, m_oldValue);
    return true;
}

QLatin1String PropertiesCommand::key() const
{
    // A view over m_key, valid as long as the step lives.
    return QLatin1String(m_key.constData(), m_key.size());
}

void PropertiesCommand::applyText(const char *operation, const QVariant &shown,
                                  const QVariant &replaced)
{
    applyUndoCommandText(this, QLatin1String("PropertiesCommand::") + QLatin1String(operation) +
                                       QLatin1String("\titem: ") + m_object->name() +
                                       QLatin1String(" key: ") + key() +
                                       QLatin1String(" new value: ") + variantToString(shown) +
                                       QLatin1String(" old value: ") + variantToString(replaced));
}
