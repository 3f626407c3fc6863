/*
 * Shows an editable text box on the canvas by embedding a TextEdit widget in a proxy item, with a
 * shadow effect on the proxy. Object properties arrive in onValueChanged and become character,
 * block, palette and outline formats applied to the whole text; the merged character format is
 * kept in m_format so replaced text keeps it. Until editing starts, routePointerEvent filters the
 * proxy's events: mouse events move and select the item itself, a double click starts editing, and
 * other user input is swallowed. The box either grows with its text or wraps at a width set from
 * outside. Editor changes become undo steps once the item is no longer New.
 */
#include "graphics/graphicstextitem.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/services.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/shadowobject.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

namespace {

constexpr int textItemMoveCursor = 0;
constexpr int textItemHoverFrameRole = Style::CL_Accent_Green;
// Weights on QFont's 0..99 scale; TextFontWeight is a flag that picks bold or normal.
constexpr int textItemBoldWeight = 75;
constexpr int textItemNormalWeight = 50;
// A new item is as wide as this text, so there is room to see the caret move.
const QString textItemPlaceholder = QStringLiteral("Hallo word");

RenderEngine *textItemRenderEngine()
{
    return WorkplaceView::instance()->renderEngine();
}

UndoHistory *textItemUndoHistory()
{
    const Services *services = Services::instance();
    Document *document = services ? services->document() : nullptr;
    return document ? document->undoHistory() : nullptr;
}

// An absent or invalid colour falls back to black.
QColor textItemColorOrBlack(const QVariant &value)
{
    const QColor color = value.value<QColor>();
    return color.isValid() ? color : QColor(Qt::black);
}

// Multiplies the alpha rather than replacing it: a half-transparent colour at opacity 0.5 ends
// with alpha 0.25.
QColor textItemFaded(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// What the user does to the item; anything else addressed to the proxy stays the proxy's.
bool textItemIsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::GraphicsSceneHoverEnter:
    case QEvent::GraphicsSceneHoverMove:
    case QEvent::GraphicsSceneHoverLeave:
    case QEvent::GraphicsSceneWheel:
    case QEvent::GraphicsSceneContextMenu:
    case QEvent::GraphicsSceneDragEnter:
    case QEvent::GraphicsSceneDragMove:
    case QEvent::GraphicsSceneDragLeave:
    case QEvent::GraphicsSceneDrop:
    case QEvent::GraphicsSceneHelp:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

} // namespace

GraphicsTextItem::GraphicsTextItem(GraphicsObject *object, QObject *parent)
    : GraphicsItem(object, parent)
    , m_editor(new TextEdit)
{
    setProperty(PropertyKey::DrawingType, QVariant::fromValue(Enums::DrawingType::TextDrawing));
    // The editor is as large as the item; clipping would only cut the drop shadow of the text.
    setFlag(ItemClipsChildrenToShape, false);

    // The proxy is a child of this item and its events pass through eventFilter, so the idle
    // editor gets no pointer input.
    m_proxy = new QGraphicsProxyWidget(this);
    m_proxy->installEventFilter(this);
    m_proxy->setWidget(m_editor);
    // On the proxy, so the shadow follows the glyphs.
    m_shadow = new ShadowObject(m_proxy);

    // Applies every stored property once, so the editor starts with the object's font, colours,
    // outline and shadow.
    reactToAllProperties();

    m_cursor = Style::cursor(textItemMoveCursor);
    setCursor(m_cursor);
    // Movable and selectable are read for text items now and again at every tool change, which
    // also shows or hides the move cursor.
    updateModifications();
    if (RenderEngine *engine = textItemRenderEngine()) {
        connect(engine, &RenderEngine::selectedTool, this, [this] {
            updateModifications();
            if (m_movable)
                setCursor(m_cursor);
            else
                unsetCursor();
        });
    }
}

GraphicsTextItem::~GraphicsTextItem()
{
    // Disconnects and removes the filter first, so deleting the editor cannot call back into this
    // item through its signals or the event filter.
    disconnect(this, nullptr, this, nullptr);
    disconnect(m_editor, nullptr, this, nullptr);
    m_proxy->removeEventFilter(this);
    // The proxy deletes itself with its widget, and the shadow with it.
    delete m_editor;
}

void GraphicsTextItem::startEditing()
{
    activateEditing();
    setUpEditor();
}

bool GraphicsTextItem::isEditing() const
{
    return m_editing;
}

void GraphicsTextItem::setEditing(bool editing)
{
    if (editing) {
        activateEditing();
        return;
    }
    const bool wasEditing = m_editing;
    endEditing();
    const bool stillNew = object() && object()->isNewObject();
    // Leaving edit mode deselects the item when the edit left no text or the object is still new.
    if ((wasEditing && toPlainText().isEmpty()) || stillNew)
        setSelected(false);
}

bool GraphicsTextItem::handleControlEvent(QEvent *event)
{
    return routePointerEvent(event);
}

void GraphicsTextItem::setText(const QString &text)
{
    // m_format is passed so that the new text takes the item's merged format.
    m_editor->replaceText(text, m_format);
}

QString GraphicsTextItem::toPlainText() const
{
    return m_editor->toPlainText();
}

QString GraphicsTextItem::previousText() const
{
    return m_editor->previousText();
}

bool GraphicsTextItem::isNewStepPending() const
{
    return m_newStepPending;
}

void GraphicsTextItem::setNewStepPending(bool pending)
{
    m_newStepPending = pending;
}

void GraphicsTextItem::setRect(const QRectF &rect)
{
    GraphicsItem::setRect(rect);
    // The editor's size follows each new rect.
    fitEditor();
}

GraphicsItem *GraphicsTextItem::clone()
{
    auto *copy = new GraphicsTextItem(new GraphicsObject(*object()), nullptr);
    copy->m_editor->setPlainText(toPlainText());
    // The base setRect places the copy without fitEditor, which then runs once after rotation and
    // transform.
    copy->GraphicsItem::setRect(rect());
    copy->setRotation(rotation());
    copy->setTransform(transform());
    copy->fitEditor();
    // Properties are applied again after the text is in, because applyToAllText formats only the
    // text present at that moment. setUpEditor then sizes and wires the editor.
    copy->reactToAllProperties();
    copy->setUpEditor();
    return copy;
}

bool GraphicsTextItem::eventFilter(QObject *watched, QEvent *event)
{
    // Only the proxy's events are routed; the rest go to the base filter.
    if (watched == m_proxy)
        return routePointerEvent(event);
    return GraphicsItem::eventFilter(watched, event);
}

void GraphicsTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                             QWidget *widget)
{
    // The frame answers the pointer on the canvas; a rendering of the picture is not pointed at.
    if (m_hovered && !isSelected() && m_movable && RenderEngine::showsEditingAids(scene())) {
        painter->save();
        QPen frame(currentStyle()->color(textItemHoverFrameRole), 0, Qt::SolidLine);
        frame.setCosmetic(true);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(QPointF(0, 0), size()));
        painter->restore();
    }
    // The proxy paints after its parent, so the editor draws the caret with this scale.
    m_editor->setCaretScale(qMin(
            QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()), 1.0));
    GraphicsItem::paint(painter, option, widget);
}

