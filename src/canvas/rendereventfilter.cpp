/*
 * Filters every event of the editor scene. Key presses go to the canvas keys, and every other
 * event is routed by the scene's current tool to the text, draw or area filters, to the pen or
 * blur layer, or to a press in select mode. Ctrl+C only remembers the current item, and Ctrl+V
 * clones that item or, when none is remembered, pastes from the clipboard. A clipboard change
 * always drops the cached clipboard pictures, and it also drops the remembered item when the new
 * content has any format. Returning true from a handler consumes the event, so the scene never
 * sees it.
 */
#include "canvas/rendereventfilter.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>

#include "canvas/abstractcontrol.h"
#include "canvas/draweventfilter.h"
#include "canvas/renderengine.h"
#include "canvas/selectareaeventfilter.h"
#include "canvas/texteventfilter.h"
#include "canvas/textpress.h"
#include "core/mimeformats.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/stackingorder.h"
#include "document/undohistory.h"
#include "graphics/graphicsblurlayer.h"
#include "graphics/graphicscollagelayer.h"
#include "graphics/graphicspenlayer.h"
#include "graphics/graphicstextitem.h"

namespace {

// Scene units an arrow key moves the current item; Ctrl makes the step 1, and Shift multiplies
// either step by ten.
constexpr qreal routingNudgeStep = 10;

// Our cut-out payload is a data-stream picture: a non-zero flag, then the encoded picture.
PastedPicture routingReadCutOut(const QMimeData *data)
{
    const QByteArray payload = data->data(mimeFormatName(MimeCutOutImage));
    QDataStream stream(payload);
    stream.setVersion(mimePayloadStreamVersion);
    qint32 hasPicture = 0;
    stream >> hasPicture;
    if (stream.status() != QDataStream::Ok || hasPicture == 0)
        return PastedPicture();
    return PastedPicture(payload.mid(int(sizeof(hasPicture))));
}

} // namespace

RenderEventFilter::RenderEventFilter(RenderEngine *scene, Document *document)
    : m_textFilter(std::make_unique<TextEventFilter>(scene, document))
    , m_drawFilter(std::make_unique<DrawEventFilter>(scene, document))
    , m_areaFilter(std::make_unique<SelectAreaEventFilter>(scene, document))
    , m_scene(scene)
    , m_document(document)
{
    // Installed on the scene itself, so this filter sees the scene's events before the scene
    // dispatches them to items.
    scene->installEventFilter(this);
    // Any clipboard change resets the paste state kept here.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &RenderEventFilter::onClipboardChanged);
}

RenderEventFilter::~RenderEventFilter() = default;

bool RenderEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Queued slot calls, and events meant for any other object, pass through untouched.
    if (event->type() == QEvent::MetaCall || watched != m_scene)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        return handleKeyPress(static_cast<QKeyEvent *>(event));
    // A double-click is announced but not consumed, so it still goes on to the tool routing below.
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick)
        emit m_scene->doubleClicked();
    return routeByTool(event);
}

bool RenderEventFilter::routeByTool(QEvent *event)
{
    // Without a picture there is nothing to draw on or select.
    if (!m_scene->rootItem())
        return false;
    // A false result lets the scene handle the event as usual; Crop and any other tool not listed
    // is left entirely to the scene.
    switch (m_scene->tool()) {
    case Enums::Tool::Select:
        // In select mode only a mouse press is examined; moves and releases stay with the scene so
        // it can drag the selected item.
        return event->type() == QEvent::GraphicsSceneMousePress &&
               selectPress(static_cast<QGraphicsSceneMouseEvent *>(event));
    case Enums::Tool::SelectionArea:
        return m_areaFilter->filter(event);
    case Enums::Tool::Draw:
        return m_drawFilter->filter(event);
    case Enums::Tool::Text:
        return m_textFilter->filter(event);
    case Enums::Tool::Pen: {
        // The layers take the scene's events as their own.
        QObject *layer = m_scene->penLayer();
        return layer && layer->event(event);
    }
    case Enums::Tool::Blur: {
        QObject *layer = m_scene->blurLayer();
        return layer && layer->event(event);
    }
    default:
        return false;
    }
}

// A press on a text selects that text, and a press on any other top item leaves the selection to
// the scene; both return false. A press on empty canvas ends editing of the current text if there
// is one, or else deselects everything, and is consumed.
bool RenderEventFilter::selectPress(const QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const TextPress textPress(m_scene, event->scenePos());
    if (textPress.pressedText()) {
        textPress.selectPressedText();
        return false;
    }
    // The scene selects and moves the pressed item as usual.
    if (textPress.topItem())
        return false;
    if (textPress.currentText())
        textPress.leaveCurrentText();
    else
        m_scene->deselectAll();
    return true;
}

