/*
 * Exposes a QGraphicsScene's item tree as a two-column Qt item model, reading the scene again on
 * every call instead of caching rows. Each index carries its QGraphicsItem pointer as its internal
 * pointer. liveItem checks that pointer against the scene's current item list before it is used,
 * so a stale index gives an empty result. Top-level rows are the parentless items, topmost first,
 * and child rows follow childItems(). setScene and reset wrap a model reset so views drop old
 * indexes. Column 0 shows a name with the item's address, and column 1 shows its class or type
 * name.
 */
#include "service/scenemodel.h"

#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPalette>

#include "graphics/graphicsitem.h"
#include "service/itemdescription.h"

namespace {

// A default instance is built only to ask its type() value, so the table maps each class's real
// type number to the given name without writing the numbers here.
template <typename Item>
void addTypeName(QHash<int, QString> &names, const char *className)
{
    const Item item;
    names.insert(item.type(), QString::fromLatin1(className));
}

QString itemAddressText(const QGraphicsItem *item)
{
    // The address in hex with no padding, for example "0x1a2b". Two items with the same name stay
    // apart by it.
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(item), 0, 16);
}

} // namespace

SceneModel::SceneModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    // Registers the pointer type under this exact string, so lookups by name find the type that
    // ItemRole values carry.
    qRegisterMetaType<QGraphicsItem *>("QGraphicsItem *");
    // Only these standard item classes get names in the table. Any other type falls through to the
    // numeric forms in typeName.
    addTypeName<QGraphicsLineItem>(m_typeNames, "QGraphicsLineItem");
    addTypeName<QGraphicsPixmapItem>(m_typeNames, "QGraphicsPixmapItem");
    addTypeName<QGraphicsRectItem>(m_typeNames, "QGraphicsRectItem");
    addTypeName<QGraphicsEllipseItem>(m_typeNames, "QGraphicsEllipseItem");
    addTypeName<QGraphicsPathItem>(m_typeNames, "QGraphicsPathItem");
    addTypeName<QGraphicsPolygonItem>(m_typeNames, "QGraphicsPolygonItem");
    addTypeName<QGraphicsSimpleTextItem>(m_typeNames, "QGraphicsSimpleTextItem");
    addTypeName<QGraphicsItemGroup>(m_typeNames, "QGraphicsItemGroup");
}

SceneModel::~SceneModel() = default;

QGraphicsScene *SceneModel::scene() const
{
    return m_scene;
}

// A full reset, because every index holds an item pointer from the old scene. m_scene is a
// QPointer, so a scene deleted later reads as null and the model shows no rows.
void SceneModel::setScene(QGraphicsScene *scene)
{
    beginResetModel();
    m_scene = scene;
    endResetModel();
}

// The model emits no row signals of its own. Callers use this to make views read the whole tree
// again after the scene changed.
void SceneModel::reset()
{
    beginResetModel();
    endResetModel();
}

bool SceneModel::contains(const QGraphicsItem *item) const
{
    // Compares addresses only: a freed item must not be asked for its scene.
    return item && m_scene && m_scene->items().contains(const_cast<QGraphicsItem *>(item));
}

// The item must be non-null. Lookup order is table name, then UserType itself, then plain built-in
// numbers, then the offset from UserType. For example, an unnamed built-in type 7 gives "7", and
// UserType + 3 gives "UserType + 3".
QString SceneModel::typeName(const QGraphicsItem *item) const
{
    const int type = item->type();
    const auto name = m_typeNames.constFind(type);
    if (name != m_typeNames.constEnd())
        return *name;
    if (type == QGraphicsItem::UserType)
        return QStringLiteral("UserType");
    if (type < QGraphicsItem::UserType)
        return QString::number(type);
    return QStringLiteral("UserType + %1").arg(type - QGraphicsItem::UserType);
}