void GraphicsTextItem::onValueChanged(QLatin1String property, const QVariant &newValue,
                                      const QVariant &)
{
    qInfo().noquote().nospace() << "Name object: " << name() << " property: " << property
                                << " newValue: " << newValue;
    // One empty format per call. Each branch sets only the attribute its property controls, so
    // merging leaves the other attributes as they are.
    QTextCharFormat format;
    if (property == PropertyKey::TextAlign) {
        QTextBlockFormat block;
        // TextAlign values are used directly as Qt alignment flags.
        block.setAlignment(Qt::Alignment(int(qvariant_cast<Enums::TextAlign>(newValue))));
        applyBlockFormat(block);
    } else if (property == PropertyKey::Size) {
        const double points = newValue.toDouble();
        // QFont refuses sizes of zero and below; the text keeps its size.
        if (points > 0) {
            format.setFontPointSize(points);
            applyToAllText(format);
            // The outline width follows the font size.
            applyOutline();
            // The minimum height follows one line of the new font. Emitting textChanged makes a
            // box that grows with its text resize to the new size.
            m_editor->setMinimumHeight(qCeil(lineHeight()));
            emit m_editor->textChanged();
        }
    } else if (property == PropertyKey::TextFontItalic) {
        format.setFontItalic(newValue.toBool());
        applyToAllText(format);
    } else if (property == PropertyKey::TextStrikeOut) {
        format.setFontStrikeOut(newValue.toBool());
        applyToAllText(format);
    } else if (property == PropertyKey::TextUnderline) {
        format.setFontUnderline(newValue.toBool());
        applyToAllText(format);
    } else if (property == PropertyKey::TextUpper) {
        format.setFontCapitalization(newValue.toBool() ? QFont::AllUppercase : QFont::MixedCase);
        applyToAllText(format);
    } else if (property == PropertyKey::TextFontFamily) {
        format.setFontFamily(newValue.toString());
        applyToAllText(format);
    } else if (property == PropertyKey::TextFontWeight) {
        format.setFontWeight(newValue.toBool() ? textItemBoldWeight : textItemNormalWeight);
        applyToAllText(format);
    } else if (property == PropertyKey::TextLetterSpacing) {
        format.setFontLetterSpacingType(QFont::PercentageSpacing);
        // Letter spacing is given as a factor: 1.2 becomes 120 percent.
        format.setFontLetterSpacing(newValue.toDouble() * 100);
        applyToAllText(format);
    } else if (property == PropertyKey::FillColor) {
        m_textColor = textItemColorOrBlack(newValue);
        applyTextColor();
    } else if (property == PropertyKey::Opacity) {
        // Opacity is a percentage: 40 gives 0.4, clamped to 0..1, and both the text colour and the
        // outline fade with it.
        m_opacity = qBound(0.0, newValue.toDouble() / 100, 1.0);
        applyTextColor();
        applyOutline();
    } else if (property == PropertyKey::OutlineSize) {
        // A negative width becomes 0, which means no outline.
        m_outlineWidth = qMax(0.0, newValue.toDouble());
        applyOutline();
    } else if (property == PropertyKey::OutlineColor) {
        m_outlineColor = textItemColorOrBlack(newValue);
        applyOutline();
    } else if (property == PropertyKey::TextLineSpacing) {
        QTextBlockFormat block;
        // Line spacing is also a factor: 1.5 gives a proportional line height of 150 percent.
        block.setLineHeight(newValue.toDouble() * 100, QTextBlockFormat::ProportionalHeight);
        applyBlockFormat(block);
    } else if (property == PropertyKey::ZIndex) {
        setZValue(newValue.toDouble());
    } else if (property == PropertyKey::Shadow && m_shadow) {
        m_shadow->apply(Shadow::fromVariant(newValue));
    }
    // While editing, the editor's focus is set again after every property change.
    if (m_editing)
        activateEditing();
    update();
}

