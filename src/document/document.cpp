#include "document/document.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QTransform>
#include <array>
#include <optional>

#include "canvas/enhancementstandin.h"
#include "canvas/renderengine.h"
#include "canvas/rendereventfilter.h"
#include "canvas/workplaceview.h"
#include "core/imageacceptance.h"
#include "core/openfileerror.h"
#include "core/services.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/defaultcollagetemplate.h"
#include "graphics/graphicsarrowitem.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicsellipseitem.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsiconitem.h"
#include "graphics/graphicsimageitem.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicspenlayer.h"
#include "graphics/graphicspolygonitem.h"
#include "graphics/graphicsrectitem.h"
#include "graphics/graphicsstaritem.h"
#include "graphics/graphicstextitem.h"
#include "graphics/imagesettings.h"
#include "graphics/openglcontext.h"
#include "toolpanels/abstractsettings.h"
#include "toolpanels/imageobjectsettings.h"
#include "toolpanels/layeritemwidget.h"
#include "toolpanels/layerwidget.h"
#include "toolpanels/objectsettingsprovider.h"
#include "toolpanels/stickerobjectsettings.h"
#include "widgets/filterwidget.h"

namespace {

struct DocumentFilterEntry
{
    const char *name;
    ImageSettings settings;
    const char *shader;
    bool textured;
    int category;
};

ImageSettings documentColour(float saturation, float temperature = 0.0f, float tint = 0.0f,
                             float highlights = 0.0f, float shadows = 0.0f, float contrast = 0.0f)
{
    ImageSettings settings;
    settings.saturation = saturation;
    settings.temperature = temperature;
    settings.tint = tint;
    settings.highlights = highlights;
    settings.shadows = shadows;
    settings.contrast = contrast;
    return settings;
}

QList<GraphicsObject *> buildFilterCatalogue()
{
    constexpr int color = FilterWidget::Color;
    constexpr int popular = FilterWidget::Popular;
    constexpr int creative = FilterWidget::Creative;
    const DocumentFilterEntry entries[] = {
            {"Saturation", documentColour(1.0f, 0, 0, 0.1f, -0.1f), nullptr, false, color},
            {"Black and white", documentColour(-1.0f), nullptr, false,
             popular | color | FilterWidget::Classic},
            {"Low contrast", documentColour(0, 0, 0, 0, 0, -1.0f), nullptr, false, color},
            {"Frosty", documentColour(0, -0.5f), nullptr, false, color},
            {"Hot", documentColour(0.1f, 0.5f, 0.1f), nullptr, false, popular | color},
            {"Rusty", documentColour(0.1f, 0.1f, 0, -0.1f), nullptr, true,
             popular | FilterWidget::Textures},
            {"Pixelate", {}, "pixelate", false, creative},
            {"Water color", {}, "water_color", false, popular | creative},
            {"Old Movies", {}, "old_movies", false, popular | creative},
            {"Fish Eye", {}, "fish_eye", false, creative},
    };

    QList<GraphicsObject *> filters;
    for (const DocumentFilterEntry &entry : entries) {
        auto *filter = new GraphicsObject(GraphicsObject::Filter, QLatin1String(entry.name));
        if (entry.shader) {
            filter->setValue(PropertyKey::ShaderName, QLatin1String(entry.shader));
        } else {
            filter->setValue(PropertyKey::ImageSettings, QVariant::fromValue(entry.settings));
        }
        if (entry.textured) {
            ImageSettings texture;
            texture.exposure = 0.8f;
            texture.shadows = 0.8f;
            filter->setValue(PropertyKey::Percent, 0.3);
            filter->setValue(PropertyKey::Texture, QImage(QStringLiteral(":/filter/filter.png")));
            filter->setValue(PropertyKey::TextureSettings, QVariant::fromValue(texture));
        }
        filter->setValue(PropertyKey::Category, entry.category);
        filters.append(filter);
    }
    return filters;
}

// Grey, indexed and 16-bit pictures are turned into the 8-bit colour formats that painting,
// transforming and the effect engine all handle alike.
QImage documentWorkingImage(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
    }
}

