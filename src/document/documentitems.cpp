/*
 * Manages the items of the open picture for the Document. It creates image, sticker, text and
 * drawing items with their names and default or panel values. It keeps the list of items in the
 * picture, wires their move, resize, rotate and select signals to undo steps and to the selection,
 * and routes settings-panel values to the current object. Images and stickers are placed and
 * pushed as add steps at once. Texts and drawings enter the scene first and get their add step
 * when their state becomes Created. insertItem and removeItem are what the item steps call, and
 * m_currentObject follows the selected object alongside the scene's current item.
 */
#include "document/documentitems.h"

#include <QCoreApplication>
#include <QSvgRenderer>
#include <memory>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/imageacceptance.h"
#include "core/openfileerror.h"
#include "core/picturefileintake.h"
#include "document/document.h"
#include "document/newobjectdefaults.h"
#include "document/panelvalues.h"
#include "document/propertykeys.h"
#include "document/stackingorder.h"
#include "document/undohistory.h"
#include "graphics/graphicsarrowitem.h"
#include "graphics/graphicsellipseitem.h"
#include "graphics/graphicsiconitem.h"
#include "graphics/graphicsimageitem.h"
#include "graphics/graphicspolygonitem.h"
#include "graphics/graphicsrectitem.h"
#include "graphics/graphicsstaritem.h"
#include "graphics/graphicstextitem.h"

namespace {

// Index into the name counters. Each drawing kind counts at DocItemsFirstDrawing plus its enum
// value, so arrows and stars are numbered separately.
enum DocItemsCounter {
    DocItemsImages,
    DocItemsStickers,
    DocItemsTexts,
    DocItemsFirstDrawing // arrows, rectangles, ellipses, polygons, stars
};

// Covers the same five kinds as docItemsDrawingName, so a kind that got a name pattern also gets
// an item here; any other kind gives null.
GraphicsItem *docItemsCreateDrawing(Enums::DrawingType type, GraphicsObject *object)
{
    switch (type) {
    case Enums::DrawingType::ArrowDrawing:
        return new GraphicsArrowItem(object, nullptr);
    case Enums::DrawingType::RectangleDrawing:
        return new GraphicsRectItem(object, nullptr);
    case Enums::DrawingType::EllipseDrawing:
        return new GraphicsEllipseItem(object, nullptr);
    case Enums::DrawingType::PolygonDrawing:
        return new GraphicsPolygonItem(object, nullptr);
    case Enums::DrawingType::StarDrawing:
        return new GraphicsStarItem(object, nullptr);
    default:
        return nullptr;
    }
}

// The pattern is only marked for translation here; nextItemName translates it under the same
// context.
const char *docItemsDrawingName(Enums::DrawingType type)
{
    switch (type) {
    case Enums::DrawingType::ArrowDrawing:
        return QT_TRANSLATE_NOOP("MainWindow_Tools_ObjectsList", "Arrow %1");
    case Enums::DrawingType::RectangleDrawing:
        return QT_TRANSLATE_NOOP("MainWindow_Tools_ObjectsList", "Rectangle %1");
    case Enums::DrawingType::EllipseDrawing:
        return QT_TRANSLATE_NOOP("MainWindow_Tools_ObjectsList", "Ellipse %1");
    case Enums::DrawingType::PolygonDrawing:
        return QT_TRANSLATE_NOOP("MainWindow_Tools_ObjectsList", "Polygon %1");
    case Enums::DrawingType::StarDrawing:
        return QT_TRANSLATE_NOOP("MainWindow_Tools_ObjectsList", "Star %1");
    default:
        return nullptr;
    }
}

// Setting a value equal to the current one emits no change, because DocObject::setValue returns
// early.
void docItemsSetValues(GraphicsObject *object, const QHash<QLatin1String, QVariant> &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object->setValue(it.key(), it.value());
}

} // namespace

DocumentItems::DocumentItems(Document *document)
    : q(document)
{}

void DocumentItems::reset()
{
    // After a reset the next name of every kind is numbered 1, for example "Image 1".
    m_nameCounters.fill(1);
    m_items.clear();
    m_currentObject = nullptr;
}

GraphicsObject *DocumentItems::currentObject() const
{
    return m_currentObject.data();
}

void DocumentItems::setPanelValues(PanelValues *values)
{
    m_panelValues = values;
}

