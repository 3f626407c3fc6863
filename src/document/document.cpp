/*
 * Holds one open picture's state in a private part and hands most work to helpers: DocumentItems
 * for items, PictureOperations and CollageHookup for picture edits and the collage, and
 * PictureRendering for pixmaps. createProject needs the scene from createRenderEngine first. It
 * then replaces the root object and the file, and clears the undo history. Every tool change goes
 * through switchTool, which keeps the drawing type, the previous tool and the scene's tool in
 * step. isModified combines the main stack's clean state, the temporary file and, under the
 * collage tool, the collage state.
 */
#include "document/document.h"

#include <QFileInfo>
#include <QGraphicsView>

#include "canvas/renderengine.h"
#include "canvas/rendereventfilter.h"
#include "canvas/workplaceview.h"
#include "core/services.h"
#include "document/collagehookup.h"
#include "document/documentitems.h"
#include "document/filtercatalogue.h"
#include "document/graphicsobject.h"
#include "document/pictureoperations.h"
#include "document/picturerendering.h"
#include "document/picturestep.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/openglcontext.h"

namespace {

// Null when there is no Services instance; applyFilter then refuses the step.
OpenGLContext *documentEffectEngine()
{
    Services *services = Services::instance();
    return services ? services->openGLContext() : nullptr;
}

} // namespace

class Document::Private
{
public:
    // picture is given a pointer to collage, so collage must stay declared, and therefore built,
    // before picture.
    explicit Private(Document *q)
        : items(q)
        , collage(q)
        , picture(q, &collage)
    {}

    // Before the undo history: its steps may delete items that are still listed.
    DocumentItems items;
    CollageHookup collage;
    PictureOperations picture;
    DocumentFile file;
    // The catalogue's objects belong to the document and are deleted in its destructor.
    QList<GraphicsObject *> filters = FilterCatalogue::create();
    // The tool restorePreviousTool returns to; switchTool keeps it up to date.
    Enums::Tool previousTool = Enums::Tool::None;
    Enums::Tool tool = Enums::Tool::None;
    Enums::DrawingType drawingType = Enums::DrawingType::NonDrawing;
    StackingOrder *stackingOrder = nullptr;
    RenderEngine *renderEngine = nullptr;
    std::unique_ptr<RenderEventFilter> eventFilter;
    std::unique_ptr<UndoHistory> undoHistory;
    GraphicsObject *rootObject = nullptr;
};

Document::Document()
    : d(std::make_unique<Private>(this))
{
    d->undoHistory = std::make_unique<UndoHistory>(this);
}

// The render engine is a QObject child of the document and outlives this body, so the event filter
// is detached and freed while the engine still exists.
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
    // From here on only the working picture is used for the root image and the reported size.
    const QImage picture = workingPicture(image);

    // Name counters go back to 1, the item list empties and no object stays current.
    d->items.reset();
    // The old root is not deleted here; the pointer is only dropped. itemsCleared is emitted only
    // when an old project existed.
    if (d->rootObject) {
        emit itemsCleared();
        d->rootObject = nullptr;
    }

    // The old DocumentFile, and with it this document's share of any old temporary file, is
    // replaced here.
    d->file = {path, temporary ? std::make_shared<TemporaryPictureFile>(path) : nullptr};
    d->undoHistory->setFile(path);
    d->collage.file()->reset();

    // The root is named after the file's base name, which stops at the first dot. For example,
    // "holiday.edit.png" gives "holiday".
    d->rootObject = new GraphicsObject(GraphicsObject::Root, QFileInfo(path).baseName());
    d->rootObject->setValue(PropertyKey::SettingType,
                            QVariant::fromValue(Enums::SettingsType::NonSetting));
    d->rootObject->setValue(PropertyKey::SourcePath, path);
    d->rootObject->setValue(PropertyKey::Image, picture);
    d->rootObject->setValue(PropertyKey::Resolution, picture.size());

    // projectStarting comes after the root's values are set and before the scene shows the new
    // root. The history is cleared only after that.
    emit projectStarting();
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
    const QImage image = rootPicture(this);
    if (image.isNull())
        return;
    const QImage thumbnail = FilterCatalogue::thumbnail(image);
    // Every filter gets the same thumbnail of the current root picture.
    for (GraphicsObject *filter : qAsConst(d->filters))
        filter->setValue(PropertyKey::Image, thumbnail);
}