// The centred 260 x 146 cut of the picture scaled to cover that size. Cutting before scaling keeps
// a picture of extreme proportions (1 x 10000) from growing to millions of pixels first.
QImage documentThumbnail(const QImage &image)
{
    const QSize target(Document::ThumbnailWidth, Document::ThumbnailHeight);
    const QSize covered = target.scaled(image.size(), Qt::KeepAspectRatio);
    const QSize cut = covered.expandedTo(QSize(1, 1));
    const QRect source(
            QPoint((image.width() - cut.width()) / 2, (image.height() - cut.height()) / 2), cut);
    return image.copy(source).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

OpenGLContext *documentEffectEngine()
{
    Services *services = Services::instance();
    return services ? services->openGLContext() : nullptr;
}

} // namespace

class Document::Private
{
public:
    QString filePath;
    bool temporary = false;
    QList<GraphicsObject *> filters = buildFilterCatalogue();
    Enums::Tool previousTool = Enums::Tool::None;
    Enums::Tool tool = Enums::Tool::None;
    Enums::DrawingType drawingType = Enums::DrawingType::NonDrawing;
    LayerWidget *layerWidget = LayerWidget::instance();
    // Images, stickers, texts, arrows, rectangles, ellipses, polygons, stars.
    std::array<int, 8> nameCounters{1, 1, 1, 1, 1, 1, 1, 1};
    QList<GraphicsItem *> items;
    RenderEngine *renderEngine = nullptr;
    std::unique_ptr<RenderEventFilter> eventFilter;
    std::unique_ptr<UndoHistory> undoHistory;
    // Deleted with its item.
    QPointer<GraphicsObject> currentObject;
    GraphicsObject *rootObject = nullptr;
    ObjectSettingsProvider *settingsProvider = nullptr;
};

Document::Document()
    : d(std::make_unique<Private>())
{
    d->undoHistory = std::make_unique<UndoHistory>(this);
    connect(d->layerWidget, &LayerWidget::itemRemoved, this, &Document::onLayerItemRemoved);
    // The list is shared: only this picture's items are its steps.
    connect(d->layerWidget, &LayerWidget::rowMoved, this,
            [this](GraphicsItem *item, int from, int to) {
                if (d->items.contains(item))
                    d->undoHistory->pushStackOrder(item, from, to);
            });
}

Document::~Document()
{
    if (d->renderEngine && d->eventFilter)
        d->renderEngine->removeEventFilter(d->eventFilter.get());
    d->eventFilter.reset();
    qDeleteAll(d->filters);
}

void Document::createProject(const QString &path, const QImage &image, bool temporary)
{
    // The root object belongs to the root item the scene makes for it; without a scene it would
    // have no owner.
    if (!d->renderEngine) {
        qWarning() << "Can't create project without a scene:" << path;
        return;
    }
    if (image.isNull()) {
        qCritical() << "Can't create project from a NULL image:" << path;
        return;
    }
    const QImage picture = documentWorkingImage(image);

    d->nameCounters.fill(1);
    d->items.clear();
    if (d->rootObject) {
        d->layerWidget->clear();
        d->rootObject = nullptr;
    }
    d->currentObject = nullptr;

    d->temporary = temporary;
    d->filePath = path;

    d->rootObject = new GraphicsObject(GraphicsObject::Root, QFileInfo(path).baseName());
    d->rootObject->setValue(PropertyKey::SettingType,
                            QVariant::fromValue(Enums::SettingsType::NonSetting));
    d->rootObject->setValue(PropertyKey::SourcePath, path);
    d->rootObject->setValue(PropertyKey::Image, picture);
    d->rootObject->setValue(PropertyKey::Resolution, picture.size());

    if (d->settingsProvider)
        d->settingsProvider->resetPanels();
    d->renderEngine->newProject(d->rootObject);
    d->undoHistory->clear();

    qInfo() << "crated project:" << path << "\tsize:" << picture.size();
    emit projectCreated(path, picture.size());
}

