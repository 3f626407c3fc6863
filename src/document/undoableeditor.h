// A property editor whose changes an undo step takes as a pair: the value before and after the
// user's last change, and a way to show a value again without reporting it as a change.
#pragma once

#include <QVariant>

class QObject;

class UndoableEditor
{
public:
    virtual QVariant previousValue() const = 0;
    virtual QVariant currentValue() const = 0;
    virtual void loadValue(QVariant value) = 0;
    // The editor's widget: it may go before the steps that show values in it.
    virtual QObject *editorObject() = 0;

protected:
    ~UndoableEditor() = default;
};
