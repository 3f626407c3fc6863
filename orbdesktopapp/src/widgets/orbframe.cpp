/*
 * Implements the styled frame. The theme configures the frame painter through applyStyle. Paint
 * events hand the painter the state animator, so background and border follow the widget's state.
 * Resizes keep the painter's size in step with the widget.
 */
#include "widgets/orbframe.h"

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"

OrbFrame::OrbFrame(int styleType, QWidget *parent, bool noStyle)
    : OrbWidget(parent)
    , OrbFramePainter(this)
    , OrbStyleable(styleType)
    , m_stateAnimator(new OrbWidgetStateAnimator(1, this))
{
    m_stateAnimator->setWidget(this);
    // Skipped with noStyle so that a derived constructor can apply its own style once its parts
    // exist.
    if (!noStyle && isStyled())
        OrbFrame::applyStyle();
}

OrbFrame::OrbFrame(QWidget *parent, bool noStyle)
    : OrbFrame(-1, parent, noStyle)
{}

OrbFrame::~OrbFrame() = default;

OrbWidgetStateAnimator *OrbFrame::stateAnimator() const
{
    return m_stateAnimator;
}

void OrbFrame::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applyFrameStyle(this, styleType());
}

void OrbFrame::paintEvent(QPaintEvent *)
{
    OrbPaintContext context(this);
    // The debug frame is drawn over the painted frame, not under it.
    paintFrame(context, *m_stateAnimator);
    if (OrbPainting::dbgPaintOrbFrame())
        context.dbgPaintFrame(this);
}

void OrbFrame::resizeEvent(QResizeEvent *event)
{
    // The painter's size is updated before the base handler runs.
    setSize(size());
    OrbWidget::resizeEvent(event);
}