void GraphicsTextItem::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    m_hovered = true;
    update();
}

void GraphicsTextItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    m_hovered = false;
    update();
}

QVariant GraphicsTextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt sends no hover leave to an item that is hidden (as under a collage) or taken out of the
    // scene; without this the frame would stay after the pointer has gone.
    if ((change == ItemVisibleHasChanged && !value.toBool()) || change == ItemSceneHasChanged)
        m_hovered = false;
    if (change == ItemSelectedChange) {
        // Ends even when the tool no longer lets the item be selected.
        if (!value.toBool() && m_editing)
            endEditing();
        // An item the current tool may not select refuses the change by returning false.
        if (!m_selectable)
            return QVariant(false);
    }
    return GraphicsItem::itemChange(change, value);
}

void GraphicsTextItem::setUpEditor()
{
    const double line = lineHeight();
    // A box shorter than one line of text becomes a growing box: no wrapping, one line high and as
    // wide as the placeholder. A taller box keeps its width and wraps.
    if (line > size().height()) {
        m_editor->setLineWrapMode(QTextEdit::NoWrap);
        m_wrapping = GrowsWithText;
        const int width = qCeil(placeholderWidth());
        m_editor->setGeometry(0, 0, width, qCeil(line));
        // The m_sizingToText flag around setRect tells fitEditor that the size came from the text,
        // so it does not switch to wrapping.
        m_sizingToText = true;
        setRect(QRectF(pos(), QSizeF(width, qCeil(m_editor->document()->size().height()))));
        m_sizingToText = false;
    } else {
        wrapAtWidth();
    }
    m_editor->setGeometry(QRect(QPoint(0, 0), size().toSize()));

    // UniqueConnection keeps repeated calls from startEditing and clone from connecting the same
    // slot twice.
    connect(this, &GraphicsItem::changedRect, this, &GraphicsTextItem::fitEditor,
            Qt::UniqueConnection);
    connect(m_editor, &TextEdit::changed, this, &GraphicsTextItem::onEditorChanged,
            Qt::UniqueConnection);
    connect(m_editor, &TextEdit::newCommand, this, &GraphicsTextItem::onEditorNewCommand,
            Qt::UniqueConnection);
    connect(m_editor, &QTextEdit::textChanged, this, &GraphicsTextItem::onEditorTextChanged,
            Qt::UniqueConnection);
}

