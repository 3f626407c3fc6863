/*
 * Splitter handle that paints itself as a button frame of its style type and drags its splitter by
 * itself. Hover and press go to a state animator, which the frame and button painters read in
 * paintEvent, and resizeEvent passes the size and the decoration margins to the button painter. A
 * drag runs as press, then moves that call moveSplitter, then release, with the press offset kept
 * between them.
 */
#include "widgets/orbsplitterhandle.h"

#include <QMouseEvent>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"

OrbSplitterHandle::OrbSplitterHandle(int styleType, Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent)
    , OrbButtonPainter(this)
    , OrbStyleable(styleType)
    , m_stateAnimator(new OrbWidgetStateAnimator(0, this))
{
    setAttribute(Qt::WA_Hover);
    m_stateAnimator->setWidget(this);
    if (isStyled())
        OrbSplitterHandle::applyStyle();
    setObjectName(QStringLiteral("OrbSplitterHandle"));
}

OrbSplitterHandle::~OrbSplitterHandle() = default;

OrbWidgetStateAnimator *OrbSplitterHandle::stateAnimator() const
{
    return m_stateAnimator;
}

bool OrbSplitterHandle::isHovered() const
{
    return m_hovered;
}

bool OrbSplitterHandle::isPressed() const
{
    return m_pressed;
}

QSize OrbSplitterHandle::sizeHint() const
{
    return minimumSizeHint();
}

QSize OrbSplitterHandle::minimumSizeHint() const
{
    return QSize(0, 0);
}

void OrbSplitterHandle::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applyButtonStyle(this, styleType(), QString());
}

bool OrbSplitterHandle::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter) {
        m_hovered = true;
        m_stateAnimator->setHovered(true, true);
    } else if (event->type() == QEvent::HoverLeave) {
        m_hovered = false;
        // A handle being dragged keeps its hover look.
        m_stateAnimator->setHovered(m_pressed, true);
    }
    // QSplitterHandle's own hover tracking is not used.
    return QWidget::event(event);
}

void OrbSplitterHandle::mousePressEvent(QMouseEvent *event)
{
    // The press is ignored unless the left button alone is down, so a press while another button
    // is held starts no drag.
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton)
        return;
    m_pressed = true;
    // Each move subtracts this offset so the grabbed point stays under the pointer: after a press
    // 2 px into the handle, the splitter moves to the pointer's position minus 2.
    m_pressOffset = orientation() == Qt::Horizontal ? event->x() : event->y();
    m_stateAnimator->setPressed(true, true);
}

void OrbSplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    // The position is mapped from global coordinates because the handle itself moves during the
    // drag, which would shift its local coordinates.
    const QPoint p = parentWidget()->mapFromGlobal(event->globalPos());
    // The margin before the handle along the splitter's orientation.
    const QMargins margins = contentsMargins();
    if (orientation() == Qt::Horizontal)
        moveSplitter(margins.left() + p.x() - m_pressOffset);
    else
        moveSplitter(margins.top() + p.y() - m_pressOffset);
}

void OrbSplitterHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    m_pressOffset = -1;
    // Hover is set back to the real hover state before the press ends, since a leave during the
    // drag kept the hover look.
    m_stateAnimator->setHovered(m_hovered, true);
    m_stateAnimator->setPressed(false, true);
}

void OrbSplitterHandle::paintEvent(QPaintEvent *)
{
    OrbPaintContext context(this);
    paintFrame(context, *m_stateAnimator);
    drawButton(context, *m_stateAnimator);
    if (OrbPainting::dbgPaintOrbFrame())
        context.dbgPaintFrame(this);
    if (OrbPainting::dbgPaintOrbButton())
        context.dbgPaintButton(this);
}

void OrbSplitterHandle::resizeEvent(QResizeEvent *event)
{
    // Gives the button painter the new size and makes the contents rect leave out the padding,
    // borders and margins.
    setSize(size());
    const OrbMargins decoration = padding() + borderWidths() + margins();
    setContentsMargins(decoration);
    // Not QSplitterHandle's: its grab margins would give a handle of width 0 room to drag.
    QWidget::resizeEvent(event);
}
