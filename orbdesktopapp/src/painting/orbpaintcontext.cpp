/*
 * Sets up a painter to draw a widget or another device in logical coordinates aligned to device
 * pixels, and draws debug overlays. A context either begins its own painter on a device or wraps
 * an external painter along with a style option's rect. setupPainterScaling saves the painter
 * state and records the device ratio; at fractional ratios it also shifts the origin and the
 * rect's edges onto whole device pixels. A process-wide registry counts the contexts open on each
 * device in order to warn about nesting. The destructor decrements that count and restores the
 * painter state. The dbg methods draw translucent frame bands, rect marks and corner markers with
 * one-device-pixel lines.
 */
#include "painting/orbpaintcontext.h"

#include <QDebug>
#include <QHash>
#include <QPaintDevice>
#include <QPainterPath>
#include <QStyleOption>
#include <QWidget>
#include <cmath>

#include "painting/orbbuttonpainter.h"
#include "painting/orbcolors.h"
#include "painting/orbframepainter.h"
#include "painting/orbicon.h"
#include "painting/orbpainting.h"

namespace {

constexpr double contextEpsilon = 1e-12;

// first is the context that opened the entry; count is how many are open on that device.
struct ActiveContext
{
    OrbPaintContext *first = nullptr;
    int count = 0;
};

// Devices being painted through a context, with how many contexts are open on each.
QHash<QPaintDevice *, ActiveContext> &activeContexts()
{
    // Keyed by device pointer; an entry lives while its count is positive.
    static QHash<QPaintDevice *, ActiveContext> registry;
    return registry;
}

QString deviceName(QPaintDevice *device)
{
    // Names a device for the nesting warning: a button's text, else its icon's name, else the
    // widget's object name, else the address.
    if (device->devType() == QInternal::Widget) {
        auto *widget = static_cast<QWidget *>(device);
        if (const auto *button = qobject_cast<OrbButtonPainter *>(widget)) {
            if (!button->text().isEmpty())
                return button->text();
            if (button->icon() && !button->icon()->name().isEmpty())
                return button->icon()->name();
        }
        if (!widget->objectName().isEmpty())
            return widget->objectName();
    }
    // Zero-padded hex with a minimum width of 8: address 0x1a2b gives "0x00001a2b", and a wider
    // address prints in full.
    return QStringLiteral("0x%1").arg(quintptr(device), 8, 16, QLatin1Char('0'));
}

// Widgets measure themselves in logical pixels; images, pixmaps and the other devices in device
// pixels.
QRect logicalRect(const QPaintDevice *device)
{
    if (device->width() <= 0 || device->height() <= 0)
        return QRect();
    if (device->devType() == QInternal::Widget)
        return QRect(0, 0, device->width(), device->height());
    // A null pixmap reports a ratio of 0.
    const double ratio = device->devicePixelRatioF() > 0.0 ? device->devicePixelRatioF() : 1.0;
    // E.g. a 300×150 pixmap at ratio 1.5 gives a logical 200×100.
    return QRect(0, 0, qRound(device->width() / ratio), qRound(device->height() / ratio));
}

double roundingError(double value)
{
    // The signed distance to the nearest whole number: 2.3 gives -0.3, and 2.7 gives 0.3.
    return std::round(value) - value;
}

} // namespace

OrbPaintContext::OrbPaintContext(QPaintDevice *device)
{
    // A null device, or one with no area, is never begun; setupPainterScaling then finds an
    // inactive painter, warns, and records no device.
    const QRect area = device ? logicalRect(device) : QRect();
    if (!area.isEmpty())
        m_painter.begin(device);
    setupPainterScaling(area);
}

OrbPaintContext::OrbPaintContext(QPainter *painter, const QStyleOption *option)
    : m_externalPainter(painter)
{
    // Without an option the rect is empty, but scaling and registration still happen when the
    // painter is active.
    setupPainterScaling(option ? option->rect : QRect());
}

OrbPaintContext::~OrbPaintContext()
{
    // A context whose setup failed never saved the painter or registered, so it has nothing to
    // undo.
    if (!m_device)
        return;
    if (OrbPainting::dbgPaintOrbPaintContext())
        dbgPaintContext();
    QHash<QPaintDevice *, ActiveContext> &registry = activeContexts();
    const auto entry = registry.find(m_device);
    // The entry is removed when its count reaches zero, whichever context opened it.
    if (entry != registry.end() && --entry->count <= 0)
        registry.erase(entry);
    // Balances the save in setupPainterScaling, which also removes the aligning translation from
    // an external painter.
    painter()->restore();
}