void GraphicsTextItem::onEditorTextChanged()
{
    const QString text = m_editor->toPlainText();
    emit textChanged(text);
    // The first non-empty text turns a New item into Created, which lets later edits reach the
    // undo history.
    if (state() == New && !text.isEmpty())
        setState(Created);

    // So that newly typed characters keep the outline.
    if (m_editor->currentCharFormat().textOutline() != m_outlinePen) {
        // Blocked so the format change does not call this slot again.
        const QSignalBlocker blocker(m_editor);
        QTextCharFormat outline;
        outline.setTextOutline(m_outlinePen);
        m_editor->mergeCurrentCharFormat(outline);
        applyToAllText(outline);
    }

    if (m_wrapping == GrowsWithText) {
        const QTextDocument *document = m_editor->document();
        // The width is the ideal text width plus 2, never less than the placeholder: a 30-pixel
        // word with a 90-pixel placeholder keeps the box 90 wide.
        m_editor->setFixedSize(qCeil(qMax(document->idealWidth() + 2, placeholderWidth())),
                               qCeil(document->size().height()));
        m_sizingToText = true;
        setRect(QRectF(pos(), QSizeF(m_editor->size())));
        m_sizingToText = false;
    }
}

void GraphicsTextItem::onEditorChanged(TextEdit::TypeChanged type)
{
    // Edits made while the item is still New are not recorded.
    if (state() == New)
        return;
    if (UndoHistory *history = textItemUndoHistory())
        history->pushTextChange(this, type);
}

void GraphicsTextItem::onEditorNewCommand()
{
    // Marks that the next change starts a new undo step; isNewStepPending reports it.
    if (state() != New)
        m_newStepPending = true;
}

void GraphicsTextItem::fitEditor()
{
    const QSizeF itemSize = size();
    const QRectF editorRect(QPointF(0, 0), QSizeF(m_editor->size()));
    // A size given from outside switches to wrapping at that width.
    if (!m_sizingToText && m_wrapping != WrapsAtWidth &&
        editorRect != QRectF(QPointF(0, 0), itemSize))
        wrapAtWidth();
    // The editor is at least one line high even when the item is smaller, and a negative width
    // becomes 0.
    m_editor->setFixedSize(qCeil(qMax(0.0, itemSize.width())),
                           qCeil(qMax(itemSize.height(), lineHeight())));
    if (m_editing)
        activateEditing();
}

