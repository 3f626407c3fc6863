#include "document/commandhandler.h"

CommandHandler::CommandHandler(QUndoCommand *command, bool skipFirstRedo, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_skipFirstRedo(skipFirstRedo)
    , m_command(command)
{
    setText(m_command->text());
}

// Members go in reverse order: the follower before the command it follows.
CommandHandler::~CommandHandler() = default;

void CommandHandler::redo()
{
    // Dropped on an earlier run: nothing of it may run again.
    if (isObsolete())
        return;
    if (m_skipFirstRedo)
        m_skipFirstRedo = false;
    else
        m_command->redo();
    // A step that could not make its change is dropped by the stack instead of being recorded.
    if (m_command->isObsolete()) {
        setObsolete(true);
        return;
    }
    setText(m_command->text());
    if (m_follower) {
        m_follower->redo();
        // A follower that lost its picture takes the whole step with it, as it stood.
        if (m_follower->isObsolete()) {
            m_command->undo();
            setObsolete(true);
            return;
        }
    }
    QUndoCommand::redo();
}

void CommandHandler::undo()
{
    if (isObsolete())
        return;
    QUndoCommand::undo();
    if (m_follower) {
        m_follower->undo();
        if (m_follower->isObsolete()) {
            QUndoCommand::redo();
            setObsolete(true);
            return;
        }
    }
    m_command->undo();
    // The command lost its picture: what ran before it is put back and the step is dropped.
    if (m_command->isObsolete()) {
        if (m_follower)
            m_follower->redo();
        QUndoCommand::redo();
        setObsolete(true);
        return;
    }
    setText(m_command->text());
}

int CommandHandler::id() const
{
    return m_command->id();
}

bool CommandHandler::mergeWith(const QUndoCommand *other)
{
    const auto *handler = dynamic_cast<const CommandHandler *>(other);
    if (!handler || !m_command->mergeWith(handler->m_command.get()))
        return false;
    setText(m_command->text());
    return true;
}

QUndoCommand *CommandHandler::command() const
{
    return m_command.get();
}

CommandHandler *CommandHandler::follower() const
{
    return m_follower.get();
}

void CommandHandler::setFollower(CommandHandler *follower)
{
    if (follower != m_follower.get())
        m_follower.reset(follower);
}