void DocumentItems::insertItem(GraphicsItem *item)
{
    if (!item)
        return;
    GraphicsObject *object = item->object();
    // Once inserted, an object is no longer new. Later panel changes to it therefore become undo
    // steps rather than direct edits.
    if (object && object->isNewObject())
        object->setValue(PropertyKey::NewObjectFlag, false);
    // A second insert of a listed item only selects it again, so no signal is connected twice.
    if (m_items.contains(item)) {
        item->setSelected(true);
        return;
    }
    m_items.append(item);
    // Items are deleted by others too (the undo history, a test); none may stay listed.
    QObject::connect(item, &QObject::destroyed, q, [this, item] { m_items.removeAll(item); });

    QObject::connect(item, &GraphicsItem::moved, q,
                     [this](GraphicsItem *moved, const QPointF &oldPos) {
                         // moved reports only the old position; the old rect is rebuilt from it
                         // and the current size.
                         q->undoHistory()->pushChangeItem(moved, moved->rotation(),
                                                          QRectF(oldPos, moved->size()));
                     });
    QObject::connect(item, &GraphicsItem::resized, q,
                     [this](GraphicsItem *resized, const QRectF &oldRect) {
                         q->undoHistory()->pushChangeItem(resized, resized->rotation(), oldRect);
                     });
    QObject::connect(item, &GraphicsItem::rotated, q,
                     [this](GraphicsItem *rotated, double angle, const QRectF &oldRect) {
                         q->undoHistory()->pushChangeItem(rotated, angle, oldRect);
                     });
    QObject::connect(item, &GraphicsItem::selected, q,
                     [this, item](bool isSelected) { onItemSelected(item, isSelected); });

    // itemEntered is emitted before the item is added to the scene.
    emit q->itemEntered(item);
    if (RenderEngine *engine = scene())
        engine->addGraphicsItem(item);

    auto *text = qobject_cast<GraphicsTextItem *>(scene() ? scene()->currentItem() : nullptr);
    // An item is not selected while the scene's current item is a text being edited.
    if (!text || !text->isEditing())
        item->setSelected(true);
}

void DocumentItems::removeItem(GraphicsItem *item)
{
    // removeAll returns the number removed, so an item that is not listed is ignored.
    if (!item || !m_items.removeAll(item))
        return;
    item->setSelected(false);
    // Only the destroyed connection to the document is cut. The other four signals lose every
    // receiver.
    QObject::disconnect(item, &QObject::destroyed, q, nullptr);
    QObject::disconnect(item, &GraphicsItem::moved, nullptr, nullptr);
    QObject::disconnect(item, &GraphicsItem::resized, nullptr, nullptr);
    QObject::disconnect(item, &GraphicsItem::rotated, nullptr, nullptr);
    QObject::disconnect(item, &GraphicsItem::selected, nullptr, nullptr);
    // A tool that does not let the item report its selection must not leave the scene pointing
    // at an item that is out of the picture.
    if ((scene() && scene()->currentItem() == item) ||
        (m_currentObject && m_currentObject == item->object()))
        clearCurrentItem();
    emit q->itemLeft(item);
    // The item leaves its scene but is not deleted; the step that removed it keeps it.
    if (QGraphicsScene *itemScene = item->scene())
        itemScene->removeItem(item);
}

GraphicsItem *DocumentItems::addImage(const QImage &image, Enums::ImageSource source,
                                      const QString &sourcePath)
{
    qInfo() << "Add Image " << source;
    QString name;
    // A Path image gets no generated name and uses up no counter number.
    if (source == Enums::ImageSource::WebCam)
        name = nextItemName(QT_TRANSLATE_NOOP("MainWindow_Tools_ObjectsList", "Web Image %1"),
                            DocItemsImages);
    else if (source != Enums::ImageSource::Path)
        name = nextItemName(QT_TRANSLATE_NOOP("MainWindow_Tools_ObjectsList", "Image %1"),
                            DocItemsImages);

    auto *object = new GraphicsObject(GraphicsObject::Item, name);
    if (!sourcePath.isEmpty())
        object->setValue(PropertyKey::SourcePath, sourcePath);
    object->setValue(PropertyKey::ImageSource, QVariant::fromValue(source));
    object->setValue(PropertyKey::Image, image);
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::ImageDrawing));
    object->setValue(PropertyKey::SettingType,
                     QVariant::fromValue(Enums::SettingsType::ImageSetting));
    // A cut-out gets fixed values instead of the image defaults and keeps its own pixel size.
    if (source == Enums::ImageSource::CutOut) {
        object->setValue(PropertyKey::Opacity, 100);
        object->setValue(PropertyKey::ZIndex, 0);
        object->setValue(PropertyKey::Shadow, 0);
        object->setValue(PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::None));
    } else {
        docItemsSetValues(object, NewObjectDefaults::image());
    }

    auto *item = new GraphicsImageItem(object, nullptr);
    QSize size = image.size();
    if (source != Enums::ImageSource::CutOut) {
        WorkplaceView *view = scene() ? scene()->view() : nullptr;
        const QSize proposed = view ? view->initialItemSize(image.size()) : QSize();
        // An empty proposal, or no view at all, leaves the image's own size.
        if (!proposed.isEmpty())
            size = proposed;
    }
    placeInView(item, size);
    // The item is not inserted here; its add step does that.
    q->undoHistory()->pushAddItem(item);
    return item;
}

