/*
 * Extends QLabel with two other ways of drawing. With elision, plain text too wide for the
 * contents rect is drawn cut with an ellipsis, and the full text shows as a tooltip. With
 * wrap-anywhere, a private QTextDocument lays out the text with a text option that a registered
 * callback adjusts, and supplies the size hints and height-for-width. Elision results are cached
 * by text and dropped on resize or on a mode change. The document is cached by text, alignment and
 * format, and is marked dirty on a font, direction or mode change. When neither mode applies,
 * QLabel paints.
 */
#include "widgets/orblabel.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>
#include <QToolTip>
#include <QtMath>

#include "animators/orbdisabledstateanimator.h"
#include "painting/orbgraphicsopacityeffect.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "utils/orbhooks.h"
#include "utils/orbtooltiputils.h"

class OrbLabel::Private : public OrbUtils::ITextOptionCallback
{
public:
    explicit Private(OrbLabel *owner)
        : owner(owner)
    {}

    // Reached through the text option registry; it changes the option only while wrap-anywhere is
    // on.
    void adjustTextOption(QTextOption &option) override
    {
        // Replaces the wrap mode with one that can break a line between any two characters.
        if (wrapAnywhere)
            option.setWrapMode(QTextOption::WrapAnywhere);
    }

    // Whether the label reads the text as markup, as QLabel decides it.
    bool readsAsRich(const QString &text) const
    {
        const Qt::TextFormat format = owner->textFormat();
        // AutoText counts as rich only when Qt::mightBeRichText detects markup, as in text that
        // starts with a tag.
        return format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    }

    void forgetElision()
    {
        // Clearing the remembered text makes the next updateElision recompute against the current
        // width.
        rememberedText.clear();
        elidedText.clear();
        elided = false;
    }

    // Elides the current text to the current width unless that was done already.
    void updateElision()
    {
        const QString current = owner->text();
        // For the same text as last time, the earlier result stands; this is why resize and mode
        // changes must call forgetElision.
        if (current == rememberedText)
            return;
        rememberedText = current;
        elided = false;
        // Rich text is never elided; the wrap or QLabel path paints it.
        if (elideMode != Qt::ElideNone && !readsAsRich(current)) {
            // Elided to the width of the contents rect: a text 200 pixels wide in a 120-pixel rect
            // is cut to end with an ellipsis, and elided becomes true.
            elidedText = QFontMetrics(owner->font())
                                 .elidedText(current, elideMode, owner->contentsRect().width(), 0);
            // Text that already fits comes back unchanged, so elided stays false and the normal
            // path paints it.
            elided = elidedText != current;
        }
    }

    // The document that lays out wrap-anywhere text, filled with the current text and option.
    QTextDocument *layoutDocument() const
    {
        const QString text = owner->text();
        const Qt::Alignment align = owner->alignment();
        // Const, yet it refills the document: the cache fields are mutable and compared against
        // the current text, alignment and format, so repeated size-hint queries reuse the same
        // content.
        if (!layoutDirty && text == layoutText && align == layoutAlignment &&
            owner->textFormat() == layoutFormat)
            return document;
        layoutText = text;
        layoutAlignment = align;
        layoutFormat = owner->textFormat();
        // The font is set before the content, so both setHtml and setPlainText lay out with the
        // label's font.
        document->setDefaultFont(owner->font());
        if (readsAsRich(text))
            document->setHtml(text);
        else
            document->setPlainText(text);
        // Only the horizontal alignment goes into the option, mapped for right-to-left;
        // paintWrapped does the vertical placement.
        QTextOption option(QStyle::visualAlignment(owner->layoutDirection(),
                                                   align & Qt::AlignHorizontal_Mask));
        option.setWrapMode(QTextOption::WordWrap);
        option.setTextDirection(owner->layoutDirection());
        OrbUtils::setDefaultTextOption(document, option);
        // No document margin: the label's own margins are counted by marginsExtent and
        // paintWrapped.
        document->setDocumentMargin(0);
        layoutDirty = false;
        return document;
    }

    // The document laid out to the width; its size.
    QSizeF layoutFor(int width) const
    {
        QTextDocument *doc = layoutDocument();
        // At least 1 pixel, because a negative text width would switch wrapping off and a zero or
        // negative width would give no usable layout.
        doc->setTextWidth(qMax(1, width));
        return doc->size();
    }

