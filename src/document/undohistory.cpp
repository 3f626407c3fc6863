#include "document/undohistory.h"

#include <QTimer>
#include <utility>

#include "canvas/controlcrop.h"
#include "canvas/controlresize.h"
#include "canvas/renderengine.h"
#include "canvas/resizepreview.h"
#include "canvas/rotatepreview.h"
#include "core/uidialogs.h"
#include "document/addchangeimagelayercommand.h"
#include "document/addfilter.h"
#include "document/autoenhanceimagecommand.h"
#include "document/changearrowcommand.h"
#include "document/changeblurcommand.h"
#include "document/changeitemcommand.h"
#include "document/collagecolorcommand.h"
#include "document/collageitemcommand.h"
#include "document/collageitemmovecommand.h"
#include "document/collagesizecommand.h"
#include "document/commandhandler.h"
#include "document/cropcommand.h"
#include "document/document.h"
#include "document/finishblurcommand.h"
#include "document/finishenhanceimagecommand.h"
#include "document/flattencommand.h"
#include "document/flipcommand.h"
#include "document/graphicsitemcommand.h"
#include "document/graphicsobject.h"
#include "document/imageenhancementcommand.h"
#include "document/nudgeitemcommand.h"
#include "document/propertiescommand.h"
#include "document/resizecommand.h"
#include "document/rotatecommand.h"
#include "document/setrootimagecommand.h"
#include "document/stackordercommand.h"
#include "document/startblurcommand.h"
#include "document/textchangedcommand.h"
#include "document/undocommandid.h"
#include "graphics/graphicsarrowitem.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicspenlayer.h"
#include "graphics/graphicstextitem.h"

namespace {

// Whether the top step belongs to a blur sequence that no finish has closed yet: a stroke step,
// or a start step with or without its first stroke attached.
bool undoHistoryBlurOpen(const CommandHandler *top)
{
    if (!top)
        return false;
    const CommandHandler *lastStroke = nullptr;
    if (top->id() == UndoCommandId::ChangeBlur)
        lastStroke = top;
    else if (top->id() == UndoCommandId::StartBlur)
        lastStroke = top->follower();
    else
        return false;
    return !lastStroke || !lastStroke->follower() ||
           lastStroke->follower()->id() != UndoCommandId::FinishBlur;
}

} // namespace

UndoHistory::UndoHistory(Document *document)
    : m_document(document)
    , m_savePoints(&m_mainStack)
{
    m_group.addStack(&m_mainStack);
    m_group.addStack(&m_collageStack);
    m_group.setActiveStack(&m_mainStack);
    // Each step may leave pictures behind that only the history holds now.
    QObject::connect(&m_mainStack, &QUndoStack::indexChanged, &m_pictures, &PictureStore::trim);
    QObject::connect(&m_pictures, &PictureStore::pictureLost, &m_mainStack,
                     [this](bool forRedo) { dropStepsAboveLostPicture(forRedo); });
}

// The steps go while the document and its scene still exist: an add step deletes the item it
// added, and that item may still stand in the scene.
UndoHistory::~UndoHistory()
{
    clear();
}

void UndoHistory::push(QUndoCommand *command, bool skipFirstRedo)
{
    if (topStep()) {
        const int id = command->id();
        if (id != UndoCommandId::ChangeBlur)
            finishBlur();
        if (id != UndoCommandId::ImageEnhancement && id != UndoCommandId::AutoEnhance)
            finishEnhancement();
    }
    // The steps above the index go with the push.
    m_savePoints.forgetFrom(m_mainStack.index() + 1);
    m_mainStack.push(new CommandHandler(command, skipFirstRedo));
}

void UndoHistory::clear()
{
    m_mainStack.clear();
    m_collageStack.clear();
    m_savePoints.restart();
}

bool UndoHistory::isClean() const
{
    const QUndoStack *stack = m_group.activeStack();
    return stack && stack->isClean();
}

void UndoHistory::setClean()
{
    if (QUndoStack *stack = m_group.activeStack())
        stack->setClean();
}

void UndoHistory::setSaved()
{
    m_mainStack.setClean();
    if (m_group.activeStack() == &m_collageStack)
        m_collageStack.setClean();
}

