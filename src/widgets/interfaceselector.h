// The base of the small property editors of the tool and object settings panels: each shows an
// optional caption and one control, is filled from a stored value without emitting anything, and
// reports a change made by the user through a signal of its own.
#pragma once

#include <QVariant>
#include <QWidget>

#include "document/undoableeditor.h"

class InterfaceSelector : public QWidget, public UndoableEditor
{
public:
    explicit InterfaceSelector(QWidget *parent = nullptr);
    ~InterfaceSelector() override;

    // Shows a stored value in the control without emitting the selector's change signal.
    void loadValue(QVariant value) override = 0;
    virtual void setTitle(const QString &text) = 0;

    // The value before the last change made through the selector, and the value after it; undo
    // steps read both. Only selectors whose changes are undone as a pair write them.
    QVariant previousValue() const override;
    QVariant currentValue() const override;
    QObject *editorObject() override;

protected:
    QVariant m_previousValue;
    QVariant m_currentValue;
};