QList<GraphicsObject *> Document::filters() const
{
    return d->filters;
}

void Document::initFilters()
{
    qInfo() << "Init Filters";
    const QImage image = rootImage();
    if (image.isNull())
        return;
    const QImage thumbnail = documentThumbnail(image);
    for (GraphicsObject *filter : qAsConst(d->filters))
        filter->setValue(PropertyKey::Image, thumbnail);
}

bool Document::applyFilter(GraphicsObject *filter)
{
    const QImage image = rootImage();
    if (image.isNull())
        return false;
    // The scene's root item is always the picture item; without one nothing shows the picture.
    if (!d->renderEngine || !d->renderEngine->rootItem())
        return false;

    OpenGLContext *engine = documentEffectEngine();
    if (!engine) {
        qWarning() << "Filter not applied: no OpenGL context";
        return false;
    }
    const QImage result = engine->applyFilter(image, filter);
    // A failed pass must not wipe the picture: the step then changes nothing.
    if (result.isNull()) {
        qWarning() << "Filter not applied, the picture is kept:"
                   << (filter ? filter->name() : QString());
        return false;
    }
    d->rootObject->setValue(PropertyKey::Image, result);
    return true;
}

bool Document::isModified() const
{
    const bool mainChanged = !d->undoHistory->mainStack()->isClean() || d->temporary;
    if (d->tool != Enums::Tool::CollageMaker)
        return mainChanged;
    // The collage editor's own changes add to, and never hide, the picture's.
    const bool collageChanged =
            (d->renderEngine && d->renderEngine->collageLayer() && isCollageShown()) ||
            !d->undoHistory->collageStack()->isClean();
    return collageChanged || mainChanged;
}

QString Document::filePath() const
{
    return d->filePath;
}

void Document::setFilePath(const QString &path)
{
    d->filePath = path;
    if (d->rootObject)
        d->rootObject->setValue(PropertyKey::SourcePath, path);
}

bool Document::isTemporaryFile() const
{
    return d->temporary;
}

void Document::setTemporaryFile(bool temporary)
{
    d->temporary = temporary;
}

void Document::deleteTemporaryFile()
{
    if (!d->temporary)
        return;
    QFile file(d->filePath);
    if (file.exists()) {
        if (file.remove())
            qInfo() << "Delete temp file:" << d->filePath;
        else
            qWarning().noquote() << "Failed to delete the specified file. Error: " +
                                            file.errorString();
    }
    d->temporary = false;
}

Enums::Tool Document::tool() const
{
    return d->tool;
}

void Document::setTool(Enums::Tool tool)
{
    if (tool == d->tool)
        return;
    switchTool(tool);
}

void Document::restorePreviousTool()
{
    if (d->previousTool == d->tool)
        return;
    switchTool(d->previousTool);
}

void Document::switchTool(Enums::Tool tool)
{
    switch (tool) {
    case Enums::Tool::AddImage:
        d->drawingType = Enums::DrawingType::ImageDrawing;
        break;
    case Enums::Tool::Text:
        d->drawingType = Enums::DrawingType::TextDrawing;
        break;
    default:
        d->drawingType = Enums::DrawingType::NonDrawing;
        break;
    }
    d->previousTool = d->tool == Enums::Tool::None ? tool : d->tool;
    d->tool = tool;
    if (d->renderEngine)
        d->renderEngine->setTool(tool);
    emit changedTool(tool);
}

Enums::DrawingType Document::drawingType() const
{
    return d->drawingType;
}

void Document::setDrawingType(Enums::DrawingType type)
{
    if (d->renderEngine) {
        d->renderEngine->deselectAll();
        d->renderEngine->setCurrentItem(nullptr);
    }
    d->drawingType = type;
}

GraphicsObject *Document::rootObject() const
{
    return d->rootObject;
}

