#include "painting/orbgraphicsopacityeffect.h"

#include <QPainter>
#include <QWidget>

OrbGraphicsOpacityEffect::OrbGraphicsOpacityEffect(QWidget *widget)
    : QGraphicsEffect(widget)
{
    if (widget)
        widget->setGraphicsEffect(this);
}

OrbGraphicsOpacityEffect::~OrbGraphicsOpacityEffect() = default;

double OrbGraphicsOpacityEffect::opacity() const
{
    return m_opacity;
}

void OrbGraphicsOpacityEffect::setOpacity(double opacity)
{
    opacity = qIsNaN(opacity) ? 0.0 : qBound(0.0, opacity, 1.0);
    if (qAbs(opacity - m_opacity) <= 1e-12)
        return;
    m_opacity = opacity;
    update();
}

void OrbGraphicsOpacityEffect::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset);
    if (pixmap.isNull())
        return;
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setOpacity(m_opacity);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
