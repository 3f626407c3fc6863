// The editor scene: the root picture item, the current item, the whole-picture layers, the
// on-canvas controls and the table of what each tool allows on each kind of item.
#pragma once

#include <QGraphicsScene>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QVector>

#include "core/enums.h"

class AbstractControl;
class GraphicsBlurLayer;
class GraphicsCollageLayer;
class GraphicsEnhancementLayer;
class GraphicsFrameLayer;
class GraphicsItem;
class GraphicsObject;
class GraphicsPenLayer;
class GraphicsRootItem;
class WorkplaceView;

class RenderEngine : public QGraphicsScene
{
    Q_OBJECT

public:
    using Modifications = QFlags<Enums::ItemModification>;

    // The keys of the control registry.
    enum ControlId {
        ControlCropId = 0,
        ControlItemId = 1,
        RotatePreviewId = 2,
        ResizePreviewId = 3,
        ControlAreaSelectionId = 4,
        ControlArrowId = 5
    };

    explicit RenderEngine(QObject *parent);
    ~RenderEngine() override;

    void init(WorkplaceView *view);
    void createControls();
    void addControl(AbstractControl *control);
    AbstractControl *control(int id) const;
    AbstractControl *activeControl() const;
    void hideControls();
    void restoreControls();
    void retranslateControls();

    void newProject(GraphicsObject *rootObject);
    void setImageRect(qreal x, qreal y, qreal w, qreal h);
    // The root item paints this in place of the picture; a null image ends it.
    void setPictureStandIn(const QImage &image);
    void setRenderRect(const QRectF &rect);
    QRectF canvasRect() const;

    void setCollageLayer(GraphicsCollageLayer *layer);
    void addGraphicsItem(GraphicsItem *item);
    void setCurrentItem(GraphicsItem *item);
    void setTool(Enums::Tool tool);
    void deselectAll();
    Modifications itemModification(int drawingType) const;

    Enums::Tool tool() const;
    GraphicsItem *currentItem() const;
    GraphicsItem *rootItem() const;
    WorkplaceView *view() const;
    GraphicsFrameLayer *frameLayer() const;
    GraphicsCollageLayer *collageLayer() const;
    GraphicsPenLayer *penLayer() const;
    GraphicsBlurLayer *blurLayer() const;
    GraphicsEnhancementLayer *enhancementLayer() const;
    bool editingAidsVisible() const;
    // Whether the scene shows editing aids: a scene other than the editor's always does.
    static bool showsEditingAids(const QGraphicsScene *scene);
    void setCheckerboardVisible(bool visible);
    void setEditingAidsVisible(bool visible);

signals:
    void doubleClicked();
    void selectedTool(Enums::Tool tool);
    void currentItemChanged();

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    struct ItemModificationRule
    {
        int tool;
        int drawingType;
        int modifications;
    };

    void addToScene(QGraphicsItem *item);
    void logSceneRectChange(const QRectF &newRect) const;

    // Items can be deleted by others (the undo history, a new project).
    QPointer<GraphicsItem> m_currentItem;
    GraphicsRootItem *m_rootItem = nullptr;
    GraphicsFrameLayer *m_frameLayer = nullptr;
    GraphicsCollageLayer *m_collageLayer = nullptr;
    GraphicsPenLayer *m_penLayer = nullptr;
    GraphicsBlurLayer *m_blurLayer = nullptr;
    GraphicsEnhancementLayer *m_enhancementLayer = nullptr;
    Enums::Tool m_tool = Enums::Tool::Select;
    bool m_checkerboardVisible = true;
    bool m_editingAidsVisible = true;
    // Ordered by id, so the active control is the visible one with the lowest id.
    QMap<int, AbstractControl *> m_controls;
    QHash<int, bool> m_savedVisibility;
    WorkplaceView *m_view = nullptr;
    QVector<ItemModificationRule> m_modificationRules;
};