void DocumentItems::addImageFile(const QString &path)
{
    QString error;
    const QImage image = PictureFileIntake::read(path, &error);
    if (image.isNull()) {
        reportOpenFileError(path, error);
        return;
    }
    addImage(image, Enums::ImageSource::Path, path);
}

GraphicsItem *DocumentItems::addSticker(const QString &svgPath)
{
    qInfo().noquote() << "Add Sticker " + svgPath;
    // A file that is no SVG picture, or one without a pixel, would give an item that shows
    // nothing; the rule of every other picture refuses the latter on its header.
    QString error;
    if (!ImageAcceptance::acceptsFile(svgPath, &error)) {
        reportOpenFileError(svgPath, error);
        return nullptr;
    }
    // The header check alone does not prove the file renders, so the SVG is parsed as well.
    if (!QSvgRenderer(svgPath).isValid()) {
        reportOpenFileError(svgPath, QStringLiteral("Not a valid SVG picture"));
        return nullptr;
    }
    auto *object = new GraphicsObject(
            GraphicsObject::Item,
            nextItemName(QT_TRANSLATE_NOOP("MainWindow_Tools_ObjectsList", "Sticker %1"),
                         DocItemsStickers));
    object->setValue(PropertyKey::SourcePath, svgPath);
    object->setValue(PropertyKey::SettingType,
                     QVariant::fromValue(Enums::SettingsType::StickerSetting));
    docItemsSetValues(object, NewObjectDefaults::sticker());
    // Panel values come after the sticker defaults, so the remembered settings win.
    applyPanelSettings(object);

    auto *item = new GraphicsIconItem(object, nullptr);
    // A picture without a usable size of its own takes the sticker default.
    const QSize defaultSize = GraphicsIconItem::defaultSize(svgPath);
    WorkplaceView *view = scene() ? scene()->view() : nullptr;
    const QSize proposed = view ? view->initialItemSize(defaultSize) : QSize();
    placeInView(item, proposed.isEmpty() ? defaultSize : proposed);
    q->undoHistory()->pushAddItem(item);
    return item;
}

GraphicsTextItem *DocumentItems::addText(const QPointF &scenePos)
{
    RenderEngine *engine = scene();
    if (!engine)
        return nullptr;
    auto *object = new GraphicsObject(
            GraphicsObject::Item,
            nextItemName(QT_TRANSLATE_NOOP("MainWindow_Tools_ObjectsList", "Text %1"),
                         DocItemsTexts));
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::TextDrawing));
    object->setValue(PropertyKey::SettingType,
                     QVariant::fromValue(Enums::SettingsType::TextSetting));
    applyPanelSettings(object);

    auto *item = new GraphicsTextItem(object, nullptr);
    item->moveTo(scenePos, false);
    engine->addGraphicsItem(item);
    // The add step waits until the user has finished creating the text.
    pushAddItemWhenCreated(item);
    // This extra connection lets a text that is deselected before it was ever created be thrown
    // away by onNewTextSelected.
    QObject::connect(item, &GraphicsItem::selected, q,
                     [this, item](bool isSelected) { onNewTextSelected(item, isSelected); });

    item->setSelected(true);
    engine->setCurrentItem(item);
    // The new text is current at once, so panel changes apply to it directly while it is still
    // new.
    m_currentObject = object;
    emit q->selectedGraphicsObject();
    return item;
}

GraphicsItem *DocumentItems::addDrawing()
{
    const Enums::DrawingType type = q->drawingType();
    const char *namePattern = docItemsDrawingName(type);
    if (!namePattern) {
        qWarning() << "No get type drawing";
        return nullptr;
    }
    RenderEngine *engine = scene();
    if (!engine)
        return nullptr;
    auto *object = new GraphicsObject(GraphicsObject::Item);
    object->setValue(PropertyKey::SettingType,
                     QVariant::fromValue(Enums::SettingsType::PolygonSetting));
    applyPanelSettings(object);
    // The drawing type and name are set after the panel values, so those values cannot override
    // them.
    object->setValue(PropertyKey::DrawingType, QVariant::fromValue(type));
    object->setValue(PropertyKey::Name,
                     nextItemName(namePattern, DocItemsFirstDrawing + int(type)));
    const StackingOrder *order = q->stackingOrder();
    // Example: with 4 rows in the stacking order the new drawing gets z 7. With no order it gets
    // 3.
    object->setValue(PropertyKey::ZIndex, (order ? order->count() : 0) + 3);

    // Not null: namePattern was found above, and both switches cover the same kinds.
    GraphicsItem *item = docItemsCreateDrawing(type, object);
    engine->addGraphicsItem(item);
    pushAddItemWhenCreated(item);
    return item;
}

