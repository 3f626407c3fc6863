/*
 * Extends QPlainTextEdit with the themed frame, painted on the edit itself, while the text shows
 * through a transparent viewport inset by the frame's margins, borders and padding. In auto height
 * the size hints follow the document: size changes of its layout and changes of the text both ask
 * for new geometry, and sizeHint turns the line count into pixels.
 */
#include "widgets/orbplaintextedit.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbpaintcontext.h"
#include "styles/orbstylemanager.h"

class OrbPlainTextEdit::Private
{
public:
    bool autoHeight = false;
    // Kept so auto height can be switched off again.
    QMetaObject::Connection documentSizeConnection;
    QMetaObject::Connection textConnection;
    OrbWidgetStateAnimator *stateAnimator = nullptr;
};

OrbPlainTextEdit::OrbPlainTextEdit(int styleType, QWidget *parent)
    : QPlainTextEdit(parent)
    , OrbFramePainter(this)
    , OrbStyleable(styleType)
    , d(new Private)
{
    setFrameShape(QFrame::NoFrame);
    // The frame painter draws the background under the text.
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->stateAnimator = new OrbWidgetStateAnimator(2, this);
    d->stateAnimator->setWidget(this);
    if (isStyled())
        OrbPlainTextEdit::applyStyle();
}

OrbPlainTextEdit::~OrbPlainTextEdit()
{
    delete d;
}

bool OrbPlainTextEdit::autoHeight() const
{
    return d->autoHeight;
}

void OrbPlainTextEdit::setAutoHeight(bool on)
{
    if (on == d->autoHeight)
        return;
    d->autoHeight = on;
    if (on) {
        // Preferred lets the layout take the height hint.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        d->documentSizeConnection = connect(document()->documentLayout(),
                                            &QAbstractTextDocumentLayout::documentSizeChanged, this,
                                            [this] { updateGeometry(); });
        // The plain text layout reports no size change when lines go away.
        d->textConnection =
                connect(this, &QPlainTextEdit::textChanged, this, [this] { updateGeometry(); });
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        disconnect(d->documentSizeConnection);
        disconnect(d->textConnection);
    }
    updateGeometry();
}

QSize OrbPlainTextEdit::sizeHint() const
{
    QSize hint = QPlainTextEdit::sizeHint();
    if (!d->autoHeight)
        return hint;
    // The plain text layout measures its height in lines.
    const int lines = qMax(1, qRound(document()->documentLayout()->documentSize().height()));
    const QMargins frame = viewportMargins();
    const int height = lines * fontMetrics().lineSpacing() +
                       qRound(2 * document()->documentMargin()) + frame.top() + frame.bottom();
    hint.setHeight(height);
    return hint;
}

QSize OrbPlainTextEdit::minimumSizeHint() const
{
    QSize hint = QPlainTextEdit::minimumSizeHint();
    // The minimum equals the hint, so layouts cannot squeeze the text.
    if (d->autoHeight)
        hint.setHeight(sizeHint().height());
    return hint;
}

void OrbPlainTextEdit::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applyPlainTextEditStyle(this, styleType());
}

bool OrbPlainTextEdit::event(QEvent *event)
{
    // The edit's own paint event paints its frame; the viewport paints the text inside it.
    if (event->type() == QEvent::Paint) {
        OrbPaintContext context(this);
        paintFrame(context, *d->stateAnimator);
        // Returns without the base paint handling; the viewport gets its own paint events for the
        // text.
        return true;
    }
    return QPlainTextEdit::event(event);
}

void OrbPlainTextEdit::resizeEvent(QResizeEvent *event)
{
    setSize(size());
    QPlainTextEdit::resizeEvent(event);
}

void OrbPlainTextEdit::geometryInvalidated()
{
    // The text starts inside the decoration.
    setViewportMargins(margins() + borderWidths() + padding());
    // New viewport margins change the height hint in auto height.
    updateGeometry();
}
