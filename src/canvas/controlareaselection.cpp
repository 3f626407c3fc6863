#include "canvas/controlareaselection.h"

ControlAreaSelection::ControlAreaSelection(int id, QObject *parent)
    : AbstractControl(id, parent)
{}

bool ControlAreaSelection::beginSelection(const QPointF &pos)
{
    show();
    m_toolbarVisible = false;
    if (!m_drawing)
        m_selectionPath = QPainterPath();
    if (m_selectionPath.isEmpty())
        m_selectionPath.moveTo(pos);
    m_drawing = true;
    return true;
}

bool ControlAreaSelection::extendSelection(const QPointF &pos, int)
{
    if (!m_drawing)
        return false;
    m_selectionPath.lineTo(pos);
    return true;
}

bool ControlAreaSelection::finishSelection()
{
    if (m_selectionPath.isEmpty())
        return false;
    m_toolbarVisible = true;
    m_drawing = false;
    return true;
}

void ControlAreaSelection::clearSelection()
{
    m_selectionPath = QPainterPath();
    m_toolbarVisible = false;
    hide();
}

int ControlAreaSelection::selectionType() const
{
    return m_selectionType;
}

void ControlAreaSelection::setSelectionType(int type)
{
    m_selectionType = type;
    m_selectionPath = QPainterPath();
    hide();
}

bool ControlAreaSelection::isToolbarVisible() const
{
    return m_toolbarVisible;
}

bool ControlAreaSelection::isDrawing() const
{
    return m_drawing;
}

QPainterPath ControlAreaSelection::sceneShape() const
{
    return m_selectionPath;
}

QRectF ControlAreaSelection::boundingRect() const
{
    return QRectF();
}

void ControlAreaSelection::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}
