/*
 * Gives a widget the look of a button with no interaction: the button painter draws icon and text,
 * and a state animator supplies the widget's state. Size hints come from a cache that measures the
 * painter. Font changes reset the painter's text layout, and geometryInvalidated drops the cached
 * hints before it notifies the layout. The constructor sets the icon, text colour and spacing from
 * the current style, then applies the theme's button style when styled.
 */
#include "widgets/orbiconlabel.h"

#include <QEvent>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbicon.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbsizehintcache.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"

class OrbIconLabel::Private
{
public:
    // Hints measured from the painter's content; cleared by geometryInvalidated.
    OrbSizeHintCache sizeHints;
    OrbWidgetStateAnimator *stateAnimator = nullptr;
};

OrbIconLabel::OrbIconLabel(int styleType, const QString &iconName, QWidget *parent, bool noStyle)
    : OrbWidget(parent)
    , OrbButtonPainter(this)
    , OrbStyleable(styleType)
    , d(std::make_unique<Private>())
{
    setIcon(iconName);
    const OrbStyle *style = currentStyle();
    // Hovered and pressed entries are overlays: transparent leaves the text as it is.
    setTextColors(OrbStateColors(style ? style->color(OrbStyle::CL_Text_Dark) : QColor(),
                                 Qt::transparent, Qt::transparent, QColor()));
    // Without a current style, the icon and the text sit with no gap between them.
    setSpacing(style ? style->metric(OrbStyle::MT_Button_IconSpacing) : 0);
    d->stateAnimator = new OrbWidgetStateAnimator(1, this);
    d->stateAnimator->setWidget(this);
    setMinimumSize(0, 0);
    // Fixed both ways: the label takes exactly its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!noStyle && isStyled())
        OrbIconLabel::applyStyle();
}

OrbIconLabel::OrbIconLabel(int styleType, QWidget *parent, bool noStyle)
    : OrbIconLabel(styleType, QString(), parent, noStyle)
{}

OrbIconLabel::OrbIconLabel(QWidget *parent)
    : OrbIconLabel(OrbStyle::WT_IconLabel_Default, QString(), parent, false)
{}

OrbIconLabel::~OrbIconLabel() = default;

OrbWidgetStateAnimator *OrbIconLabel::stateAnimator() const
{
    return d->stateAnimator;
}

QSize OrbIconLabel::sizeHint() const
{
    // The painter measures through non-const calls; what it measures is the widget's content.
    return d->sizeHints.sizeHint(*const_cast<OrbIconLabel *>(this));
}

QSize OrbIconLabel::minimumSizeHint() const
{
    return d->sizeHints.minimumSizeHint(*const_cast<OrbIconLabel *>(this));
}

void OrbIconLabel::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applyButtonStyle(this, styleType(), icon() ? icon()->name() : QString());
}

bool OrbIconLabel::event(QEvent *event)
{
    // Font changes alter the text metrics, so the painter's cached layout is dropped before the
    // base handles the event.
    if (event->type() == QEvent::ApplicationFontChange || event->type() == QEvent::FontChange)
        invalidateTextLayout();
    return OrbWidget::event(event);
}

void OrbIconLabel::paintEvent(QPaintEvent *)
{
    OrbPaintContext context(this);
    paintContent(context);
    if (OrbPainting::dbgPaintOrbFrame())
        context.dbgPaintFrame(this);
    if (OrbPainting::dbgPaintOrbButton())
        context.dbgPaintButton(this);
}

void OrbIconLabel::resizeEvent(QResizeEvent *event)
{
    // Keeps the painter's size in step with the widget before the base handler runs.
    setSize(size());
    OrbWidget::resizeEvent(event);
}

void OrbIconLabel::geometryInvalidated()
{
    // The cached hints are cleared first, so the layout's next query measures afresh.
    d->sizeHints.invalidate();
    QWidget::updateGeometry();
}

void OrbIconLabel::paintContent(OrbPaintContext &context)
{
    QPainter *painter = context.painter();
    // An inactive painter cannot draw; returning here also keeps the save and restore below
    // paired.
    if (!painter->isActive())
        return;
    // Saved so the opacity set for this content does not carry over to the debug drawing done
    // afterwards in paintEvent.
    painter->save();
    painter->setOpacity(opacity());
    // Frame first, then icon and text over it, both from the same state animator.
    paintFrame(context, *d->stateAnimator);
    drawButton(context, *d->stateAnimator);
    painter->restore();
}
