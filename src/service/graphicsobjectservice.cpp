/*
 * Shows the render engine's scene as a tree and, for the item selected in it, a two-column
 * property table. A selection change rebuilds the table from readItemProperties; every scene
 * change calls refresh, which rereads the same properties and rewrites only the cells whose values
 * differ, found through valueItems by property name. Document signals reset the tree, and drop the
 * inspected item when a project is created or that item is removed. Private holds the views, the
 * models and this shared state.
 */
#include "service/graphicsobjectservice.h"

#include <QGraphicsItem>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTreeView>

#include "canvas/renderengine.h"
#include "core/services.h"
#include "core/variantprinter.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "graphics/collageitem.h"
#include "graphics/graphicsitem.h"
#include "service/itemdescription.h"
#include "service/scenemodel.h"

namespace {

// One row of the property table: a Latin-1 name and its value.
struct ItemProperty
{
    QByteArray key;
    QVariant value;
};

// Everything the table shows of an item, in its order.
struct ItemProperties
{
    // Geometry is always filled; object only for a document item that has an object; collage only
    // when the item is a CollageItem.
    QVector<ItemProperty> geometry;
    bool isDocumentItem = false;
    QVector<ItemProperty> object;
    QVector<ItemProperty> collage;
};

// Both rebuild and refresh read through this, so refresh gets the same keys that rebuild laid out
// as rows.
ItemProperties readItemProperties(QGraphicsItem *item)
{
    ItemProperties properties;
    properties.geometry = {
            {"Z-index", item->zValue()},
            {"cursor", QVariant::fromValue(item->cursor())},
            {"pos", item->pos()},
            {"rotation", item->rotation()},
            {"transform", item->transform()},
            {"boundingRect", item->boundingRect()},
            {"scenePos", item->scenePos()},
            {"sceneTransform", item->sceneTransform()},
            {"sceneBoundingRect", item->sceneBoundingRect()},
    };
    if (const GraphicsItem *graphicsItem = asGraphicsItem(item)) {
        properties.isDocumentItem = true;
        if (const GraphicsObject *object = graphicsItem->object()) {
            // Each object property's name becomes its row key.
            const QHash<QLatin1String, QVariant> values = object->properties();
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                properties.object.append({QByteArray(it.key().data(), it.key().size()), *it});
        }
    }
    // toGraphicsObject gives null for an item that is no QGraphicsObject; the cast then gives null
    // too and the collage group stays empty.
    if (const auto *collageItem = qobject_cast<const CollageItem *>(item->toGraphicsObject())) {
        properties.collage = {{"collagetool id", collageItem->id()},
                              {"collagetool pixmap", collageItem->pixmap()}};
    }
    return properties;
}

// Pictures are compared by their data's key: comparing or re-scaling a large picture on every
// scene change would make the canvas stutter.
bool sameCellValue(const QVariant &a, const QVariant &b)
{
    // Values of different types always count as changed, so a value that switches type is
    // rewritten.
    if (a.userType() != b.userType())
        return false;
    if (a.userType() == QMetaType::QImage)
        return a.value<QImage>().cacheKey() == b.value<QImage>().cacheKey();
    if (a.userType() == QMetaType::QPixmap)
        return a.value<QPixmap>().cacheKey() == b.value<QPixmap>().cacheKey();
    // Every other type falls back to QVariant equality.
    return a == b;
}

// Both roles are written on each call, so a cell that refresh rewrites keeps no text or icon left
// from its last value.
void showCellValue(QStandardItem *cell, const QVariant &value)
{
    cell->setData(variantToString(value), Qt::DisplayRole);
    cell->setData(variantToDecoration(value), Qt::DecorationRole);
}

} // namespace

class GraphicsObjectService::Private
{
public:
    explicit Private(GraphicsObjectService *q);

    void rebuild(const QItemSelection &selected);
    void clearProperties();
    void addRow(const ItemProperty &property, QStandardItem *parent = nullptr);
    void addRows(const QVector<ItemProperty> &properties, QStandardItem *parent = nullptr);
    void refresh();
    void updateValues(const QVector<ItemProperty> &properties);
    void forgetItem();

    // A value cell and the value last written into it, which updateValues compares against.
    struct ValueCell
    {
        QStandardItem *cell;
        QVariant value;
    };

    QTreeView *sceneView;
    QTreeView *propertyView;
    SceneModel *sceneModel;
    QStandardItemModel *propertyModel;
    // Each shown property key mapped to its value cell; emptied together with the model, whose
    // clear deletes those cells.
    QHash<QByteArray, ValueCell> valueItems;
    // Raw pointer to the inspected item; refresh checks it against the scene model before reading
    // it.
    QGraphicsItem *currentItem = nullptr;
};

// Views and models are parented to q, so the widget deletes them, not Private; the property model
// starts with two columns.
GraphicsObjectService::Private::Private(GraphicsObjectService *q)
    : sceneView(new QTreeView(q))
    , propertyView(new QTreeView(q))
    , sceneModel(new SceneModel(q))
    , propertyModel(new QStandardItemModel(0, 2, q))
{
    propertyView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    propertyView->setModel(propertyModel);
    sceneView->setModel(sceneModel);
    // Gives the table its headers before anything is selected.
    clearProperties();
}

