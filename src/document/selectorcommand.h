// The base of the collage frame steps: keeps a selector's value from before and after the change
// and shows the right one in the selector again on undo and redo.
#pragma once

#include <QPointer>
#include <QUndoCommand>
#include <QVariant>

#include "document/undoableeditor.h"

class SelectorCommand : public QUndoCommand
{
public:
    explicit SelectorCommand(UndoableEditor *selector, QUndoCommand *parent = nullptr);

    void undo() override;
    void redo() override;
    bool mergeWith(const QUndoCommand *other) override;

protected:
    QVariant oldValue() const;
    QVariant newValue() const;

private:
    UndoableEditor *m_selector;
    // The panel's widget may go before its steps.
    QPointer<QObject> m_selectorObject;
    QVariant m_oldValue;
    QVariant m_newValue;
};
