// One step of the main undo stack: the command proper, whose first redo may be skipped when the
// change is already shown, and an optional follower attached after the push.
#pragma once

#include <QUndoCommand>
#include <memory>

class CommandHandler : public QUndoCommand
{
public:
    CommandHandler(QUndoCommand *command, bool skipFirstRedo, QUndoCommand *parent = nullptr);
    ~CommandHandler() override;

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

    QUndoCommand *command() const;
    CommandHandler *follower() const;
    // Takes ownership; a previous follower is deleted.
    void setFollower(CommandHandler *follower);

private:
    bool m_skipFirstRedo;
    const std::unique_ptr<QUndoCommand> m_command;
    std::unique_ptr<CommandHandler> m_follower;
};