void GraphicsObjectService::Private::clearProperties()
{
    // clear() also drops the header items, so both are set again afterwards.
    propertyModel->clear();
    propertyModel->setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("Property")));
    propertyModel->setHorizontalHeaderItem(1, new QStandardItem(QStringLiteral("Value")));
    valueItems.clear();
}

void GraphicsObjectService::Private::addRow(const ItemProperty &property, QStandardItem *parent)
{
    auto *keyCell = new QStandardItem(QString::fromLatin1(property.key));
    auto *valueCell = new QStandardItem;
    showCellValue(valueCell, property.value);
    if (parent)
        parent->appendRow({keyCell, valueCell});
    else
        propertyModel->appendRow({keyCell, valueCell});
    // Remembered for refresh; insert replaces an entry of the same key, so of two rows with one
    // name only the later is updated.
    valueItems.insert(property.key, {valueCell, property.value});
}

void GraphicsObjectService::Private::addRows(const QVector<ItemProperty> &properties,
                                             QStandardItem *parent)
{
    for (const ItemProperty &property : properties)
        addRow(property, parent);
}

// Only the top-left index of the first selection range is used; an empty selection, an invalid
// index or an index without an item leaves headers only and no current item.
void GraphicsObjectService::Private::rebuild(const QItemSelection &selected)
{
    clearProperties();
    currentItem = nullptr;
    if (selected.isEmpty())
        return;
    const QModelIndex index = selected.first().topLeft();
    if (!index.isValid())
        return;
    currentItem = index.data(SceneModel::ItemRole).value<QGraphicsItem *>();
    if (!currentItem)
        return;

    const ItemProperties properties = readItemProperties(currentItem);
    addRows(properties.geometry);
    // Object properties go under a group row whose value cell stays empty; that group row is not
    // in valueItems, so refresh never touches it.
    if (properties.isDocumentItem) {
        auto *objectRow = new QStandardItem(QStringLiteral("Graphics object properties"));
        propertyModel->appendRow({objectRow, new QStandardItem});
        addRows(properties.object, objectRow);
    }
    addRows(properties.collage);
    for (int column = 0; column < 3; ++column)
        propertyView->resizeColumnToContents(column);
    // Expands the object group so its rows show without a click.
    propertyView->expandAll();
}

// Keys missing from valueItems are skipped, so refresh never adds rows: an object property that
// appears later shows only after the next selection change.
void GraphicsObjectService::Private::updateValues(const QVector<ItemProperty> &properties)
{
    for (const ItemProperty &property : properties) {
        auto entry = valueItems.find(property.key);
        if (entry == valueItems.end() || sameCellValue(entry->value, property.value))
            continue;
        entry->value = property.value;
        showCellValue(entry->cell, property.value);
    }
}

// Runs on every QGraphicsScene::changed; with no item inspected it does nothing.
void GraphicsObjectService::Private::refresh()
{
    if (!currentItem)
        return;
    // An item deleted without a document signal must not be read.
    if (!sceneModel->contains(currentItem)) {
        forgetItem();
        sceneModel->reset();
        return;
    }
    const ItemProperties properties = readItemProperties(currentItem);
    updateValues(properties.geometry);
    updateValues(properties.object);
    updateValues(properties.collage);
}

void GraphicsObjectService::Private::forgetItem()
{
    currentItem = nullptr;
    clearProperties();
}

// Services, document and engine may each be null; then the tree gets no scene and only the
// selection connection is made.
GraphicsObjectService::GraphicsObjectService(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(d->sceneView);
    layout->addWidget(d->propertyView);

    Services *services = Services::instance();
    Document *document = services ? services->document() : nullptr;
    RenderEngine *scene = document ? document->renderEngine() : nullptr;
    d->sceneModel->setScene(scene);

    connect(d->sceneView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected) { d->rebuild(selected); });
    if (!document)
        return;
    // A new project's scene holds none of the old items, so the inspected pointer is dropped
    // before the tree is rebuilt.
    connect(document, &Document::projectCreated, this, [this] {
        d->forgetItem();
        d->sceneModel->reset();
    });
    connect(document, &Document::itemAdded, d->sceneModel, &SceneModel::reset);
    connect(document, &Document::changedTool, d->sceneModel, &SceneModel::reset);
    // The tree is rebuilt on every removal; an empty selection clears the table only when the
    // removed item is the inspected one.
    connect(document, &Document::itemRemoved, this, [this](GraphicsItem *item) {
        d->sceneModel->reset();
        if (item == d->currentItem)
            d->rebuild(QItemSelection());
    });
    // Scene changes only refresh values in place; rows are laid out again only on a selection
    // change.
    if (scene)
        connect(scene, &QGraphicsScene::changed, this, [this] { d->refresh(); });
}

GraphicsObjectService::~GraphicsObjectService() = default;

QTreeView *GraphicsObjectService::sceneView() const
{
    return d->sceneView;
}

QTreeView *GraphicsObjectService::propertyView() const
{
    return d->propertyView;
}

SceneModel *GraphicsObjectService::sceneModel() const
{
    return d->sceneModel;
}

QStandardItemModel *GraphicsObjectService::propertyModel() const
{
    return d->propertyModel;
}