GraphicsObject *Document::currentObject() const
{
    return d->currentObject.data();
}

UndoHistory *Document::undoHistory() const
{
    return d->undoHistory.get();
}

RenderEngine *Document::renderEngine() const
{
    return d->renderEngine;
}

void Document::setObjectSettingsProvider(ObjectSettingsProvider *provider)
{
    d->settingsProvider = provider;
}

void Document::setImage(const QImage &image, bool fitToView)
{
    // A step that lost its picture must not take the user's picture with it.
    if (image.isNull()) {
        qCritical() << "Error set NULL image";
        return;
    }
    if (!d->rootObject || !d->renderEngine)
        return;
    const QImage picture = documentWorkingImage(image);
    qInfo() << "Added Image" << picture;
    d->rootObject->setValue(PropertyKey::Image, picture);
    d->rootObject->setValue(PropertyKey::Resolution, picture.size());
    d->renderEngine->setImageRect(0, 0, picture.width(), picture.height());
    emit resized(picture.size(), fitToView);
}

void Document::resizeImage(const QSize &size, const QRect &sourceRect, bool fitToView)
{
    qInfo() << "Resize Image:\t\t\t" << size << sourceRect;
    const QImage image = rootImage();
    if (image.isNull())
        return;
    if (size.isEmpty() || !sourceRect.intersects(image.rect())) {
        qWarning() << "Resize refused: empty size or source rect" << size << sourceRect;
        return;
    }
    QImage resized(size, QImage::Format_ARGB32_Premultiplied);
    if (resized.isNull()) {
        qWarning() << "Resize refused: can't allocate" << size;
        return;
    }
    resized.fill(Qt::transparent);
    QPainter painter(&resized);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), image, sourceRect);
    painter.end();
    setImage(resized, fitToView);
}

void Document::rotateImage(double degrees)
{
    const QImage image = rootImage();
    if (image.isNull())
        return;
    const QImage rotated =
            image.transformed(QTransform().rotate(degrees, Qt::ZAxis), Qt::FastTransformation);
    if (rotated.isNull()) {
        qWarning() << "Rotate refused: can't transform" << image.size() << "by" << degrees;
        return;
    }
    d->renderEngine->setRenderRect(QRectF(rotated.rect()));
    setImage(rotated, false);
}

void Document::flipImage(bool horizontal, bool vertical)
{
    const QImage image = rootImage();
    if (image.isNull())
        return;
    setImage(image.transformed(QTransform::fromScale(horizontal ? -1 : 1, vertical ? -1 : 1)),
             false);
}

void Document::setItemImage(GraphicsItem *item, const QImage &image)
{
    qInfo() << "Crop Image Object";
    if (!item || !item->object())
        return;
    if (item->object()->objectType() == GraphicsObject::Root)
        setImage(image, true);
    else
        item->object()->setValue(PropertyKey::Image, image);
}

void Document::showRootImage()
{
    if (!d->rootObject || !d->renderEngine)
        return;
    setCollageShown(false);
    const QSize size = rootImage().size();
    d->rootObject->setValue(PropertyKey::Resolution, size);
    d->renderEngine->setImageRect(0, 0, size.width(), size.height());
    emit resized(size, true);
}

void Document::setCollageLayer(GraphicsCollageLayer *layer)
{
    if (!layer || !d->renderEngine)
        return;
    d->renderEngine->setCollageLayer(layer);
    connect(layer, &GraphicsCollageLayer::settingChanged, this, &Document::onCollageSettingChanged,
            Qt::UniqueConnection);
}

void Document::onCollageSettingChanged(const Collage::Setting &setting)
{
    if (!d->rootObject)
        return;
    const bool plain = setting.preview == defaultCollageTemplate().preview;
    setCollageShown(!plain);
    GraphicsCollageLayer *collage = d->renderEngine->collageLayer();

    const QSize size = plain ? rootImage().size() : setting.size;
    d->rootObject->setValue(PropertyKey::Resolution, size);
    d->renderEngine->setImageRect(0, 0, size.width(), size.height());
    if (plain && collage) {
        if (WorkplaceView *view = d->renderEngine->view())
            collage->setRootCell(view->renderImage());
    }
    emit resized(size, true);
}

