/*
 * Stores the previous and current values that derived selectors write, returns them unchanged, and
 * offers the widget itself as the editor object.
 */
#include "widgets/interfaceselector.h"

InterfaceSelector::InterfaceSelector(QWidget *parent)
    : QWidget(parent)
{}

InterfaceSelector::~InterfaceSelector() = default;

QVariant InterfaceSelector::previousValue() const
{
    return m_previousValue;
}

QVariant InterfaceSelector::currentValue() const
{
    return m_currentValue;
}

QObject *InterfaceSelector::editorObject()
{
    return this;
}
