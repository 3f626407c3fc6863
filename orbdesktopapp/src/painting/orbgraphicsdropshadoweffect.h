// A blurred, coloured shadow offset from the widget's shape, drawn under the widget at the
// effect's opacity. Shadows of opaque widgets depend only on size and settings, so they are
// blurred once per combination and kept in the UI hub's shadow cache.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

#include "painting/orbgraphicsopacityeffect.h"
#include "styles/orbstyle.h"

class OrbGraphicsDropShadowEffect : public OrbGraphicsOpacityEffect
{
    Q_OBJECT
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(double xOffset READ xOffset WRITE setXOffset NOTIFY offsetChanged)
    Q_PROPERTY(double yOffset READ yOffset WRITE setYOffset NOTIFY offsetChanged)
    Q_PROPERTY(double blurRadius READ blurRadius WRITE setBlurRadius NOTIFY blurRadiusChanged)

public:
    // Enabled at once, also at opacity 1.
    explicit OrbGraphicsDropShadowEffect(QWidget *widget);
    ~OrbGraphicsDropShadowEffect() override;

    QPointF offset() const;
    double xOffset() const;
    double yOffset() const;
    double blurRadius() const;
    QColor color() const;

    void setOffset(const QPointF &offset);
    void setXOffset(double x);
    void setYOffset(double y);
    // Below 0 (and NaN) counts as 0.
    void setBlurRadius(double radius);
    void setColor(const QColor &color);

    // The rect and the shadow's rect: the rect moved by the offset and grown by twice the blur
    // radius on every side.
    QRectF boundingRectFor(const QRectF &rect) const override;

signals:
    void offsetChanged(QPointF offset);
    // Declared for the property set of effects; the shadow has no padding to change.
    void paddingChanged(OrbMargins padding);
    void blurRadiusChanged(double blurRadius);
    void colorChanged(QColor color);

protected:
    void draw(QPainter *painter) override;

private:
    QImage shadowImage(const QPixmap &source) const;

    QPointF m_offset = QPointF(8, 8);
    double m_blurRadius = 1.0;
    QColor m_color = QColor(63, 63, 63, 180);
};
