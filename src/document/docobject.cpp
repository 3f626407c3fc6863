#include "document/docobject.h"

#include <QByteArray>
#include <QDebug>
#include <QMutex>
#include <QSet>
#include <algorithm>

#include "document/propertykeys.h"

namespace {

// A QLatin1String key does not own its characters, and keys may come from buffers that die
// (names read back from the settings file). The bag keeps a process-wide copy of each name instead.
QLatin1String docObjectStableKey(QLatin1String key)
{
    static QMutex mutex;
    // Never freed: keys stay readable for objects that outlive static destruction.
    static auto *const pool = new QSet<QByteArray>;

    QMutexLocker locker(&mutex);
    auto it = pool->constFind(QByteArray::fromRawData(key.data(), key.size()));
    if (it == pool->constEnd())
        it = pool->insert(QByteArray(key.data(), key.size()));
    return QLatin1String(it->constData(), it->size());
}

void docObjectRegisterTypes()
{
    static const int registered = qRegisterMetaType<QLatin1String>("QLatin1String");
    Q_UNUSED(registered)
}

} // namespace

DocObject::DocObject(DocObject *parent)
    : m_parent(parent)
{
    docObjectRegisterTypes();
    if (parent)
        parent->m_children.push_back(this);
    m_properties.insert(docObjectStableKey(PropertyKey::NewObjectFlag), true);
}

DocObject::DocObject(const DocObject &source)
    : QObject()
    , m_properties(source.m_properties)
    , m_parent(source.m_parent)
{}

DocObject::~DocObject()
{
    // The name is data, never a format: a root is named after its file, which may hold '%'.
    qInfo().noquote() << QString::asprintf("DocObject (%p): Deleted ", static_cast<void *>(this)) +
                                 name();

    // A child deleted on its own leaves its parent's list, so nothing is deleted twice.
    if (m_parent) {
        auto &siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    const std::vector<DocObject *> children = std::move(m_children);
    m_children.clear();
    for (DocObject *child : children) {
        child->m_parent = nullptr;
        delete child;
    }
}

QString DocObject::name() const
{
    return value(PropertyKey::Name).toString();
}

QVariant DocObject::value(QLatin1String key) const
{
    return m_properties.value(key);
}

void DocObject::setValue(QLatin1String key, const QVariant &value)
{
    auto it = m_properties.find(key);
    const QVariant oldValue = it == m_properties.end() ? QVariant() : it.value();
    if (oldValue == value)
        return;

    if (it == m_properties.end())
        it = m_properties.insert(docObjectStableKey(key), value);
    else
        it.value() = value;
    const QLatin1String storedKey = it.key();
    emit valueChanged(storedKey, value, oldValue);
}

bool DocObject::contains(QLatin1String key) const
{
    return m_properties.contains(key);
}

QHash<QLatin1String, QVariant> DocObject::properties() const
{
    return m_properties;
}
