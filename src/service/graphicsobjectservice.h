// The scene inspector of the service mode: the editor scene's item tree beside a table of the
// selected item's geometry and of the properties of the document object it shows.
#pragma once

#include <QWidget>
#include <memory>

class QStandardItemModel;
class QTreeView;
class SceneModel;

class GraphicsObjectService : public QWidget
{
    Q_OBJECT

public:
    explicit GraphicsObjectService(QWidget *parent = nullptr);
    ~GraphicsObjectService() override;

    QTreeView *sceneView() const;
    QTreeView *propertyView() const;
    SceneModel *sceneModel() const;
    QStandardItemModel *propertyModel() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
