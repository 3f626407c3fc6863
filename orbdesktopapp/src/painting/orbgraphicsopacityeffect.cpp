/*
 * A graphics effect that draws its widget at an opacity from 0 to 1, optionally shifted towards
 * one edge as opacity falls. Source caching keeps the widget's pixmap between paints while the
 * widget's place and size stay the same; while it is on, visible scroll areas in the widget get a
 * ForceRepaintEffect on their viewport and scroll bars. stopSourceCaching, also run by the
 * destructor, drops the cache and takes those effects off.
 */
#include "painting/orbgraphicsopacityeffect.h"

#include <QAbstractScrollArea>
#include <QDebug>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <cmath>

namespace {

constexpr double opacityEpsilon = 1e-12;

bool fuzzyEqual(double a, double b)
{
    return qFuzzyCompare(1.0 + a, 1.0 + b);
}

void drawSourceAt(QPainter *painter, const QPixmap &pixmap, const QPointF &position, double opacity)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setOpacity(opacity);
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(position, pixmap);
    painter->restore();
}

} // namespace

OrbGraphicsOpacityEffect::OrbGraphicsOpacityEffect(QWidget *widget)
    : QGraphicsEffect(widget)
    , m_widget(widget)
{
    // The effect starts disabled and installs itself on the widget, so the widget paints normally
    // until an opacity or slide is set.
    setEnabled(false);
    if (widget)
        widget->setGraphicsEffect(this);
}

OrbGraphicsOpacityEffect::~OrbGraphicsOpacityEffect()
{
    stopSourceCaching();
}

double OrbGraphicsOpacityEffect::opacity() const
{
    return m_opacity;
}

void OrbGraphicsOpacityEffect::setOpacity(double opacity)
{
    if (m_widget && m_widget->testAttribute(Qt::WA_WState_InPaintEvent) &&
        std::abs(opacity) <= opacityEpsilon)
        qCritical() << "WARNING! DONT SET GRAPHICS OPACITY TO 0 INSIDE PAINT EVENT\n"
                       "OrbGraphicsOpacityEffect::draw() will call original paintEvent only if "
                       "opacity is not 0.0.\nSo if you call effect->setOpacity(0.0) inside paint "
                       "event, you will never get into this paint event!";

    // NaN fails both comparisons and counts as 0; with auto-disable on, the effect runs only while
    // opacity is not 1.
    const double clamped = opacity > 1.0 ? 1.0 : (opacity > 0.0 ? opacity : 0.0);
    if (fuzzyEqual(clamped, m_opacity))
        return;
    m_opacity = clamped;
    if (m_autoDisable)
        setEnabled(!fuzzyEqual(m_opacity, 1.0));
    update();
}

void OrbGraphicsOpacityEffect::setSlideParams(Qt::Edge edge, int distance)
{
    if (edge == m_slideEdge && distance == m_slideDistance)
        return;
    m_slideEdge = edge;
    m_slideDistance = distance;
    update();
}

void OrbGraphicsOpacityEffect::setAutoDisable(bool on)
{
    if (on == m_autoDisable)
        return;
    m_autoDisable = on;
    // Turning auto-disable off enables the effect at any opacity.
    setEnabled(!on || !fuzzyEqual(m_opacity, 1.0));
}

QWidget *OrbGraphicsOpacityEffect::widget() const
{
    return m_widget;
}

QPointF OrbGraphicsOpacityEffect::slideOffset() const
{
    if (m_slideDistance == 0)
        return QPointF();
    // The shift grows as opacity falls: at opacity 0.25 and distance 40 it is 30, so a TopEdge
    // slide draws 30 pixels higher; at opacity 1 it is 0.
    const double shift = (1.0 - m_opacity) * m_slideDistance;
    switch (m_slideEdge) {
    case Qt::TopEdge:
        return QPointF(0, -shift);
    case Qt::LeftEdge:
        return QPointF(-shift, 0);
    case Qt::RightEdge:
        return QPointF(shift, 0);
    case Qt::BottomEdge:
        return QPointF(0, shift);
    default:
        return QPointF();
    }
}