void UndoHistory::setFile(const QString &path)
{
    m_savePoints.setFile(path);
}

QUndoGroup *UndoHistory::undoGroup()
{
    return &m_group;
}

QUndoStack *UndoHistory::mainStack()
{
    return &m_mainStack;
}

QUndoStack *UndoHistory::collageStack()
{
    return &m_collageStack;
}

PictureStore *UndoHistory::pictures()
{
    return &m_pictures;
}

// The step that lost its picture drops itself and keeps the picture as it is. Steps recorded on
// top of a step that cannot be redone have lost their base: they are never run again, and the
// stack deletes each as it comes to it.
void UndoHistory::dropStepsAboveLostPicture(bool forRedo)
{
    const int current = m_mainStack.index();
    // No file holds what the dropped steps led to. A step that could not be undone also leaves
    // the picture it was undone from, which the stack then counts as the one under the step.
    m_savePoints.forgetFrom(forRedo ? current + 1 : current - 1);
    if (forRedo) {
        for (int index = current; index < m_mainStack.count(); ++index)
            const_cast<QUndoCommand *>(m_mainStack.command(index))->setObsolete(true);
    }
    // The message waits for the step to end.
    if (std::exchange(m_lossReportPending, true))
        return;
    QTimer::singleShot(0, &m_mainStack, [this] {
        m_lossReportPending = false;
        if (UiDialogs *ui = UiDialogs::instance())
            ui->showUndoStepDroppedError();
    });
}

void UndoHistory::finishBlur()
{
    const QUndoCommand *top = topStep();
    if (!top)
        return;
    if (top->id() == UndoCommandId::ChangeBlur) {
        closeBlurSequence(topHandler());
    } else if (top->id() == UndoCommandId::StartBlur) {
        if (CommandHandler *handler = topHandler())
            closeBlurSequence(handler->follower());
    }
}

void UndoHistory::finishEnhancement()
{
    CommandHandler *handler = topHandler();
    if (!handler || handler->id() != UndoCommandId::ImageEnhancement)
        return;
    if (handler->follower() && handler->follower()->id() == UndoCommandId::FinishEnhance)
        return;
    attachFollower(handler, createFinishEnhancementCommand());
}

void UndoHistory::closeBlurSequence(CommandHandler *handler)
{
    if (!handler || handler->id() != UndoCommandId::ChangeBlur)
        return;
    if (handler->follower() && handler->follower()->id() == UndoCommandId::FinishBlur)
        return;
    attachFollower(handler, createFinishBlurCommand());
}

// A closing step runs at once: the sequence is written into the picture before the next step.
void UndoHistory::attachFollower(CommandHandler *handler, QUndoCommand *command)
{
    if (!command)
        return;
    auto *follower = new CommandHandler(command, false);
    handler->setFollower(follower);
    follower->redo();
    m_pictures.trim();
}

const QUndoCommand *UndoHistory::topStep() const
{
    const int index = m_mainStack.index();
    return index > 0 ? m_mainStack.command(index - 1) : nullptr;
}

CommandHandler *UndoHistory::topHandler() const
{
    // The stack hands its steps out read-only, but closing a sequence attaches to the last one.
    return dynamic_cast<CommandHandler *>(const_cast<QUndoCommand *>(topStep()));
}

void UndoHistory::pushAddItem(GraphicsItem *item)
{
    if (item)
        push(new GraphicsItemCommand(m_document, item, GraphicsItemCommand::Add), false);
}

void UndoHistory::pushDeleteItem(GraphicsItem *item)
{
    if (item)
        push(new GraphicsItemCommand(m_document, item, GraphicsItemCommand::Del), false);
}

void UndoHistory::pushChangeItem(GraphicsItem *item, double angleBefore, const QRectF &rectBefore)
{
    if (item)
        push(new ChangeItemCommand(item, angleBefore, rectBefore), true);
}

void UndoHistory::pushNudgeItem(GraphicsItem *item, const QRectF &rectBefore)
{
    if (item)
        push(new NudgeItemCommand(item, rectBefore), true);
}

void UndoHistory::pushStackOrder(GraphicsItem *item, int rowBefore, int rowAfter)
{
    if (item && rowBefore != rowAfter)
        push(new StackOrderCommand(m_document, item, rowBefore, rowAfter), true);
}

