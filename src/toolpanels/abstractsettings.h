// Placeholder until the object settings panels land: the remembered values of a panel, which the
// next new object of its kind receives, and the change signal every edit ends in.
#pragma once

#include <QHash>
#include <QLatin1String>
#include <QVariant>
#include <QWidget>

class AbstractSettings : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractSettings(QWidget *parent = nullptr);

    QHash<QLatin1String, QVariant> values() const;
    // "ZIndex" is a one-step move command, never a remembered value.
    void setValue(QLatin1String key, const QVariant &value);

signals:
    void changedValue(QLatin1String key, const QVariant &value);

protected:
    void setStoredValues(const QHash<QLatin1String, QVariant> &values);

private:
    QHash<QLatin1String, QVariant> m_values;
};