void Document::setCollageShown(bool shown)
{
    if (QGraphicsItem *root = d->renderEngine->rootItem())
        root->setVisible(!shown);
    if (GraphicsCollageLayer *collage = d->renderEngine->collageLayer())
        collage->setVisible(shown);
    // The collage's cell shows the framed picture; a frame around the collage would be a second.
    if (GraphicsFrameLayer *frame = d->renderEngine->frameLayer())
        frame->setHeldBack(shown);
}

bool Document::isCollageShown() const
{
    GraphicsCollageLayer *collage = d->renderEngine ? d->renderEngine->collageLayer() : nullptr;
    return collage && collage->settingName() != defaultCollageTemplate().preview;
}

QPixmap Document::renderToPixmap(const QRectF &rect) const
{
    WorkplaceView *view = d->renderEngine ? d->renderEngine->view() : nullptr;
    if (!view)
        return QPixmap();
    if (d->tool == Enums::Tool::CollageMaker && isCollageShown())
        return view->renderItemsToPixmap(d->renderEngine->collageLayer()->sceneBoundingRect());
    std::optional<EnhancementStandIn> standIn;
    if (d->tool == Enums::Tool::ImageEnhancement && d->renderEngine->enhancementLayer()) {
        standIn.emplace(*d->renderEngine);
        // A preview the engine could not render is no picture to write.
        if (!standIn->isShown())
            return QPixmap();
    }
    if (rect.width() <= 0 || rect.height() <= 0)
        return view->renderImage();
    return view->renderToPixmap(rect);
}

QPixmap Document::grabRootPixmap() const
{
    WorkplaceView *view = d->renderEngine ? d->renderEngine->view() : nullptr;
    return view ? view->renderImage() : QPixmap();
}

bool Document::canFlatten() const
{
    if (d->layerWidget->count() > 0)
        return true;
    GraphicsPenLayer *pen = d->renderEngine ? d->renderEngine->penLayer() : nullptr;
    return pen && !pen->isEmpty();
}

void Document::createRenderEngine(QGraphicsView *view)
{
    if (d->renderEngine) {
        qWarning() << "The document already has a scene";
        return;
    }
    d->renderEngine = new RenderEngine(this);
    d->eventFilter = std::make_unique<RenderEventFilter>(d->renderEngine, this);
    if (auto *workplace = qobject_cast<WorkplaceView *>(view))
        workplace->setRenderEngine(d->renderEngine);
    else if (view)
        view->setScene(d->renderEngine);
}

QImage Document::rootImage() const
{
    return d->rootObject ? qvariant_cast<QImage>(d->rootObject->value(PropertyKey::Image))
                         : QImage();
}

// Items entering and leaving the picture, the selection and settings-panel changes.

namespace {

enum DocItemsCounter {
    DocItemsImages,
    DocItemsStickers,
    DocItemsTexts,
    DocItemsFirstDrawing // arrows, rectangles, ellipses, polygons, stars
};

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

const char *docItemsDrawingName(Enums::DrawingType type)
{
    switch (type) {
    case Enums::DrawingType::ArrowDrawing:
        return "Arrow %1";
    case Enums::DrawingType::RectangleDrawing:
        return "Rectangle %1";
    case Enums::DrawingType::EllipseDrawing:
        return "Ellipse %1";
    case Enums::DrawingType::PolygonDrawing:
        return "Polygon %1";
    case Enums::DrawingType::StarDrawing:
        return "Star %1";
    default:
        return nullptr;
    }
}

void docItemsSetValues(GraphicsObject *object, const QHash<QLatin1String, QVariant> &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object->setValue(it.key(), it.value());
}

} // namespace