void UndoHistory::pushChangeArrow(GraphicsItem *item, const QVector<QPointF> &pointsBefore)
{
    if (!item || drawingTypeOf(item) != Enums::DrawingType::ArrowDrawing)
        return;
    if (auto *arrow = qobject_cast<GraphicsArrowItem *>(item))
        push(new ChangeArrowCommand(arrow, pointsBefore), true);
}

void UndoHistory::pushPropertyChange(GraphicsObject *object, QLatin1String key,
                                     const QVariant &value)
{
    if (object)
        push(new PropertiesCommand(object, key, value), false);
}

void UndoHistory::pushTextChange(GraphicsTextItem *item, TextEdit::TypeChanged changeType)
{
    if (!item)
        return;
    auto *command = new TextChangedCommand(item, changeType);

    // While the step that added this text item is on top, typing into it joins that step;
    // typing into another text is a step of its own, undone on its own.
    CommandHandler *top = topHandler();
    const auto *addStep = top && top->id() == UndoCommandId::AddItem
                                  ? dynamic_cast<const GraphicsItemCommand *>(top->command())
                                  : nullptr;
    if (addStep && addStep->item() == item &&
        drawingTypeOf(addStep->item()) == Enums::DrawingType::TextDrawing) {
        if (!top->follower()) {
            top->setFollower(new CommandHandler(command, false));
        } else {
            const CommandHandler offered(new TextChangedCommand(item, changeType), false);
            if (top->follower()->mergeWith(&offered))
                delete command;
            else
                push(command, true);
        }
    } else {
        push(command, true);
    }
    item->setNewStepPending(false);
}

void UndoHistory::attachTextItemRemoval(GraphicsTextItem *item)
{
    CommandHandler *top = topHandler();
    if (!item || !top || top->id() != UndoCommandId::TextDeletion || m_mainStack.canRedo())
        return;
    attachFollower(top, new GraphicsItemCommand(m_document, item, GraphicsItemCommand::Del));
}

QUndoCommand *UndoHistory::createFinishBlurCommand()
{
    return new FinishBlurCommand(m_document);
}

QUndoCommand *UndoHistory::createFinishEnhancementCommand()
{
    return new FinishEnhanceImageCommand(m_document);
}

void UndoHistory::pushAddFilter(GraphicsObject *filter)
{
    if (filter && filter->objectType() == GraphicsObject::Filter)
        push(new AddFilter(m_document, filter), false);
}

void UndoHistory::pushImageEnhancement(Enums::ImageEnhancement kind, float value)
{
    push(new ImageEnhancementCommand(m_document, int(kind), value), false);
}

void UndoHistory::pushAutoEnhance(QWidget *button)
{
    push(new AutoEnhanceImageCommand(m_document, button), false);
}

void UndoHistory::pushStartBlur()
{
    // A press inside an open sequence continues it. A closed one has cleared the layer, so a
    // press after it, back in the tool, opens a sequence of its own.
    if (undoHistoryBlurOpen(topHandler()))
        return;
    push(new StartBlurCommand(m_document), false);
}

void UndoHistory::pushChangeBlur()
{
    CommandHandler *top = topHandler();
    if (!top)
        return;
    // The stroke is already drawn: attached or pushed, it is not run now.
    if (top->id() == UndoCommandId::StartBlur && !top->follower())
        top->setFollower(new CommandHandler(new ChangeBlurCommand(m_document), false));
    else
        push(new ChangeBlurCommand(m_document), true);
}

void UndoHistory::pushPenStroke()
{
    RenderEngine *scene = m_document->renderEngine();
    GraphicsPenLayer *pen = scene ? scene->penLayer() : nullptr;
    if (pen && !pen->strokes().isEmpty())
        push(new AddChangeImageLayerCommand(pen), true);
}

void UndoHistory::pushCrop()
{
    RenderEngine *scene = m_document->renderEngine();
    auto *crop = scene ? qobject_cast<ControlCrop *>(scene->control(RenderEngine::ControlCropId))
                       : nullptr;
    if (!crop || !crop->item())
        return;
    // A frame thinner than a pixel rounds to nothing.
    const QRect rect = crop->cropRect().toRect();
    if (rect.isEmpty()) {
        qWarning() << "Crop not recorded, the rectangle is empty:" << crop->cropRect();
        return;
    }
    push(new CropCommand(m_document, crop->item(), rect), false);
    crop->resetRect();
}

