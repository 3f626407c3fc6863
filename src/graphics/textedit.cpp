#include "graphics/textedit.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextCursor>
#include <QtMath>

#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

namespace {

constexpr int textEditCaretColorRole = Style::CL_Accent_Green;
constexpr int textEditBlinkInterval = 500;
constexpr double textEditSelectionAlpha = 0.3;
// On screen the caret is never thinner than this.
constexpr double textEditCaretScreenWidth = 2.0;

TextEdit::TypeChanged textEditChangeType(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return TextEdit::Deletion;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TextEdit::NewLine;
    default:
        return TextEdit::Typing;
    }
}

} // namespace

TextEdit::TextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    // The document's undo history takes the steps instead.
    setUndoRedoEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    QPalette colors = palette();
    colors.setColor(QPalette::Text, Qt::black);
    colors.setColor(QPalette::HighlightedText, Qt::black);
    QColor highlight = currentStyle()->color(textEditCaretColorRole);
    highlight.setAlphaF(textEditSelectionAlpha);
    colors.setColor(QPalette::Highlight, highlight);
    setPalette(colors);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // The caret is drawn here, scaled to the canvas zoom; Qt's own stays hidden and still.
    setCursorWidth(0);
    QApplication::setCursorFlashTime(0);

    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);

    connect(&m_blinkTimer, &QTimer::timeout, this, [this] {
        m_caretVisible = !m_caretVisible;
        viewport()->update();
    });
}

TextEdit::~TextEdit() = default;

void TextEdit::setTextEditeFocus()
{
    qDebug() << "setTextEditeFocus";
    m_caretVisible = true;
    m_blinkTimer.start(textEditBlinkInterval);
    setFocus();
}

void TextEdit::clearTextEditeFocus()
{
    qDebug() << "clearTextEditeFocus";
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.setPosition(0);
    setTextCursor(cursor);
    m_blinkTimer.stop();
    clearFocus();
}

void TextEdit::pressAt(QGraphicsSceneMouseEvent *event)
{
    m_caretVisible = true;
    // Mapped from the scene: the press may come from a control over the item, not the proxy.
    const QGraphicsProxyWidget *proxy = graphicsProxyWidget();
    const QPointF local = proxy ? proxy->mapFromScene(event->scenePos()) : event->pos();
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(event->screenPos()), event->button(),
                      event->buttons(), event->modifiers());
    QTextEdit::mousePressEvent(&press);
}

void TextEdit::setCaretScale(double scale)
{
    // A degenerate view transform gives no usable scale; the caret keeps the last one.
    if (!(scale > 0))
        return;
    m_caretScale = qMin(scale, 1.0);
}

QString TextEdit::previousText() const
{
    return m_previousText;
}

void TextEdit::replaceText(const QString &text, const QTextCharFormat &format)
{
    m_previousText = toPlainText();
    // Through a cursor rather than setPlainText, which would drop the block formats.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text, format);
    setTextCursor(cursor);
}

void TextEdit::keyPressEvent(QKeyEvent *event)
{
    m_previousText = toPlainText();
    const bool replacesSelection = textCursor().hasSelection();
    QTextEdit::keyPressEvent(event);
    if (toPlainText() == m_previousText)
        return;
    if (replacesSelection)
        emit newCommand();
    emit changed(textEditChangeType(event->key()));
}

void TextEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    if (!hasFocus() || !m_caretVisible)
        return;
    QRectF caret = cursorRect();
    caret.setWidth(qCeil(textEditCaretScreenWidth / m_caretScale));
    QPainter painter(viewport());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(caret, currentStyle()->color(textEditCaretColorRole));
    painter.restore();
}

// Pasted and dropped text arrives as plain text in the format at the caret: rich text would
// bring fonts and colours that the item's properties no longer describe.
bool TextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void TextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!canInsertFromMimeData(source) || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    cursor.insertText(source->text());
    setTextCursor(cursor);
}