void Document::insertItem(GraphicsItem *item)
{
    if (!item)
        return;
    GraphicsObject *object = item->object();
    if (object && object->isNewObject())
        object->setValue(PropertyKey::NewObjectFlag, false);
    if (d->items.contains(item)) {
        item->setSelected(true);
        return;
    }
    d->items.append(item);
    // Items are deleted by others too (the undo history, a test); none may stay listed.
    connect(item, &QObject::destroyed, this, [this, item] { d->items.removeAll(item); });

    connect(item, &GraphicsItem::moved, this, [this](GraphicsItem *moved, const QPointF &oldPos) {
        d->undoHistory->pushChangeItem(moved, moved->rotation(), QRectF(oldPos, moved->size()));
    });
    connect(item, &GraphicsItem::resized, this,
            [this](GraphicsItem *resized, const QRectF &oldRect) {
                d->undoHistory->pushChangeItem(resized, resized->rotation(), oldRect);
            });
    connect(item, &GraphicsItem::rotated, this,
            [this](GraphicsItem *rotated, double angle, const QRectF &oldRect) {
                d->undoHistory->pushChangeItem(rotated, angle, oldRect);
            });
    connect(item, &GraphicsItem::selected, this,
            [this, item](bool isSelected) { onItemSelected(item, isSelected); });

    d->layerWidget->addItem(item);
    if (d->renderEngine)
        d->renderEngine->addGraphicsItem(item);

    auto *text = qobject_cast<GraphicsTextItem *>(d->renderEngine ? d->renderEngine->currentItem()
                                                                  : nullptr);
    if (!text || !text->isEditing())
        item->setSelected(true);
}

void Document::removeItem(GraphicsItem *item)
{
    if (!item || !d->items.removeAll(item))
        return;
    item->setSelected(false);
    disconnect(item, &QObject::destroyed, this, nullptr);
    disconnect(item, &GraphicsItem::moved, nullptr, nullptr);
    disconnect(item, &GraphicsItem::resized, nullptr, nullptr);
    disconnect(item, &GraphicsItem::rotated, nullptr, nullptr);
    disconnect(item, &GraphicsItem::selected, nullptr, nullptr);
    // A tool that does not let the item report its selection must not leave the scene pointing
    // at an item that is out of the picture.
    if ((d->renderEngine && d->renderEngine->currentItem() == item) ||
        (d->currentObject && d->currentObject == item->object()))
        clearCurrentItem();
    d->layerWidget->removeItem(item);
    if (QGraphicsScene *scene = item->scene())
        scene->removeItem(item);
}

GraphicsItem *Document::addImage(const QImage &image, Enums::ImageSource source,
                                 const QString &sourcePath)
{
    qInfo() << "Add Image " << source;
    QString name;
    if (source == Enums::ImageSource::WebCam)
        name = nextItemName("Web Image %1", DocItemsImages);
    else if (source != Enums::ImageSource::Path)
        name = nextItemName("Image %1", DocItemsImages);

    auto *object = new GraphicsObject(GraphicsObject::Item, name);
    if (!sourcePath.isEmpty())
        object->setValue(PropertyKey::SourcePath, sourcePath);
    object->setValue(PropertyKey::ImageSource, QVariant::fromValue(source));
    object->setValue(PropertyKey::Image, image);
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::ImageDrawing));
    object->setValue(PropertyKey::SettingType,
                     QVariant::fromValue(Enums::SettingsType::ImageSetting));
    if (source == Enums::ImageSource::CutOut) {
        object->setValue(PropertyKey::Opacity, 100);
        object->setValue(PropertyKey::ZIndex, 0);
        object->setValue(PropertyKey::Shadow, 0);
        object->setValue(PropertyKey::ShapeType, QVariant::fromValue(Enums::ShapeType::None));
    } else {
        docItemsSetValues(object, ImageObjectSettings::defaultValues());
    }

    auto *item = new GraphicsImageItem(object, nullptr);
    QSize size = image.size();
    if (source != Enums::ImageSource::CutOut) {
        WorkplaceView *view = d->renderEngine ? d->renderEngine->view() : nullptr;
        const QSize proposed = view ? view->initialItemSize(image.size()) : QSize();
        if (!proposed.isEmpty())
            size = proposed;
    }
    placeInView(item, size);
    d->undoHistory->pushAddItem(item);
    return item;
}