bool RenderEventFilter::handleKeyPress(QKeyEvent *event)
{
    const int key = event->key();
    // Escape is always consumed. It first ends text editing. Only when no text was being edited
    // does it clear the selection and hide the area selection, and it hides the crop control too
    // unless the crop tool is active.
    if (key == Qt::Key_Escape) {
        if (!endTextEditing()) {
            m_scene->deselectAll();
            hideControl(RenderEngine::ControlAreaSelectionId);
            if (m_scene->tool() != Enums::Tool::Crop)
                hideControl(RenderEngine::ControlCropId);
        }
        return true;
    }
    // While a text is in edit mode every key belongs to the text, so none of the canvas keys below
    // are handled.
    const auto *text = qobject_cast<GraphicsTextItem *>(m_scene->currentItem());
    if (text && text->isEditing())
        return false;

    if (event->modifiers() & Qt::ControlModifier) {
        // Copying the item that is already copied returns false, which leaves the key to the
        // scene.
        if (key == Qt::Key_C)
            return copyCurrentItem();
        // Ctrl+V is consumed even when nothing gets pasted. A remembered item that has since been
        // deleted reads as null through its QPointer, so the clipboard is used instead.
        if (key == Qt::Key_V) {
            if (m_copiedItem)
                pasteCopiedItem();
            else
                pasteFromClipboard();
            return true;
        }
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return nudgeCurrentItem(key, event->modifiers());
    case Qt::Key_Delete:
        return deleteCurrentItem();
    case Qt::Key_PageUp:
        return stepCurrentItem(true);
    case Qt::Key_PageDown:
        return stepCurrentItem(false);
    default:
        return false;
    }
}

bool RenderEventFilter::endTextEditing()
{
    auto *text = qobject_cast<GraphicsTextItem *>(m_scene->currentItem());
    if (!text || !text->isEditing())
        return false;
    text->setEditing(false);
    return true;
}

void RenderEventFilter::hideControl(int id)
{
    if (AbstractControl *control = m_scene->control(id))
        control->hide();
}

// Only remembers the item; no data goes to the system clipboard. With no current item, any
// remembered item is forgotten.
bool RenderEventFilter::copyCurrentItem()
{
    GraphicsItem *current = m_scene->currentItem();
    if (m_copiedItem == current)
        return false;
    m_copiedItem = current;
    return true;
}

void RenderEventFilter::pasteCopiedItem()
{
    if (!m_document)
        return;
    m_scene->deselectAll();
    GraphicsItem *clone = m_copiedItem->clone();
    // Each paste lands a step further right and up, so repeated pastes stay visible.
    const QRectF sceneRect = m_scene->sceneRect();
    // For a 2000 x 1000 scene rect, the clone moves 20 to the right and 10 up from the item it was
    // cloned from.
    clone->moveTo(clone->pos() + QPointF(sceneRect.width() / 100, -sceneRect.height() / 100),
                  false);
    // The copy is added through the undo history, so the paste can be undone.
    m_document->undoHistory()->pushAddItem(clone);
    // The clone becomes the remembered item, so the next paste offsets from it and a row of pastes
    // walks across the canvas.
    m_copiedItem = clone;
}

bool RenderEventFilter::nudgeCurrentItem(int key, Qt::KeyboardModifiers modifiers)
{
    GraphicsItem *item = m_scene->currentItem();
    if (!item)
        return false;
    // Worked steps: plain 10, Ctrl 1, Shift 100, Ctrl+Shift 10.
    qreal step = modifiers & Qt::ControlModifier ? 1 : routingNudgeStep;
    if (modifiers & Qt::ShiftModifier)
        step *= 10;
    QPointF offset;
    switch (key) {
    case Qt::Key_Left:
        offset.rx() = -step;
        break;
    case Qt::Key_Right:
        offset.rx() = step;
        break;
    case Qt::Key_Up:
        offset.ry() = -step;
        break;
    // Only Key_Down reaches this branch, since the caller passes just the four arrow keys.
    default:
        offset.ry() = step;
        break;
    }
    // The rect before the move is kept for the undo step pushed below.
    const QRectF before = item->rect();
    item->moveTo(item->pos() + offset, false);
    // An item still being made has no step yet: it takes the nudge as it takes its settings.
    if (m_document && item->object() && !item->object()->isNewObject())
        m_document->undoHistory()->pushNudgeItem(item, before);
    return true;
}