QPainter *OrbPaintContext::painter()
{
    return m_externalPainter ? m_externalPainter : &m_painter;
}

void OrbPaintContext::setupPainterScaling(const QRect &rect)
{
    QPainter *p = painter();
    // An inactive painter (a device it could not begin on) counts as having no device.
    QPaintDevice *device = p->isActive() ? p->device() : nullptr;
    if (!device) {
        qWarning() << "Trying to init null device painter!";
        return;
    }
    // A second setup would save twice and register twice against the destructor's single restore
    // and decrement.
    if (m_device) {
        qWarning() << "OrbPaintContext: painter scaling is already set up";
        return;
    }

    // Saved before the translation, so the destructor's restore removes it.
    p->save();
    m_device = device;
    m_scale = device->devicePixelRatioF();
    QRectF area(rect);

    // At whole ratios, whole logical coordinates already land on device pixels, so the rect is
    // kept as given.
    if (std::abs(m_scale - std::trunc(m_scale)) > contextEpsilon) {
        // Move the logical origin onto a device pixel, then each edge of the rect.
        const QTransform transform = p->deviceTransform();
        const double dx = transform.dx();
        const double dy = transform.dy();
        const double ex = roundingError(dx);
        const double ey = roundingError(dy);
        // Shifting by the origin's rounding error puts it on a whole device pixel: dx 10.4 gives
        // ex -0.4, so at ratio 1.5 the painter moves -0.267 logical and the origin lands on 10.
        p->translate(ex / m_scale, ey / m_scale);

        // Each edge's error is measured in device pixels against the origin as it was before the
        // translation.
        const double eLeft = roundingError(area.left() * m_scale + dx);
        const double eTop = roundingError(area.top() * m_scale + dy);
        const double eRight = roundingError((area.left() + area.width()) * m_scale + dx);
        const double eBottom = roundingError((area.top() + area.height()) * m_scale + dy);
        // Each edge moves by its own error minus the origin's, so all four edges land on device
        // pixels after the translation. E.g. dx 10.4, ratio 1.5, left 1: eLeft 0.1, the new left
        // is 1.333, and it lands on device pixel 12.
        area = QRectF(area.left() - (ex - eLeft) / m_scale, area.top() - (ey - eTop) / m_scale,
                      area.width() - (ex - eRight - (ex - eLeft)) / m_scale,
                      area.height() - (ey - eBottom - (ey - eTop)) / m_scale);
    }
    m_rect = area;

    QHash<QPaintDevice *, ActiveContext> &registry = activeContexts();
    const auto entry = registry.find(device);
    // A nested context on a registered device only raises the count and warns; first stays the
    // outer one.
    if (entry != registry.end()) {
        qWarning() << "OrbPaintContext: Recursive context creation detected for"
                   << deviceName(device);
        ++entry->count;
    } else {
        registry.insert(device, ActiveContext{this, 1});
    }
}

QRectF OrbPaintContext::snapRect(const QRectF &rect) const
{
    return snapRectToScale(rect, m_scale);
}

