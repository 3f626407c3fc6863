// Painting mix-in that gives a framework widget its box: outer margins, a border of given widths,
// a background, rounded corners and an inner padding, the colours chosen from state-colour sets
// by the widget's animated state. A widget inherits it beside QWidget, forwards its size to it
// (setSize) and calls paintFrame from its paint event.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>
#include <QWidget>

#include "animators/orbvisibilityanimatable.h"
#include "styles/orbstyle.h"

class OrbPaintContext;
class OrbWidgetStateAnimator;

class OrbFramePainter : public OrbVisibilityAnimatable
{
public:
    explicit OrbFramePainter(QWidget *widget);
    ~OrbFramePainter() override;

    OrbMargins margins() const;
    virtual void setMargins(const OrbMargins &margins);
    OrbMargins borderWidths() const;
    void setBorderWidths(const OrbMargins &widths);
    // Top-left, top-right, bottom-right and bottom-left, in the left, top, right and bottom
    // fields.
    OrbMargins cornerRadii() const;
    void setCornerRadii(const OrbMargins &radii);
    virtual OrbMargins padding() const;
    virtual void setPadding(const OrbMargins &padding);

    OrbStateColors borderColors() const;
    void setBorderColors(const OrbStateColors &colors);
    OrbStateColors backgroundColors() const;
    void setBackgroundColors(const OrbStateColors &colors);
    // An empty pattern draws a solid border.
    void setDashPattern(const QVector<qreal> &pattern, double offset);
    // An OrbPainting::PenOverlapping value.
    void setPenOverlapping(int mode);

    // The opacity at which an owning widget paints.
    double opacity() const;
    // Null when none was given or it is gone.
    QWidget *widget() const;
    // The frame painter that paints the widget (the first one made for it), null when none does.
    static OrbFramePainter *forWidget(const QWidget *widget);

    // The widget's size; the frame rect keeps its top-left.
    void setSize(const QSize &size);
    void setFrameRect(const QRect &rect);
    QRect frameRect() const;
    // The frame rect less margins, borders and padding; null while the geometry is invalid.
    QRect contentRect();

    // Exactly the decoration: margins, borders and padding.
    virtual QSize sizeHint();
    virtual QSize minimumSizeHint();
    virtual void ensureGeometryIsValid();

    void invalidateGeometry();
    void requestGeometryUpdate();
    void requestRepaint();

    // Border and background mixed by the animator's progresses.
    void paintFrame(OrbPaintContext &context, const OrbWidgetStateAnimator &animator);
    void drawFrame(OrbPaintContext &context, const QColor &borderColor,
                   const QColor &backgroundColor);

protected:
    // Called whenever the geometry became dirty.
    virtual void geometryInvalidated();
    // Called after a geometry change; repaints.
    virtual void geometryChanged();
    // Schedules a repaint of the widget while it exists.
    virtual void update();

    bool isGeometryDirty() const { return m_geometryDirty; }

private:
    void changeGeometry();
    void drawStrips(OrbPaintContext &context, const QRectF &rect, const QColor &borderColor,
                    const QColor &backgroundColor);

    OrbMargins m_margins;
    OrbMargins m_borderWidths;
    OrbStateColors m_borderColors;
    OrbMargins m_cornerRadii;
    double m_dashOffset = 0.0;
    QVector<qreal> m_dashPattern;
    int m_penOverlapping = 0;
    OrbStateColors m_backgroundColors;
    OrbMargins m_padding;
    double m_opacity = 1.0;
    bool m_geometryDirty = true;
    QRect m_frameRect;
    QRect m_contentRect;
    QPointer<QWidget> m_widget;
    // The key of this painter's entry in the painter-by-widget table, null without one.
    const QWidget *m_registeredWidget = nullptr;
};
