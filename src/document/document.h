// The one open picture: its root object, the filter catalogue, the tool state, the scene and the
// undo history.
#pragma once

#include <QLatin1String>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QVariant>
#include <memory>

#include "core/enums.h"
#include "document/temporarypicturefile.h"

class GraphicsCollageLayer;
class GraphicsItem;
class GraphicsObject;
class GraphicsTextItem;
class PanelValues;
class QGraphicsView;
class RenderEngine;
class StackingOrder;
class UndoHistory;

// The file a document edits; a temporary one is our own hidden file of a picture the user has not
// saved yet, removed once no DocumentFile names it any more.
struct DocumentFile
{
    QString path;
    std::shared_ptr<TemporaryPictureFile> temporaryFile;

    bool isTemporary() const { return temporaryFile && temporaryFile->isOurs(); }
    bool operator==(const DocumentFile &other) const
    {
        return path == other.path && isTemporary() == other.isTemporary();
    }
    bool operator!=(const DocumentFile &other) const { return !(*this == other); }
};

class Document : public QObject
{
    Q_OBJECT

public:
    static constexpr int ThumbnailWidth = 260;
    static constexpr int ThumbnailHeight = 146;

    Document();
    ~Document() override;

    void createProject(const QString &path, const QImage &image, bool temporary);

    QList<GraphicsObject *> filters() const;
    void initFilters();
    // Stores the filtered picture; false, with the picture kept, when the pass gave nothing.
    bool applyFilter(GraphicsObject *filter);

    bool isModified() const;

    QString filePath() const;
    void setFilePath(const QString &path);
    bool isTemporaryFile() const;
    // A file that stops being temporary is the user's: it stays.
    void setTemporaryFile(bool temporary);
    // Removes the hidden file at once, for when nothing will return to it.
    void deleteTemporaryFile();
    DocumentFile file() const;
    // Emits filePathChanged when that changes the file.
    void setFile(const DocumentFile &file);
    // The picture's own file. While a collage saved under a name of its own is shown, the
    // document edits that file and the picture's waits for the collage to leave the canvas.
    DocumentFile pictureFile() const;
    void setPictureFile(const DocumentFile &file);

    Enums::Tool tool() const;
    void setTool(Enums::Tool tool);
    void restorePreviousTool();
    Enums::DrawingType drawingType() const;
    void setDrawingType(Enums::DrawingType type);

    GraphicsObject *rootObject() const;
    GraphicsObject *currentObject() const;
    UndoHistory *undoHistory() const;
    RenderEngine *renderEngine() const;
    // The settings panels whose remembered values new objects take.
    void setObjectSettingsProvider(PanelValues *provider);
    // Kept by the objects list that follows this document; null until one does.
    StackingOrder *stackingOrder() const;
    void setStackingOrder(StackingOrder *order);

    void setImage(const QImage &image, bool fitToView);
    void resizeImage(const QSize &size, const QRect &sourceRect, bool fitToView);
    void rotateImage(double degrees);
    void flipImage(bool horizontal, bool vertical);
    void setItemImage(GraphicsItem *item, const QImage &image);
    void showRootImage();
    void setCollageLayer(GraphicsCollageLayer *layer);

    // An empty rect stands for the whole picture.
    QPixmap renderToPixmap(const QRectF &rect) const;
    QPixmap grabRootPixmap() const;
    bool canFlatten() const;
    void createRenderEngine(QGraphicsView *view);

    // Items entering and leaving the picture, the selection and settings-panel changes.
    // The item steps put an item into the picture and take it out; the step keeps the item.
    void insertItem(GraphicsItem *item);
    void removeItem(GraphicsItem *item);
    // New images and stickers join the picture through their add step.
    GraphicsItem *addImage(const QImage &image, Enums::ImageSource source,
                           const QString &sourcePath);
    void addImageFile(const QString &path);
    // Null for a file that is no usable SVG picture.
    GraphicsItem *addSticker(const QString &svgPath);
    // Texts and drawings are in the scene at once and get their add step once created.
    GraphicsTextItem *addText(const QPointF &scenePos);
    GraphicsItem *addDrawing();
    void applyPanelSettings(GraphicsObject *object);
    void applySettingValue(QLatin1String key, const QVariant &value);
    // The objects list's requests: a row's delete button, a row the user dragged elsewhere.
    void onItemDeleteRequested(GraphicsItem *item);
    void onRowMoved(GraphicsItem *item, int from, int to);

signals:
    void changedTool(Enums::Tool tool);
    void selectedGraphicsObject();
    void resized(const QSize &size, bool fitToView);
    void fileChanged(const QString &path);
    // The same picture now edits another file: a collage came onto the canvas or left it, or
    // the flattening of one was undone or redone.
    void filePathChanged(const QString &path);
    void projectCreated(const QString &path, const QSize &size);
    void projectSaved(const QString &path);
    void itemAdded(GraphicsItem *item);
    void itemRemoved(GraphicsItem *item);
    // A new project replaces the old one: its picture is set, the scene shows it next.
    void projectStarting();
    // The items of the old picture went with it.
    void itemsCleared();
    // An item entered the picture or left it: the redo or undo of its add or delete step.
    void itemEntered(GraphicsItem *item);
    void itemLeft(GraphicsItem *item);

private:
    void switchTool(Enums::Tool tool);

    class Private;
    const std::unique_ptr<Private> d;
};