// Rebuilt on each call, so top-level row numbers shift whenever items are added, removed or
// restacked.
QList<QGraphicsItem *> SceneModel::topLevelItems() const
{
    QList<QGraphicsItem *> items;
    if (!m_scene)
        return items;
    const QList<QGraphicsItem *> all = m_scene->items(Qt::DescendingOrder);
    for (QGraphicsItem *item : all) {
        if (!item->parentItem())
            items.append(item);
    }
    return items;
}

QGraphicsItem *SceneModel::liveItem(const QModelIndex &index) const
{
    // An invalid index fails the isValid test first. Otherwise the pointer is only returned after
    // contains finds it among the scene's items.
    auto *item = static_cast<QGraphicsItem *>(index.internalPointer());
    return index.isValid() && contains(item) ? item : nullptr;
}

QModelIndex SceneModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only columns 0 and 1 exist. Both indexes of a row carry the same item pointer, so either one
    // resolves to the item.
    if (column < 0 || column >= 2 || row < 0 || !m_scene)
        return {};
    if (!parent.isValid()) {
        const QList<QGraphicsItem *> items = topLevelItems();
        return row < items.size() ? createIndex(row, column, items.at(row)) : QModelIndex();
    }
    // A parent whose item has left the scene has no children.
    QGraphicsItem *item = liveItem(parent);
    if (!item)
        return {};
    const QList<QGraphicsItem *> children = item->childItems();
    return row < children.size() ? createIndex(row, column, children.at(row)) : QModelIndex();
}

// The parent's row is found by searching the grandparent's children, or the top-level list when
// there is no grandparent. The column is always 0.
QModelIndex SceneModel::parent(const QModelIndex &index) const
{
    QGraphicsItem *item = liveItem(index);
    QGraphicsItem *parentItem = item ? item->parentItem() : nullptr;
    if (!parentItem)
        return {};
    QGraphicsItem *grandParent = parentItem->parentItem();
    const int row = grandParent ? grandParent->childItems().indexOf(parentItem)
                                : topLevelItems().indexOf(parentItem);
    return createIndex(row, 0, parentItem);
}

int SceneModel::rowCount(const QModelIndex &parent) const
{
    if (!m_scene)
        return 0;
    if (!parent.isValid())
        return topLevelItems().size();
    // Only column 0 has children, so nothing nests under the type column.
    if (parent.column() != 0)
        return 0;
    QGraphicsItem *item = liveItem(parent);
    return item ? item->childItems().size() : 0;
}

int SceneModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant SceneModel::data(const QModelIndex &index, int role) const
{
    // Unused roles return before the liveness check, which scans every item of the scene.
    if (role != Qt::DisplayRole && role != ItemRole && role != Qt::ForegroundRole)
        return {};
    QGraphicsItem *item = liveItem(index);
    if (!item)
        return {};
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(item);
    // Hidden items are greyed with the palette's disabled text colour. Visible ones return an
    // empty variant, so the view's default colour applies.
    case Qt::ForegroundRole:
        return item->isVisible()
                       ? QVariant()
                       : QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    default:
        break;
    }
    const QGraphicsObject *object = item->toGraphicsObject();
    // QGraphicsObject subclasses show their meta-object class name. Plain items use typeName's
    // table or numeric form.
    if (index.column() == 1)
        return object ? QString::fromLatin1(object->metaObject()->className()) : typeName(item);
    // The name comes from objectName for a QGraphicsObject, otherwise from GraphicsItem::name()
    // when asGraphicsItem returns one. With no name the cell shows only "0x55d0"; a name gives
    // "Box (0x55d0)".
    QString name;
    if (object)
        name = object->objectName();
    else if (const GraphicsItem *graphicsItem = asGraphicsItem(item))
        name = graphicsItem->name();
    return name.isEmpty() ? itemAddressText(item)
                          : name + QStringLiteral(" (") + itemAddressText(item) + QLatin1Char(')');
}

QVariant SceneModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the two horizontal display headers are given here; everything else falls back to the
    // base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && (section == 0 || section == 1))
        return section == 0 ? QStringLiteral("Item") : QStringLiteral("Type");
    return QAbstractItemModel::headerData(section, orientation, role);
}