bool RenderEventFilter::deleteCurrentItem()
{
    if (!m_document)
        return false;
    // A current item is deleted through the undo history; Delete falls to the collage maker only
    // when there is no current item.
    if (GraphicsItem *item = m_scene->currentItem()) {
        m_document->undoHistory()->pushDeleteItem(item);
        return true;
    }
    GraphicsCollageLayer *collage = m_scene->collageLayer();
    // The document's tool is checked here, not the scene's. Only in the collage maker does Delete
    // remove the image under the pointer.
    if (!collage || m_document->tool() != Enums::Tool::CollageMaker)
        return false;
    collage->deleteHoveredImage();
    return true;
}

bool RenderEventFilter::stepCurrentItem(bool forward)
{
    // The key is consumed whether or not a stacking order exists or anything moved.
    StackingOrder *order = m_document ? m_document->stackingOrder() : nullptr;
    if (order) {
        if (forward)
            order->moveForward(m_scene->currentItem());
        else
            order->moveBackward(m_scene->currentItem());
    }
    return true;
}

void RenderEventFilter::onClipboardChanged()
{
    // The cached pictures belong to the previous content, so they are dropped on every change.
    m_clipboardPictures.reset();
    // Ctrl+V pastes what was copied last: whatever is copied after the item, an area's cut-out or
    // another program's content, takes its place. A clipboard its owner left empty by quitting
    // holds no new copy, so the item stays.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data && !data->formats().isEmpty())
        m_copiedItem = nullptr;
}

RenderEventFilter::ClipboardPictures RenderEventFilter::clipboardPictures(const QMimeData *data)
{
    // The first paste after a change reads the data and caches it; later pastes of the same
    // content reuse the cache.
    if (!m_clipboardPictures) {
        ClipboardPictures pictures;
        // A cut-out is read only when its format is present, while the plain image is always
        // tried.
        if (hasMimeFormat(data, MimeCutOutImage))
            pictures.cutOut = routingReadCutOut(data);
        pictures.image = PastedPicture(data);
        m_clipboardPictures = pictures;
    }
    return *m_clipboardPictures;
}

void RenderEventFilter::pasteFromClipboard()
{
    // Without an open picture there is nothing to paste into.
    if (!m_document || !m_scene->rootItem())
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    // Everything is read before pasting: pending events may replace the clipboard's content.
    const ClipboardPictures pictures = clipboardPictures(data);
    const QString text = data->text();
    // Each paste is told of, as each adding of a file is; the boxes run their own loops.
    const QPointer<RenderEventFilter> alive(this);
    pictures.cutOut.report();
    pictures.image.report();
    // If a report's loop destroyed this filter, stop before touching any member.
    if (!alive)
        return;
    // Paste order is the cut-out, then the clipboard image, then a file named in the text. A
    // content with both pictures pastes both, and a destroyed filter ends the chain.
    const QImage cutOut = pictures.cutOut.image();
    if (!cutOut.isNull() && !pasteImage(cutOut, Enums::ImageSource::CutOut))
        return;
    const QImage image = pictures.image.image();
    if (!image.isNull() && !pasteImage(image, Enums::ImageSource::Clipboard))
        return;
    // Null text means the clipboard held none. Text that names no local file is dropped inside
    // pasteFileNamedIn.
    if (!text.isNull())
        pasteFileNamedIn(text);
}

bool RenderEventFilter::pasteImage(const QImage &image, Enums::ImageSource source)
{
    // The QPointer tells whether the new item survives the event processing below.
    const QPointer<GraphicsItem> item = m_document->addImage(image, source, QString());
    // A paste always leaves the editor in the select tool.
    m_document->setTool(Enums::Tool::Select);
    const QPointer<RenderEventFilter> alive(this);
    // Pending non-input events run before the item is selected; user input is held back, so no
    // click or key acts in the middle of a paste. This filter or the item may be deleted
    // meanwhile, hence both checks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!alive)
        return false;
    if (item)
        item->setSelected(true);
    return true;
}

void RenderEventFilter::pasteFileNamedIn(const QString &text)
{
    // An empty path means the text names no local file, so nothing is pasted.
    const QString path = localFileFromText(text);
    if (path.isEmpty())
        return;
    // Only a suffix the reader names exactly: it decides sticker or picture.
    const QByteArray suffix = QFileInfo(path).suffix().toUtf8();
    if (!QImageReader::supportedImageFormats().contains(suffix))
        return;
    // An svg file becomes a sticker; any other supported suffix is added as a picture file.
    if (suffix == "svg")
        m_document->addSticker(path);
    else
        m_document->addImageFile(path);
}
