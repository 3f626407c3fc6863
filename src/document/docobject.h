// A named bag of properties keyed by Latin-1 names; the model behind everything the user edits.
#pragma once

#include <QHash>
#include <QLatin1String>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <vector>

class DocObject : public QObject
{
    Q_OBJECT

public:
    explicit DocObject(DocObject *parent = nullptr);
    ~DocObject() override;

    QString name() const;
    QVariant value(QLatin1String key) const;
    void setValue(QLatin1String key, const QVariant &value);
    bool contains(QLatin1String key) const;
    QHash<QLatin1String, QVariant> properties() const;

signals:
    void valueChanged(QLatin1String property, QVariant newValue, QVariant oldValue);

protected:
    // Takes the source's bag and tree parent without joining that parent's children.
    DocObject(const DocObject &source);

private:
    QHash<QLatin1String, QVariant> m_properties;
    std::vector<DocObject *> m_children;
    // Guarded: a copy points at its source's parent without being owned by it.
    QPointer<DocObject> m_parent;
};

Q_DECLARE_METATYPE(QLatin1String)
