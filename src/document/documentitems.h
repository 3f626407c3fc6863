// The items of the open picture: new images, stickers, texts and drawings with their names and
// first values, the registry that turns item gestures into undo steps, the selection, and the
// settings panels' changes. The document's part; it announces through the document's signals.
#pragma once

#include <QHash>
#include <QLatin1String>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <array>

#include "core/enums.h"
#include "document/graphicsobject.h"

class Document;
class GraphicsItem;
class GraphicsTextItem;
class PanelValues;
class QPointF;
class QSizeF;
class RenderEngine;

class DocumentItems
{
public:
    explicit DocumentItems(Document *document);

    // A new project: names count from 1 again, and no item is in the picture or selected.
    void reset();
    GraphicsObject *currentObject() const;
    void setPanelValues(PanelValues *values);

    void insertItem(GraphicsItem *item);
    void removeItem(GraphicsItem *item);
    GraphicsItem *addImage(const QImage &image, Enums::ImageSource source,
                           const QString &sourcePath);
    void addImageFile(const QString &path);
    GraphicsItem *addSticker(const QString &svgPath);
    GraphicsTextItem *addText(const QPointF &scenePos);
    GraphicsItem *addDrawing();
    void applyPanelSettings(GraphicsObject *object);
    void applySettingValue(QLatin1String key, const QVariant &value);

    void deleteOnRequest(GraphicsItem *item);
    void recordStackingChange(GraphicsItem *item, int from, int to);

private:
    void onItemSelected(GraphicsItem *item, bool isSelected);
    void clearCurrentItem();
    void onNewTextSelected(GraphicsTextItem *item, bool isSelected);
    void pushAddItemWhenCreated(GraphicsItem *item);
    void placeInView(GraphicsItem *item, const QSizeF &size);
    QString nextItemName(const char *pattern, int counter);
    RenderEngine *scene() const;

    Document *const q;
    // Images, stickers, texts, arrows, rectangles, ellipses, polygons, stars.
    std::array<int, 8> m_nameCounters{1, 1, 1, 1, 1, 1, 1, 1};
    QList<GraphicsItem *> m_items;
    // Deleted with its item.
    QPointer<GraphicsObject> m_currentObject;
    PanelValues *m_panelValues = nullptr;
};
