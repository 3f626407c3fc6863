#include "toolpanels/abstractsettings.h"

#include "document/propertykeys.h"

AbstractSettings::AbstractSettings(QWidget *parent)
    : QWidget(parent)
{}

QHash<QLatin1String, QVariant> AbstractSettings::values() const
{
    return m_values;
}

void AbstractSettings::setValue(QLatin1String key, const QVariant &value)
{
    if (key != PropertyKey::ZIndex)
        m_values.insert(key, value);
    emit changedValue(key, value);
}

void AbstractSettings::setStoredValues(const QHash<QLatin1String, QVariant> &values)
{
    m_values = values;
}