void Document::addImageFile(const QString &path)
{
    QString error;
    const QImage image = ImageAcceptance::readFile(path, &error);
    if (image.isNull()) {
        reportOpenFileError(path, error);
        return;
    }
    addImage(image, Enums::ImageSource::Path, path);
}

GraphicsItem *Document::addSticker(const QString &svgPath)
{
    qInfo().noquote() << "Add Sticker " + svgPath;
    // A file that is no SVG picture would give an item that shows nothing.
    if (!QSvgRenderer(svgPath).isValid()) {
        reportOpenFileError(svgPath, QStringLiteral("Not a valid SVG picture"));
        return nullptr;
    }
    auto *object =
            new GraphicsObject(GraphicsObject::Item, nextItemName("Sticker %1", DocItemsStickers));
    object->setValue(PropertyKey::SourcePath, svgPath);
    object->setValue(PropertyKey::SettingType,
                     QVariant::fromValue(Enums::SettingsType::StickerSetting));
    docItemsSetValues(object, StickerObjectSettings::defaultValues());
    applyPanelSettings(object);

    auto *item = new GraphicsIconItem(object, nullptr);
    // A picture without a usable size of its own takes the sticker default.
    const QSize defaultSize = GraphicsIconItem::defaultSize(svgPath);
    WorkplaceView *view = d->renderEngine ? d->renderEngine->view() : nullptr;
    const QSize proposed = view ? view->initialItemSize(defaultSize) : QSize();
    placeInView(item, proposed.isEmpty() ? defaultSize : proposed);
    d->undoHistory->pushAddItem(item);
    return item;
}

GraphicsTextItem *Document::addText(const QPointF &scenePos)
{
    if (!d->renderEngine)
        return nullptr;
    auto *object = new GraphicsObject(GraphicsObject::Item, nextItemName("Text %1", DocItemsTexts));
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::TextDrawing));
    object->setValue(PropertyKey::SettingType,
                     QVariant::fromValue(Enums::SettingsType::TextSetting));
    applyPanelSettings(object);

    auto *item = new GraphicsTextItem(object, nullptr);
    item->moveTo(scenePos, false);
    d->renderEngine->addGraphicsItem(item);
    pushAddItemWhenCreated(item);
    connect(item, &GraphicsItem::selected, this,
            [this, item](bool isSelected) { onNewTextSelected(item, isSelected); });

    item->setSelected(true);
    d->renderEngine->setCurrentItem(item);
    d->currentObject = object;
    emit selectedGraphicsObject();
    return item;
}

GraphicsItem *Document::addDrawing()
{
    const char *namePattern = docItemsDrawingName(d->drawingType);
    if (!namePattern) {
        qWarning() << "No get type drawing";
        return nullptr;
    }
    if (!d->renderEngine)
        return nullptr;
    auto *object = new GraphicsObject(GraphicsObject::Item);
    object->setValue(PropertyKey::SettingType,
                     QVariant::fromValue(Enums::SettingsType::PolygonSetting));
    applyPanelSettings(object);
    object->setValue(PropertyKey::DrawingType, QVariant::fromValue(d->drawingType));
    object->setValue(PropertyKey::Name,
                     nextItemName(namePattern, DocItemsFirstDrawing + int(d->drawingType)));
    object->setValue(PropertyKey::ZIndex, d->layerWidget->count() + 3);

    GraphicsItem *item = docItemsCreateDrawing(d->drawingType, object);
    d->renderEngine->addGraphicsItem(item);
    pushAddItemWhenCreated(item);
    return item;
}