void OrbGraphicsOpacityEffect::startSourceCaching()
{
    if (!m_widget || m_sourceCaching)
        return;
    m_sourceCaching = true;
    m_cachedPixmap = QPixmap();

    // Scroll bars whose policy is ScrollBarAlwaysOff get no effect.
    const auto areas = m_widget->findChildren<QAbstractScrollArea *>();
    for (QAbstractScrollArea *area : areas) {
        if (!area->isVisibleTo(m_widget))
            continue;
        QVector<QWidget *> targets{area->viewport()};
        if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            targets.append(area->horizontalScrollBar());
        if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            targets.append(area->verticalScrollBar());
        for (QWidget *target : qAsConst(targets)) {
            if (!target)
                continue;
            // Each effect draws its target's pixmap unchanged, so the target's content is still
            // painted through an effect of its own.
            auto *effect = new ForceRepaintEffect(target);
            effect->setObjectName(QStringLiteral("ForceRepaintEffect"));
            target->setGraphicsEffect(effect);
            m_forceRepaintEffects.append(effect);
        }
    }
}

void OrbGraphicsOpacityEffect::stopSourceCaching()
{
    if (!m_sourceCaching)
        return;
    m_sourceCaching = false;
    m_cachedPixmap = QPixmap();
    while (!m_forceRepaintEffects.isEmpty()) {
        // A force-repaint effect that another effect has replaced is already gone.
        const QPointer<ForceRepaintEffect> effect = m_forceRepaintEffects.takeLast();
        if (!effect)
            continue;
        QWidget *target = effect->widget();
        // Replacing the widget's effect with null deletes the effect through Qt; an effect no
        // longer installed there is deleted later by itself.
        if (target && target->graphicsEffect() == effect)
            target->setGraphicsEffect(nullptr);
        else
            effect->deleteLater();
    }
}

bool OrbGraphicsOpacityEffect::isCachedPixmapValid() const
{
    if (m_cachedPixmap.isNull() || !m_widget)
        return false;
    // The cache is checked against the widget's place in its window and its padded size, so moving
    // or resizing the widget renders it again.
    const QPoint position =
            m_widget->isWindow() ? QPoint(0, 0) : m_widget->mapTo(m_widget->window(), QPoint(0, 0));
    const QRectF expected = boundingRectFor(QRectF(position, m_widget->size()));
    const double ratio = m_cachedPixmap.devicePixelRatioF();
    // The pixmap's size is brought back to logical pixels before it is compared with the expected
    // rect.
    const QRectF cached(m_cachedOffset, QSizeF(qRound(m_cachedPixmap.width() / ratio),
                                               qRound(m_cachedPixmap.height() / ratio)));
    // QRectF compares fuzzily.
    return expected == cached;
}

QPixmap OrbGraphicsOpacityEffect::currentSourcePixmap(QPoint *offset, PixmapPadMode mode)
{
    if (m_sourceCaching) {
        // Only a missed or stale cache asks for a new source pixmap; a null result falls through
        // to an uncached request.
        if (!isCachedPixmapValid())
            m_cachedPixmap = sourcePixmap(Qt::DeviceCoordinates, &m_cachedOffset, mode);
        if (!m_cachedPixmap.isNull()) {
            *offset = m_cachedOffset;
            return m_cachedPixmap;
        }
    }
    return sourcePixmap(Qt::DeviceCoordinates, offset, mode);
}

void OrbGraphicsOpacityEffect::draw(QPainter *painter)
{
    // At opacity 0 no source pixmap is requested, so the widget's paint event does not run at all.
    if (std::abs(m_opacity) <= opacityEpsilon)
        return;
    QPoint offset;
    const QPixmap pixmap = currentSourcePixmap(&offset, NoPad);
    if (pixmap.isNull())
        return;
    // The identity transform draws the device-coordinate pixmap at its device offset plus the
    // slide.
    drawSourceAt(painter, pixmap, QPointF(offset) + slideOffset(), m_opacity);
}

OrbGraphicsOpacityEffect::ForceRepaintEffect::ForceRepaintEffect(QWidget *widget)
    : QGraphicsEffect(widget)
    , m_widget(widget)
{}

QWidget *OrbGraphicsOpacityEffect::ForceRepaintEffect::widget() const
{
    return m_widget;
}

void OrbGraphicsOpacityEffect::ForceRepaintEffect::draw(QPainter *painter)
{
    QPoint offset;
    // Draws at full opacity without any change.
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, NoPad);
    if (pixmap.isNull())
        return;
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