    QSize marginsExtent() const
    {
        // Everything around the text on one axis: both contents margins, both frame widths and
        // both QLabel margins; margins of 2, a frame of 1 and a margin of 3 give 4 + 2 + 6 = 12.
        const QMargins m = owner->contentsMargins();
        const int frame = 2 * owner->frameWidth();
        const int margin = 2 * owner->margin();
        return QSize(m.left() + m.right() + frame + margin, m.top() + m.bottom() + frame + margin);
    }

    void paintWrapped(QPainter *painter)
    {
        QRect rect = owner->contentsRect();
        const int margin = owner->margin();
        // Inset by QLabel's margin on every side, to match what marginsExtent counts.
        rect.adjust(margin, margin, -margin, -margin);
        const QSizeF size = layoutFor(rect.width());
        const Qt::Alignment align = owner->alignment();
        double top = rect.top();
        // A text 40 high in a rect from y 10 to 109 starts at 109 + 1 - 40 = 70 when
        // bottom-aligned, and at 10 + (100 - 40) / 2 = 40 when vertically centred.
        if (align & Qt::AlignBottom)
            top = rect.bottom() + 1 - size.height();
        else if (align & Qt::AlignVCenter)
            top = rect.top() + (rect.height() - size.height()) / 2;
        painter->save();
        painter->translate(rect.left(), top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = owner->palette();
        // The document's text takes the label's foreground colour, so the label's colour also
        // reaches this path.
        context.palette.setColor(QPalette::Text, owner->palette().color(owner->foregroundRole()));
        // In translated coordinates the clip starts at rect.top() - top, so it covers exactly the
        // rect and cuts off text taller than the label.
        context.clip = QRectF(0, rect.top() - top, rect.width(), rect.height());
        painter->setClipRect(context.clip);
        // Draws the document as layoutFor laid it out just above, at the rect's width.
        document->documentLayout()->draw(painter, context);
        painter->restore();
    }

    OrbLabel *owner;
    OrbDisabledStateAnimator *disabledAnimator = nullptr;
    Qt::TextElideMode elideMode = Qt::ElideNone;
    QString elidedText;
    QString rememberedText;
    bool elided = false;
    // What the stand-in adds: the layout of wrap-anywhere text.
    bool wrapAnywhere = false;
    // Starts dirty, so the first query fills the document.
    mutable bool layoutDirty = true;
    mutable QString layoutText;
    mutable Qt::Alignment layoutAlignment;
    mutable Qt::TextFormat layoutFormat = Qt::AutoText;
    QTextDocument *document = nullptr;
};

OrbLabel::OrbLabel(int styleType, QWidget *parent)
    : QLabel(parent)
    , OrbStyleable(styleType)
    , d(new Private(this))
{
    // Parented to the label, so it is deleted with it; undo is off because the text is only ever
    // replaced whole.
    d->document = new QTextDocument(this);
    d->document->setUndoRedoEnabled(false);
    d->disabledAnimator = new OrbDisabledStateAnimator(1, this);
    d->disabledAnimator->setWidget(this);
    // The slot below finds the effect through graphicsEffect(); if the installed effect is not an
    // OrbGraphicsOpacityEffect, the cast fails and the opacity is left alone.
    new OrbGraphicsOpacityEffect(this);
    connect(d->disabledAnimator, &OrbDisabledStateAnimator::disabledProgressChanged, this, [this] {
        if (auto *effect = qobject_cast<OrbGraphicsOpacityEffect *>(graphicsEffect()))
            effect->setOpacity(d->disabledAnimator->opacity());
    });
    if (isStyled())
        OrbLabel::applyStyle();
}

OrbLabel::OrbLabel(QWidget *parent)
    : OrbLabel(OrbStyle::WT_Label_Default, parent)
{}

OrbLabel::~OrbLabel()
{
    // The registry would otherwise hold the callback until destroyed(), after d is gone.
    OrbUtils::unregisterTextOptionCallback(this);
    // d is a raw pointer, deleted here once the registry can no longer call it.
    delete d;
}

Qt::TextElideMode OrbLabel::elideMode() const
{
    return d->elideMode;
}

void OrbLabel::setElideMode(Qt::TextElideMode mode)
{
    if (mode == d->elideMode)
        return;
    d->elideMode = mode;
    // An eliding label may shrink below its text's width, so the horizontal policy becomes
    // Maximum; the vertical policy is kept.
    setSizePolicy(mode == Qt::ElideNone ? QSizePolicy::Preferred : QSizePolicy::Maximum,
                  sizePolicy().verticalPolicy());
    // The cached result belongs to the old mode.
    d->forgetElision();
    update();
}

bool OrbLabel::wrapAnywhere() const
{
    return d->wrapAnywhere;
}

void OrbLabel::setWrapAnywhere(bool on)
{
    if (on == d->wrapAnywhere)
        return;
    d->wrapAnywhere = on;
    // The callback is registered only while the mode is on, with d as the object it calls.
    if (on)
        OrbUtils::registerTextOptionCallback(this, d);
    else
        OrbUtils::unregisterTextOptionCallback(this);
    // Either way the document must be rebuilt with the new option, and the size hints change.
    d->layoutDirty = true;
    updateGeometry();
    update();
}

QSize OrbLabel::sizeHint() const
{
    if (!d->wrapAnywhere)
        return QLabel::sizeHint();
    // As wide as the text wants, up to QLabel's own guess for wrapped text.
    const QSize extent = d->marginsExtent();
    // A width of -1 lays the text out unwrapped, so idealWidth gives its natural width on one
    // line.
    d->layoutDocument()->setTextWidth(-1);
    const int natural = qCeil(d->document->idealWidth());
    // Capped at 80 average characters: a text 1200 pixels wide with 7-pixel characters is hinted
    // 560 wide, plus the extent, and its height comes from heightForWidth at that total.
    const int width = qMin(natural, fontMetrics().averageCharWidth() * 80);
    return QSize(width + extent.width(), heightForWidth(width + extent.width()));
}

QSize OrbLabel::minimumSizeHint() const
{
    if (d->elideMode == Qt::ElideNone) {
        if (!d->wrapAnywhere)
            return QLabel::minimumSizeHint();
        // Any character may end a line: one character wide, one line high.
        const QSize extent = d->marginsExtent();
        // The width of an x stands for one character; the extent is added on both axes.
        return QSize(fontMetrics().horizontalAdvance(QLatin1Char('x')), fontMetrics().height()) +
               extent;
    }
    // While eliding, the minimum is the first character plus an ellipsis, or just the ellipsis
    // before updateElision has seen any text; "Hello" gives "H...".
    const QString sample = d->rememberedText.isEmpty()
                                   ? QStringLiteral("...")
                                   : d->rememberedText.left(1) + QStringLiteral("...");
    const QMargins m = contentsMargins();
    // Only the contents margins are added here, not the frame or QLabel's margin.
    return QFontMetrics(font()).boundingRect(sample).size().grownBy(m);
}

bool OrbLabel::hasHeightForWidth() const
{
    // Wrap-anywhere text always trades width for height.
    return d->wrapAnywhere || QLabel::hasHeightForWidth();
}

int OrbLabel::heightForWidth(int width) const
{
    if (!d->wrapAnywhere)
        return QLabel::heightForWidth(width);
    const QSize extent = d->marginsExtent();
    // The extent is taken off before layout and added back: a width of 200 with an extent of 12
    // lays the text out at 188 and returns its height plus 12.
    return qCeil(d->layoutFor(width - extent.width()).height()) + extent.height();
}

void OrbLabel::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applyLabelStyle(this, styleType());
}

