// Undoes a change of one property of a committed object; consecutive changes of the same
// property of the same object make one step.
#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QUndoCommand>
#include <QVariant>

class GraphicsObject;

class PropertiesCommand : public QUndoCommand
{
public:
    PropertiesCommand(GraphicsObject *object, QLatin1String key, const QVariant &newValue,
                      QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    QLatin1String key() const;
    void applyText(const char *operation, const QVariant &shown, const QVariant &replaced);

    GraphicsObject *m_object;
    // A copy: a key view may point into a buffer that dies before the step.
    QByteArray m_key;
    QVariant m_oldValue;
    QVariant m_newValue;
};
