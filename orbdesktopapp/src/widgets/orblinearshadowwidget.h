// A mouse-transparent strip laid over one edge of a target widget that paints a soft shadow
// fading away from that edge. It follows the target's geometry, parent and visibility; its blurred
// source is built once per scale, depth and colour and shared through the UI hub's shadow cache.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include "animators/orbvisibilityanimatable.h"
#include "styles/orbstyleable.h"

// A square of side core + 2 x margin (logical pixels, at the scale) holding a core square inset by
// the radius, blurred by the radius and filled with the colour.
QPixmap shadowSourcePixmap(double scale, int margin, int core, int radius, const QColor &color);

class OrbLinearShadowWidget : public QWidget, public OrbStyleable, public OrbVisibilityAnimatable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    enum AttachMode {
        // Not attached: the owner places the strip; only its depth is fixed.
        Detached = 0,
        // Beside the target, outside it.
        Outside = 1,
        // Along the edge, inside the target.
        Inside = 2,
    };

    // edge is one Qt::Edge.
    OrbLinearShadowWidget(int styleType, int edge, int attachMode, QWidget *target,
                          bool noStyle = false);
    ~OrbLinearShadowWidget() override;

    int edge() const;
    int attachMode() const;
    QWidget *target() const;
    // The depth in logical pixels.
    void setShadowSize(int size);
    int shadowSize() const;
    void setColor(const QColor &color);
    QColor color() const;

    // The cache key of the source this strip paints with at the scale.
    QString sourceKey(double scale) const;

    void applyStyle() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Private;
    // A child object: the watcher's connections end with it.
    Private *d;
};
