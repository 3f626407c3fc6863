// The values a framework window draws itself and its shadow with: background, border, corner
// radii or an outline of its own, shadow colour, size and offset, and the edge a popup is
// attached to. Themes set them; the window's paint and the custom shadow read them.
#pragma once

#include <QBrush>
#include <QColor>
#include <QObject>
#include <QPainterPath>
#include <QPair>
#include <QPointer>
#include <QSizeF>

#include "styles/orbstyle.h"

class OrbNativeWindowUtils;

class OrbWindowFrame : public QObject
{
    Q_OBJECT

public:
    // The window's outline for a size at a scale; replaces the rounded rectangle when set.
    using ShapeProvider = QPainterPath (*)(const OrbWindowFrame *frame, const QSizeF &size,
                                           double scale);
    using AttachedEdge = QPair<Qt::Edge, Qt::AlignmentFlag>;

    OrbWindowFrame(OrbNativeWindowUtils *parent, QWidget *window);
    ~OrbWindowFrame() override;

    QWidget *window() const;

    // Always applies and repaints.
    void setBackground(const QBrush &brush);
    QBrush background() const;

    // The setters below repaint the window only when the value changes.
    void setBorderColor(const QColor &color);
    QColor borderColor() const;
    void setBorderWidth(int width);
    int borderWidth() const;
    // 0 while the window is maximised or full screen.
    int effectiveBorderWidth() const;
    // Top-left, top-right, bottom-right, bottom-left.
    void setCornerRadii(int topLeft, int topRight, int bottomRight, int bottomLeft);
    OrbMargins cornerRadii() const;
    bool hasCornerRadii() const;
    void setShapeProvider(ShapeProvider provider);
    ShapeProvider shapeProvider() const;
    void setShadowColor(const QColor &color);
    QColor shadowColor() const;
    void setShadowSize(int size);
    int shadowSize() const;
    void setShadowOffset(int offset);
    int shadowOffset() const;

    void setAttachedEdge(Qt::Edge edge, Qt::AlignmentFlag alignment);
    void clearAttachedEdge();
    AttachedEdge attachedEdge() const;

signals:
    void shadowColorChanged(QColor c);

private:
    void repaintWindow();

    QPointer<QWidget> m_window;
    QColor m_borderColor;
    int m_borderWidth = 0;
    ShapeProvider m_shapeProvider = nullptr;
    OrbMargins m_cornerRadii;
    QColor m_shadowColor;
    int m_shadowSize = 0;
    int m_shadowOffset = 0;
    AttachedEdge m_attachedEdge{Qt::Edge(0), Qt::AlignmentFlag(0)};
};