void Document::applyPanelSettings(GraphicsObject *object)
{
    if (!object || !d->settingsProvider)
        return;
    const int type = object->value(PropertyKey::SettingType).toInt();
    if (AbstractSettings *panel = d->settingsProvider->settings(type))
        docItemsSetValues(object, panel->values());
}

void Document::applySettingValue(QLatin1String key, const QVariant &value)
{
    if (key == PropertyKey::ZIndex) {
        // A direction, not a z value.
        GraphicsItem *current = d->renderEngine ? d->renderEngine->currentItem() : nullptr;
        if (value.toInt() < 1)
            d->layerWidget->moveBackward(current);
        else
            d->layerWidget->moveForward(current);
        return;
    }
    if (key == PropertyKey::DrawingType) {
        // A new shape kind starts a new drawing; it never changes the selected one.
        if (d->renderEngine) {
            if (d->currentObject)
                d->renderEngine->deselectAll();
            d->renderEngine->setTool(Enums::Tool::Draw);
        }
        return;
    }
    if (!d->currentObject)
        return;
    if (d->currentObject->isNewObject())
        d->currentObject->setValue(key, value);
    else
        d->undoHistory->pushPropertyChange(d->currentObject, key, value);
}

void Document::onItemSelected(GraphicsItem *item, bool isSelected)
{
    if (isSelected) {
        if (!item->isSelected())
            item->setSelected(true);
        if (d->renderEngine)
            d->renderEngine->setCurrentItem(item);
        d->currentObject = item->object();
        emit selectedGraphicsObject();
        return;
    }
    // Another item may already have become current; its selection stays.
    const bool current = (d->renderEngine && d->renderEngine->currentItem() == item) ||
                         d->currentObject == item->object();
    if (current)
        clearCurrentItem();
}

void Document::clearCurrentItem()
{
    if (d->renderEngine)
        d->renderEngine->setCurrentItem(nullptr);
    d->currentObject = nullptr;
    emit selectedGraphicsObject();
}

void Document::onLayerItemRemoved(LayerItemWidget *row)
{
    GraphicsItem *item = row ? row->item() : nullptr;
    if (!item)
        return;
    auto *text = qobject_cast<GraphicsTextItem *>(item);
    if (text && drawingTypeOf(item) == Enums::DrawingType::TextDrawing &&
        text->toPlainText().isEmpty()) {
        item->setSelected(false);
        return;
    }
    d->undoHistory->pushDeleteItem(item);
}

void Document::onNewTextSelected(GraphicsTextItem *item, bool isSelected)
{
    if (isSelected || item->state() != GraphicsItem::New)
        return;
    if (d->renderEngine)
        d->renderEngine->setCurrentItem(nullptr);
    d->currentObject = nullptr;
    emit selectedGraphicsObject();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (QGraphicsScene *scene = item->scene())
        scene->removeItem(item);
    // Nothing else holds a text that was never typed; it goes once its own signal has returned.
    item->deleteLater();
}

void Document::pushAddItemWhenCreated(GraphicsItem *item)
{
    // One add step per item, however often its state is set again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(item, &GraphicsItem::changedState, this,
                          [this, item, connection](GraphicsItem::State state) {
                              if (state != GraphicsItem::Created)
                                  return;
                              disconnect(*connection);
                              d->undoHistory->pushAddItem(item);
                          });
}

void Document::placeInView(GraphicsItem *item, const QSizeF &size)
{
    item->setRect(QRectF(QPointF(0, 0), size));
    WorkplaceView *view = d->renderEngine ? d->renderEngine->view() : nullptr;
    QPointF centre;
    if (view)
        centre = view->visibleSceneRect().center();
    else if (d->renderEngine)
        centre = d->renderEngine->sceneRect().center();
    item->moveTo(centre, true);
}

QString Document::nextItemName(const char *pattern, int counter)
{
    return QString::fromLatin1(pattern).arg(d->nameCounters[counter]++);
}