bool Document::applyFilter(GraphicsObject *filter)
{
    const QImage image = rootPicture(this);
    if (image.isNull())
        return false;
    // The scene's root item is always the picture item; without one nothing shows the picture.
    if (!d->renderEngine || !d->renderEngine->rootItem())
        return false;

    // The checks run from cheapest to costliest. The OpenGL pass runs only once a picture and a
    // root item exist.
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
    // Example: a picture opened into a temporary file counts as modified even when the main stack
    // is clean.
    const bool mainChanged = !d->undoHistory->mainStack()->isClean() || isTemporaryFile();
    // Outside the collage maker, the collage stack and the collage layer are not looked at.
    if (d->tool != Enums::Tool::CollageMaker)
        return mainChanged;
    // The collage editor's own changes add to, and never hide, the picture's.
    const bool collageChanged =
            (d->renderEngine && d->renderEngine->collageLayer() && d->collage.isShown()) ||
            !d->undoHistory->collageStack()->isClean();
    return collageChanged || mainChanged;
}

QString Document::filePath() const
{
    return d->file.path;
}

// Setting the same path keeps the current file, temporary part included; only a different path
// drops it.
void Document::setFilePath(const QString &path)
{
    // Another file is the user's; the hidden one stays only for what can still return to it.
    if (path != d->file.path)
        d->file = {path, nullptr};
    d->undoHistory->setFile(path);
    if (d->rootObject)
        d->rootObject->setValue(PropertyKey::SourcePath, path);
}

bool Document::isTemporaryFile() const
{
    return d->file.isTemporary();
}

// Turning temporary on makes a new hidden file for the current path. Turning it off keeps the file
// on disk and then drops this document's share.
void Document::setTemporaryFile(bool temporary)
{
    if (temporary == isTemporaryFile())
        return;
    if (temporary) {
        d->file.temporaryFile = std::make_shared<TemporaryPictureFile>(d->file.path);
        return;
    }
    // isTemporaryFile was true here, which requires a non-null temporaryFile, so the pointer can
    // be dereferenced.
    d->file.temporaryFile->keep();
    d->file.temporaryFile.reset();
}

void Document::deleteTemporaryFile()
{
    if (!d->file.temporaryFile)
        return;
    // The file is removed on disk before the share is dropped, so this happens even if other
    // DocumentFile copies still hold it.
    d->file.temporaryFile->remove();
    d->file.temporaryFile.reset();
}

DocumentFile Document::file() const
{
    return d->file;
}

// Equality compares only the path and the temporary flag. Two files that match on both count as
// equal even when they hold different TemporaryPictureFile objects, and then nothing is changed or
// emitted.
void Document::setFile(const DocumentFile &file)
{
    if (file == d->file)
        return;
    // setFilePath updates the history and the root's SourcePath. The assignment after it then
    // replaces whatever file setFilePath stored.
    setFilePath(file.path);
    d->file = file;
    emit filePathChanged(file.path);
}

DocumentFile Document::pictureFile() const
{
    return d->collage.file()->pictureFile();
}

void Document::setPictureFile(const DocumentFile &file)
{
    d->collage.file()->setPictureFile(file);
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

// Does nothing when the previous tool is already the current one, for example right after the
// first tool is chosen.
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
    // Example: None to Text stores Text as previous; then Text to Draw stores Text.
    // restorePreviousTool from Draw then returns to Text and leaves Draw as the previous tool.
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
    // A new drawing type starts with nothing selected and no current item in the scene.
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
    return d->items.currentObject();
}

