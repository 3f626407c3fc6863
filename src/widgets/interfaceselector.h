// Placeholder until the property selectors land: the base whose values the collage frame steps
// read and show again.
#pragma once

#include <QVariant>
#include <QWidget>

class InterfaceSelector : public QWidget
{
public:
    explicit InterfaceSelector(QWidget *parent = nullptr);

    // Shows a stored value in the control without emitting the selector's change signal.
    virtual void loadValue(QVariant value) = 0;
    virtual void setTitle(const QString &text) = 0;

    // The value before the last change made through the selector, and the value after it.
    QVariant previousValue() const;
    QVariant currentValue() const;

protected:
    QVariant m_previousValue;
    QVariant m_currentValue;
};