void GraphicsTextItem::applyToAllText(const QTextCharFormat &format)
{
    m_format.merge(format);
    // A cursor of its own: the editor's caret and selection stay where they are.
    QTextCursor all(m_editor->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    // The widget font follows m_format, so the line height and placeholder width are measured with
    // the text's own font.
    m_editor->setFont(m_format.font());
}

void GraphicsTextItem::applyTextColor()
{
    const QColor color = textItemFaded(m_textColor, m_opacity);
    QPalette colors = m_editor->palette();
    colors.setColor(QPalette::Text, color);
    colors.setColor(QPalette::HighlightedText, color);
    m_editor->setPalette(colors);
}

void GraphicsTextItem::applyOutline()
{
    if (m_outlineWidth != 0) {
        // The outline width is per mille of the point size: OutlineSize 50 on a 24-point font
        // gives a 1.2-point pen.
        m_outlinePen = QPen(QBrush(textItemFaded(m_outlineColor, m_opacity)),
                            m_format.font().pointSizeF() * m_outlineWidth / 1000, Qt::SolidLine);
    } else {
        m_outlinePen = QPen(Qt::NoPen);
    }
    QTextCharFormat outline;
    outline.setTextOutline(m_outlinePen);
    applyToAllText(outline);
}

void GraphicsTextItem::applyBlockFormat(const QTextBlockFormat &format)
{
    // Its own cursor over the whole document, so the caret and the selection stay where they are.
    QTextCursor all(m_editor->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(format);
}

void GraphicsTextItem::activateEditing()
{
    WorkplaceView::instance()->setFocus();
    setCursor(Qt::IBeamCursor);
    // Editing before the editor takes the focus, so the proxy is given its focus events.
    const bool starting = !m_editing;
    m_editing = true;
    m_editor->setTextEditeFocus();
    // The signal is sent only when editing starts, not on the repeat calls from property or size
    // changes.
    if (starting)
        emit activateTextChanged(true);
}

void GraphicsTextItem::endEditing()
{
    if (!m_editing)
        return;
    m_proxy->unsetCursor();
    setCursor(m_cursor);
    m_proxy->clearFocus();
    m_editor->clearTextEditeFocus();
    m_editing = false;
    emit activateTextChanged(false);
    // The next change after editing starts a new undo step.
    m_newStepPending = true;
    // A created item left empty has its removal attached to the undo history.
    if (toPlainText().isEmpty() && state() == Created) {
        if (UndoHistory *history = textItemUndoHistory())
            history->attachTextItemRemoval(this);
    }
}

void GraphicsTextItem::updateModifications()
{
    const RenderEngine *engine = textItemRenderEngine();
    const RenderEngine::Modifications modifications =
            engine ? engine->itemModification(int(Enums::DrawingType::TextDrawing))
                   : RenderEngine::Modifications();
    // Without a render engine both flags are false, so the item neither moves nor gets selected.
    m_movable = modifications.testFlag(Enums::ItemModification::ItemIsMovable);
    m_selectable = modifications.testFlag(Enums::ItemModification::ItemIsSelectable);
}

bool GraphicsTextItem::routePointerEvent(QEvent *event)
{
    // While editing, every event goes on to the proxy and the editor unchanged.
    if (m_editing)
        return false;
    // Only the mouse events are scene mouse events; casting any other is undefined.
    const auto mouse = [event] {
        return static_cast<QGraphicsSceneMouseEvent *>(event);
    };
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        mousePressEvent(mouse());
        return true;
    case QEvent::GraphicsSceneMouseMove:
        mouseMoveEvent(mouse());
        return true;
    case QEvent::GraphicsSceneMouseRelease:
        mouseReleaseEvent(mouse());
        return true;
    case QEvent::GraphicsSceneMouseDoubleClick:
        // A double click starts editing only on a selectable item. The press is then given to the
        // item and to the editor's pressAt, so the caret lands at the pointer.
        if (m_selectable) {
            activateEditing();
            mousePressEvent(mouse());
            m_editor->pressAt(mouse());
        }
        return true;
    default:
        // Idle, the editor must not see the user; timers, queued calls and deletion of the
        // proxy are the proxy's own business.
        if (!textItemIsUserInput(event->type()))
            return false;
        // User input goes to the plain QObject::event, which does nothing with these types. It is
        // reported as handled, so the proxy never receives it.
        QObject::event(event);
        return true;
    }
}

void GraphicsTextItem::reactToAllProperties()
{
    // Replays every stored property with no old value; used at construction and after cloning.
    if (!object())
        return;
    const QHash<QLatin1String, QVariant> properties = object()->properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        onValueChanged(it.key(), it.value(), QVariant());
}

void GraphicsTextItem::wrapAtWidth()
{
    m_editor->setLineWrapMode(QTextEdit::WidgetWidth);
    m_wrapping = WrapsAtWidth;
}

double GraphicsTextItem::lineHeight() const
{
    // One line: the document margin plus the font's line height.
    return m_editor->document()->documentMargin() + QFontMetricsF(m_editor->font()).height();
}

double GraphicsTextItem::placeholderWidth() const
{
    // The editor's own font: it paints the text, and the line height is measured on it too.
    return QFontMetricsF(m_editor->font()).horizontalAdvance(textItemPlaceholder);
}