UndoHistory *Document::undoHistory() const
{
    return d->undoHistory.get();
}

RenderEngine *Document::renderEngine() const
{
    return d->renderEngine;
}

void Document::setObjectSettingsProvider(PanelValues *provider)
{
    d->items.setPanelValues(provider);
}

StackingOrder *Document::stackingOrder() const
{
    return d->stackingOrder;
}

void Document::setStackingOrder(StackingOrder *order)
{
    d->stackingOrder = order;
}

void Document::setImage(const QImage &image, bool fitToView)
{
    d->picture.setImage(image, fitToView);
}

void Document::resizeImage(const QSize &size, const QRect &sourceRect, bool fitToView)
{
    d->picture.resizeImage(size, sourceRect, fitToView);
}

void Document::rotateImage(double degrees)
{
    d->picture.rotateImage(degrees);
}

void Document::flipImage(bool horizontal, bool vertical)
{
    d->picture.flipImage(horizontal, vertical);
}

void Document::setItemImage(GraphicsItem *item, const QImage &image)
{
    d->picture.setItemImage(item, image);
}

void Document::showRootImage()
{
    d->picture.showRootImage();
}

void Document::setCollageLayer(GraphicsCollageLayer *layer)
{
    d->collage.setLayer(layer);
}

// The tool and whether the collage is shown decide what the rendering includes.
QPixmap Document::renderToPixmap(const QRectF &rect) const
{
    return PictureRendering::render(d->renderEngine, d->tool, d->collage.isShown(), rect);
}

QPixmap Document::grabRootPixmap() const
{
    return PictureRendering::grabRoot(d->renderEngine);
}

bool Document::canFlatten() const
{
    return PictureRendering::canFlatten(d->renderEngine, d->stackingOrder);
}

// Only one scene per document; a second call only warns.
void Document::createRenderEngine(QGraphicsView *view)
{
    if (d->renderEngine) {
        qWarning() << "The document already has a scene";
        return;
    }
    d->renderEngine = new RenderEngine(this);
    d->eventFilter = std::make_unique<RenderEventFilter>(d->renderEngine, this);
    // A WorkplaceView gets the engine through its own setter, while any other view gets it as a
    // plain scene. With a null view the engine is attached to nothing.
    if (auto *workplace = qobject_cast<WorkplaceView *>(view))
        workplace->setRenderEngine(d->renderEngine);
    else if (view)
        view->setScene(d->renderEngine);
}

void Document::insertItem(GraphicsItem *item)
{
    d->items.insertItem(item);
}

void Document::removeItem(GraphicsItem *item)
{
    d->items.removeItem(item);
}

GraphicsItem *Document::addImage(const QImage &image, Enums::ImageSource source,
                                 const QString &sourcePath)
{
    return d->items.addImage(image, source, sourcePath);
}

void Document::addImageFile(const QString &path)
{
    d->items.addImageFile(path);
}

GraphicsItem *Document::addSticker(const QString &svgPath)
{
    return d->items.addSticker(svgPath);
}

GraphicsTextItem *Document::addText(const QPointF &scenePos)
{
    return d->items.addText(scenePos);
}

GraphicsItem *Document::addDrawing()
{
    return d->items.addDrawing();
}

void Document::applyPanelSettings(GraphicsObject *object)
{
    d->items.applyPanelSettings(object);
}

void Document::applySettingValue(QLatin1String key, const QVariant &value)
{
    d->items.applySettingValue(key, value);
}

void Document::onItemDeleteRequested(GraphicsItem *item)
{
    d->items.deleteOnRequest(item);
}

// Forwarded only as a stacking step when the item belongs to this picture.
void Document::onRowMoved(GraphicsItem *item, int from, int to)
{
    d->items.recordStackingChange(item, from, to);
}