void UndoHistory::pushCropImageItem(GraphicsItem *item, ControlResize *frame, const QRectF &rect)
{
    if (!item || !frame)
        return;
    if (rect.toRect().isEmpty()) {
        qWarning() << "Crop of" << item->name() << "not recorded, the rectangle is empty:" << rect;
        return;
    }
    // A refused crop must not leave the item's new geometry behind as a step of its own.
    if (!CropCommand::canCrop(item, rect.toRect()))
        return;
    m_mainStack.beginMacro(QStringLiteral("Crop Image object"));
    push(new CropCommand(m_document, item, rect.toRect()), false);
    const QRectF rectBefore = item->rect();
    const QSizeF size = item->transform().inverted().mapRect(frame->frameRect()).size();
    item->setRect(QRectF(frame->pos(), size));
    push(new ChangeItemCommand(item, item->rotation(), rectBefore), true);
    m_mainStack.endMacro();
}

void UndoHistory::pushResize(const QSize &size, const QRect &crop)
{
    RenderEngine *scene = m_document->renderEngine();
    auto *preview =
            scene ? qobject_cast<ResizePreview *>(scene->control(RenderEngine::ResizePreviewId))
                  : nullptr;
    if (!preview || !preview->item())
        return;
    push(new ResizeCommand(m_document, preview->item(), size, crop), false);
}

void UndoHistory::pushRotate(int direction)
{
    if (direction != 0 && direction != 1)
        return;
    push(new RotateCommand(m_document, direction == 0 ? -90.0 : 90.0), false);
}

void UndoHistory::pushFlip(bool horizontal, bool vertical)
{
    push(new FlipCommand(m_document, horizontal, vertical), false);
}

void UndoHistory::pushStraighten()
{
    RenderEngine *scene = m_document->renderEngine();
    auto *preview =
            scene ? qobject_cast<RotatePreview *>(scene->control(RenderEngine::RotatePreviewId))
                  : nullptr;
    if (preview)
        push(new SetRootImageCommand(m_document, preview->applyToImage(),
                                     QStringLiteral("Straighten")),
             false);
}

void UndoHistory::pushRemoveArea(const QImage &image)
{
    push(new SetRootImageCommand(m_document, image, QStringLiteral("Remove Area")), false);
}

void UndoHistory::pushFlatten()
{
    QVector<QUndoCommand *> steps;
    for (int index = m_mainStack.index() - 1; index >= 0; --index) {
        QUndoCommand *step = const_cast<QUndoCommand *>(m_mainStack.command(index));
        if (step->id() == UndoCommandId::Flatten)
            break;
        steps.append(step);
    }
    push(new FlattenCommand(m_document, steps), false);
}

GraphicsCollageLayer *UndoHistory::collageLayer() const
{
    const RenderEngine *engine = m_document ? m_document->renderEngine() : nullptr;
    return engine ? engine->collageLayer() : nullptr;
}

// The collage steps go straight onto their own stack: they close no blur or enhancement
// sequence of the picture and are not wrapped.
void UndoHistory::pushCollageAddImage(int cell, const QString &path)
{
    if (GraphicsCollageLayer *layer = collageLayer())
        m_collageStack.push(new CollageItemCommand(layer, cell, path, CollageItemCommand::Add));
}

void UndoHistory::pushCollageDeleteImage(int cell, const QString &path)
{
    if (GraphicsCollageLayer *layer = collageLayer())
        m_collageStack.push(new CollageItemCommand(layer, cell, path, CollageItemCommand::Del));
}

void UndoHistory::pushCollageMoveImage(int from, int to)
{
    if (GraphicsCollageLayer *layer = collageLayer())
        m_collageStack.push(new CollageItemMoveCommand(layer, from, to));
}

void UndoHistory::pushCollageColor(UndoableEditor *selector)
{
    m_collageStack.push(new CollageColorCommand(m_document, selector));
}

void UndoHistory::pushCollageSize(UndoableEditor *selector)
{
    m_collageStack.push(new CollageSizeCommand(m_document, selector));
}
