/*
 * Holds the values a top-level window is drawn with. Each setter stores its value and asks the
 * window to repaint, and the paint code reads the values back. The window is held through a
 * QPointer, so every method keeps working after the window is destroyed.
 */
#include "windows/orbwindowframe.h"

#include <QWidget>

#include "painting/orbcolors.h"
#include "platform/orbnativewindowutils.h"

OrbWindowFrame::OrbWindowFrame(OrbNativeWindowUtils *parent, QWidget *window)
    : QObject(parent)
    , m_window(window ? window->window() : nullptr)
{}

OrbWindowFrame::~OrbWindowFrame() = default;

QWidget *OrbWindowFrame::window() const
{
    return m_window;
}

void OrbWindowFrame::repaintWindow()
{
    // The QPointer becomes null once the window is destroyed, so repaints after that do nothing.
    if (m_window)
        m_window->update();
}

void OrbWindowFrame::setBackground(const QBrush &brush)
{
    if (!m_window)
        return;
    setBackgroundBrush(m_window, brush);
    repaintWindow();
}

QBrush OrbWindowFrame::background() const
{
    // The brush is read back from the palette under the window's background role; without a
    // window, it is an empty QBrush.
    return m_window ? m_window->palette().brush(m_window->backgroundRole()) : QBrush();
}

void OrbWindowFrame::setBorderColor(const QColor &color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    repaintWindow();
}

QColor OrbWindowFrame::borderColor() const
{
    return m_borderColor;
}

void OrbWindowFrame::setBorderWidth(int width)
{
    if (width == m_borderWidth)
        return;
    m_borderWidth = width;
    repaintWindow();
}

int OrbWindowFrame::borderWidth() const
{
    return m_borderWidth;
}

int OrbWindowFrame::effectiveBorderWidth() const
{
    // The stored width is kept while the window is maximised. For example, width 2 gives 0 when
    // maximised and 2 again when restored, without setting it again.
    if (m_window && (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return 0;
    return m_borderWidth;
}

void OrbWindowFrame::setCornerRadii(int topLeft, int topRight, int bottomRight, int bottomLeft)
{
    const OrbMargins radii(topLeft, topRight, bottomRight, bottomLeft);
    if (radii == m_cornerRadii)
        return;
    m_cornerRadii = radii;
    repaintWindow();
}

OrbMargins OrbWindowFrame::cornerRadii() const
{
    return m_cornerRadii;
}

bool OrbWindowFrame::hasCornerRadii() const
{
    return !m_cornerRadii.isNull();
}

void OrbWindowFrame::setShapeProvider(ShapeProvider provider)
{
    if (provider == m_shapeProvider)
        return;
    m_shapeProvider = provider;
    // The function pointers are compared directly. A null provider means none is set, so the
    // rounded rectangle is used.
    repaintWindow();
}

OrbWindowFrame::ShapeProvider OrbWindowFrame::shapeProvider() const
{
    return m_shapeProvider;
}

void OrbWindowFrame::setShadowColor(const QColor &color)
{
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    repaintWindow();
    // This is the only setter that emits a signal, and it does so only when the colour actually
    // changes.
    emit shadowColorChanged(color);
}

QColor OrbWindowFrame::shadowColor() const
{
    return m_shadowColor;
}

void OrbWindowFrame::setShadowSize(int size)
{
    if (size == m_shadowSize)
        return;
    m_shadowSize = size;
    repaintWindow();
}

int OrbWindowFrame::shadowSize() const
{
    return m_shadowSize;
}

void OrbWindowFrame::setShadowOffset(int offset)
{
    if (offset == m_shadowOffset)
        return;
    m_shadowOffset = offset;
    repaintWindow();
}

int OrbWindowFrame::shadowOffset() const
{
    return m_shadowOffset;
}

void OrbWindowFrame::setAttachedEdge(Qt::Edge edge, Qt::AlignmentFlag alignment)
{
    // The edge is only stored: unlike the drawing setters, there is no equality check and no
    // repaint.
    m_attachedEdge = AttachedEdge(edge, alignment);
}

void OrbWindowFrame::clearAttachedEdge()
{
    // A zero edge and zero alignment mean nothing is attached, the same as the field's initial
    // value.
    m_attachedEdge = AttachedEdge(Qt::Edge(0), Qt::AlignmentFlag(0));
}

OrbWindowFrame::AttachedEdge OrbWindowFrame::attachedEdge() const
{
    return m_attachedEdge;
}