bool OrbLabel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        // Font and direction change the document's layout, so the next layoutDocument call
        // rebuilds it.
        d->layoutDirty = true;
        break;
    case QEvent::ToolTip:
        // What elision cut off can still be read; a tooltip of the owner's own comes first.
        if (toolTip().isEmpty()) {
            // Elision is brought up to date first, because the tooltip can arrive before the next
            // paint.
            d->updateElision();
            if (d->elided) {
                QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                                   OrbUtils::plainTextToolTip(text(), this), this);
                // Returning true keeps QLabel from handling this tooltip event as well.
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

void OrbLabel::paintEvent(QPaintEvent *event)
{
    const bool dbgLabel = OrbPainting::dbgPaintOrbLabel();
    // The paint context exists only for the debug drawing and is destroyed before the label
    // paints.
    if (dbgLabel || OrbPainting::dbgPaintOrbPaintContext()) {
        OrbPaintContext context(this);
        if (dbgLabel)
            context.dbgPaintContentsMargins(this);
    }

    // Elided text takes precedence over wrap-anywhere; rich text never elides, so it always
    // reaches one of the other paths.
    d->updateElision();
    if (d->elided) {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        // Drawn in the contents rect with the label's alignment and foreground colour.
        painter.drawText(contentsRect(), int(alignment()), d->elidedText);
    } else if (d->wrapAnywhere) {
        QPainter painter(this);
        d->paintWrapped(&painter);
    } else {
        QLabel::paintEvent(event);
    }
}

void OrbLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // After the base resize, the remembered result no longer matches the width, so the next paint
    // or tooltip elides anew.
    d->forgetElision();
}