void DocumentItems::applyPanelSettings(GraphicsObject *object)
{
    if (!object || !m_panelValues)
        return;
    // The setting type picks which panel's remembered values apply.
    const int type = object->value(PropertyKey::SettingType).toInt();
    docItemsSetValues(object, m_panelValues->panelValues(type));
}

void DocumentItems::applySettingValue(QLatin1String key, const QVariant &value)
{
    if (key == PropertyKey::ZIndex) {
        // A direction, not a z value.
        GraphicsItem *current = scene() ? scene()->currentItem() : nullptr;
        if (StackingOrder *order = q->stackingOrder()) {
            // Example: -1 and 0 move the current item backward, while 1 or more moves it forward.
            if (value.toInt() < 1)
                order->moveBackward(current);
            else
                order->moveForward(current);
        }
        return;
    }
    if (key == PropertyKey::DrawingType) {
        // A new shape kind starts a new drawing; it never changes the selected one.
        if (RenderEngine *engine = scene()) {
            if (m_currentObject)
                engine->deselectAll();
            engine->setTool(Enums::Tool::Draw);
        }
        return;
    }
    if (!m_currentObject)
        return;
    // A new object takes the value directly with no undo step; a listed object gets a property
    // step.
    if (m_currentObject->isNewObject())
        m_currentObject->setValue(key, value);
    else
        q->undoHistory()->pushPropertyChange(m_currentObject, key, value);
}

void DocumentItems::deleteOnRequest(GraphicsItem *item)
{
    if (!item)
        return;
    auto *text = qobject_cast<GraphicsTextItem *>(item);
    // An empty text gets no delete step; it is only deselected.
    if (text && drawingTypeOf(item) == Enums::DrawingType::TextDrawing &&
        text->toPlainText().isEmpty()) {
        item->setSelected(false);
        return;
    }
    q->undoHistory()->pushDeleteItem(item);
}

void DocumentItems::recordStackingChange(GraphicsItem *item, int from, int to)
{
    // The list is shared: only this picture's items are its steps.
    if (m_items.contains(item))
        q->undoHistory()->pushStackOrder(item, from, to);
}

void DocumentItems::onItemSelected(GraphicsItem *item, bool isSelected)
{
    if (isSelected) {
        // The item is kept selected so the scene agrees with the signal before it becomes current.
        if (!item->isSelected())
            item->setSelected(true);
        if (RenderEngine *engine = scene())
            engine->setCurrentItem(item);
        m_currentObject = item->object();
        emit q->selectedGraphicsObject();
        return;
    }
    // Another item may already have become current; its selection stays.
    const bool current =
            (scene() && scene()->currentItem() == item) || m_currentObject == item->object();
    if (current)
        clearCurrentItem();
}

void DocumentItems::clearCurrentItem()
{
    if (RenderEngine *engine = scene())
        engine->setCurrentItem(nullptr);
    m_currentObject = nullptr;
    emit q->selectedGraphicsObject();
}

void DocumentItems::onNewTextSelected(GraphicsTextItem *item, bool isSelected)
{
    // Only a text deselected while still in the New state is thrown away.
    if (isSelected || item->state() != GraphicsItem::New)
        return;
    if (RenderEngine *engine = scene())
        engine->setCurrentItem(nullptr);
    m_currentObject = nullptr;
    emit q->selectedGraphicsObject();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (QGraphicsScene *itemScene = item->scene())
        itemScene->removeItem(item);
    // Nothing else holds a text that was never typed; it goes once its own signal has returned.
    item->deleteLater();
}

void DocumentItems::pushAddItemWhenCreated(GraphicsItem *item)
{
    // One add step per item, however often its state is set again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(item, &GraphicsItem::changedState, q,
                                   [this, item, connection](GraphicsItem::State state) {
                                       if (state != GraphicsItem::Created)
                                           return;
                                       QObject::disconnect(*connection);
                                       q->undoHistory()->pushAddItem(item);
                                   });
}

void DocumentItems::placeInView(GraphicsItem *item, const QSizeF &size)
{
    item->setRect(QRectF(QPointF(0, 0), size));
    WorkplaceView *view = scene() ? scene()->view() : nullptr;
    QPointF centre;
    // Centres on the visible part of the view, else on the scene rect, else on the origin.
    if (view)
        centre = view->visibleSceneRect().center();
    else if (scene())
        centre = scene()->sceneRect().center();
    item->moveTo(centre, true);
}

QString DocumentItems::nextItemName(const char *pattern, int counter)
{
    // The counter is read, then incremented. For example, counter 3 gives "Image 3" and leaves 4
    // for the next image.
    return QCoreApplication::translate("MainWindow_Tools_ObjectsList", pattern)
            .arg(m_nameCounters[counter]++);
}

RenderEngine *DocumentItems::scene() const
{
    return q->renderEngine();
}