QPen OrbPaintContext::debugPen(const QColor &color) const
{
    // A width of one device pixel, expressed in logical units.
    return QPen(color, 1.0 / m_scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void OrbPaintContext::dbgFillFrameArea(const QRectF &outer, const QRectF &inner,
                                       const QColor &color)
{
    QPainter *p = painter();
    if (!p->isActive())
        return;
    p->save();
    QPainterPath area;
    // Odd-even filling of the two rects fills only the band between them and leaves the inner rect
    // hollow.
    area.setFillRule(Qt::OddEvenFill);
    area.addRect(outer);
    area.addRect(inner);
    p->setPen(Qt::NoPen);
    p->setBrush(colorWithAlpha(color, 0.2));
    p->drawPath(area);
    p->setPen(debugPen(color));
    p->setBrush(Qt::NoBrush);
    p->drawRect(outer);
    p->restore();
}

void OrbPaintContext::dbgFillRect(const QRectF &rect, const QColor &color)
{
    QPainter *p = painter();
    if (!p->isActive())
        return;
    const QColor faint = colorWithAlpha(color, 0.3);
    p->save();
    p->setPen(debugPen(faint));
    p->setBrush(faint);
    p->drawRect(rect);
    p->restore();
}

void OrbPaintContext::dbgMarkRect(const QRectF &rect, const QColor &color, bool outline,
                                  bool diagonals)
{
    QPainter *p = painter();
    // There is nothing to draw when both outline and diagonals are off.
    if (!p->isActive() || (!outline && !diagonals))
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(debugPen(color));
    p->setBrush(Qt::NoBrush);
    if (outline)
        p->drawRect(rect);
    if (diagonals) {
        p->drawLine(rect.topLeft(), rect.bottomRight());
        p->drawLine(rect.topRight(), rect.bottomLeft());
    }
    p->restore();
}

void OrbPaintContext::dbgPaintFrame(OrbFramePainter *frame)
{
    if (!frame)
        return;
    // The nested boxes are peeled from the context rect: margins, then borders, then padding, each
    // snapped; each band is tinted in its own colour.
    const QRectF outer = snapRect(m_rect);
    const QRectF border = snapRect(outer.marginsRemoved(QMarginsF(frame->margins())));
    const QRectF padding = snapRect(border.marginsRemoved(QMarginsF(frame->borderWidths())));
    const QRectF content = snapRect(padding.marginsRemoved(QMarginsF(frame->padding())));
    dbgFillFrameArea(outer, border, OrbPainting::dbgMarginsColor);
    dbgFillFrameArea(border, padding, OrbPainting::dbgBordersColor);
    dbgFillFrameArea(padding, content, OrbPainting::dbgPaddingColor);
    dbgFillRect(content, OrbPainting::dbgContentColor);
}

void OrbPaintContext::dbgPaintButton(OrbButtonPainter *button)
{
    if (!button)
        return;
    const QRect rects[] = {button->iconRect(), button->textRect(), button->secondaryTextRect(),
                           button->arrowRect()};
    for (const QRect &rect : rects) {
        // Only valid rects are outlined.
        if (rect.isValid())
            dbgMarkRect(snapRect(QRectF(rect)), OrbPainting::dbgRectColor, true, false);
    }
}

void OrbPaintContext::dbgPaintContentsMargins(QWidget *widget)
{
    if (!widget)
        return;
    // The margins are aligned to device pixels at the context's scale before they are removed from
    // the rect.
    const QMarginsF margins =
            OrbPainting::alignToDevicePixels(QMarginsF(widget->contentsMargins()), m_scale);
    const QRectF inner = m_rect.marginsRemoved(margins);
    dbgFillFrameArea(m_rect, inner, OrbPainting::dbgPaddingColor);
    dbgFillRect(inner, OrbPainting::dbgContentColor);
}

void OrbPaintContext::dbgPaintContext()
{
    QPainter *p = painter();
    if (!p->isActive() || m_rect.isEmpty())
        return;
    // Marker sizes are counted in device pixels: one pixel thick and six long.
    const double pixel = 1.0 / m_scale;
    const double bar = 6.0 * pixel;
    const double left = m_rect.left();
    const double top = m_rect.top();
    const double right = m_rect.left() + m_rect.width();
    const double bottom = m_rect.top() + m_rect.height();
    const QColor blue(0, 162, 232);
    const QColor green(13, 255, 78);

    p->save();
    const auto corner = [&](double x, double y, double xSign, double ySign, const QColor &color) {
        // x, y is the corner; the bars run inwards along both edges.
        const double bx = xSign > 0 ? x : x - bar;
        const double by = ySign > 0 ? y : y - pixel;
        p->fillRect(QRectF(bx, by, bar, pixel), color);
        const double vx = xSign > 0 ? x : x - pixel;
        const double vy = ySign > 0 ? y : y - bar;
        p->fillRect(QRectF(vx, vy, pixel, bar), color);
        const double sx = xSign > 0 ? x : x - 2 * pixel;
        const double sy = ySign > 0 ? y : y - 2 * pixel;
        p->fillRect(QRectF(sx, sy, 2 * pixel, 2 * pixel), Qt::red);
    };
    // Opposite corners share a colour: top-left and bottom-right are blue, the other two green.
    corner(left, top, 1, 1, blue);
    corner(right, top, -1, 1, green);
    corner(left, bottom, 1, -1, green);
    corner(right, bottom, -1, -1, blue);

    // Faint diagonals across the whole rect show its extent without hiding the content.
    p->setOpacity(0.3);
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setPen(QPen(Qt::red, pixel, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p->drawLine(QPointF(left, top), QPointF(right, bottom));
    p->drawLine(QPointF(right, top), QPointF(left, bottom));
    p->restore();
}
