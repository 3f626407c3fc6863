// The items of a graphics scene as a tree model: an item per row, its name and type in two
// columns. Rows are read from the scene on every call; an index whose item has left the scene
// (deleted without a model reset) reads as nothing.
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>

class QGraphicsItem;
class QGraphicsScene;

class SceneModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // The data role that holds an index's item as a QGraphicsItem *.
    static constexpr int ItemRole = Qt::UserRole + 1;

    explicit SceneModel(QObject *parent = nullptr);
    ~SceneModel() override;

    QGraphicsScene *scene() const;
    void setScene(QGraphicsScene *scene);
    void reset();
    // Whether the item is still one of the scene's; only then may it be touched.
    bool contains(const QGraphicsItem *item) const;
    QString typeName(const QGraphicsItem *item) const;

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<QGraphicsItem *> topLevelItems() const;
    // The index's item when it is still in the scene, else null.
    QGraphicsItem *liveItem(const QModelIndex &index) const;

    QPointer<QGraphicsScene> m_scene;
    QHash<int, QString> m_typeNames;
};
