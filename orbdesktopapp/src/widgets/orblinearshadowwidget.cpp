/*
 * Paints a soft shadow strip from a blurred square. shadowSourcePixmap draws a black square inset
 * by the blur radius, blurs it and recolours it. paintEvent cuts that source into two faded end
 * caps and a one-pixel middle row stretched along the strip. Sources are shared in the UI hub's
 * shadow cache under the key sourceKey builds, so equal strips are blurred once per scale. Private
 * follows the target through a geometry watcher: on each parent, geometry or visibility change it
 * re-parents the strip to the host, places it on the chosen edge and raises it. A detached strip
 * only gets its fixed depth.
 */
#include "widgets/orblinearshadowwidget.h"

#include <QPainter>
#include <QPointer>
#include <cmath>

#include "eventfilters/orbgeometrywatcher.h"
#include "orbui.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "painting/orbpixmapcache.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"

QPixmap shadowSourcePixmap(double scale, int margin, int core, int radius, const QColor &color)
{
    // With the paint call's arguments (margin 2s, core 1, radius s) the side is 4s + 1; at s = 4
    // and scale 2 that is 17 logical and 34 device pixels.
    const int side = core + 2 * margin;
    const QSize deviceSize(qRound(side * scale), qRound(side * scale));
    // A zero depth or scale gives an empty size and a null pixmap, which paintEvent skips.
    if (deviceSize.isEmpty())
        return QPixmap();
    // Drawn in device pixels: Qt's blur knows nothing of the device pixel ratio, so the radius
    // is scaled with the picture to keep the shadow's look at every scale.
    QImage square(deviceSize, QImage::Format_ARGB32_Premultiplied);
    square.fill(0);
    {
        QPainter painter(&square);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const double inset = radius * scale;
        // The black core keeps a clear border of one radius on each side, so the blur tail fits
        // inside the square: at s = 4, scale 2 it spans device pixels 8 to 26.
        painter.fillRect(QRectF(inset, inset, deviceSize.width() - 2 * inset,
                                deviceSize.height() - 2 * inset),
                         Qt::black);
    }
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        QPainter painter(&image);
        OrbPainting::blurImage(&painter, square, radius * scale, false, true);
        // SourceIn keeps the blurred alpha as the coverage of the given colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    if (image.size() != deviceSize)
        image = image.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Tagging the ratio makes the pixmap measure its side in logical pixels when drawn.
    image.setDevicePixelRatio(scale);
    return QPixmap::fromImage(image);
}

class OrbLinearShadowWidget::Private : public QObject
{
public:
    Private(OrbLinearShadowWidget *owner, int edge, int attachMode, QWidget *target)
        : QObject(owner)
        , owner(owner)
        , edge(edge)
        , attachMode(attachMode)
        , target(target)
    {}
    // The watcher is a child of the target, not of this object, so it is deleted here; the guarded
    // pointer is null if the target already took it down.
    ~Private() override { delete watcher; }

    // The widget the strip lives in: the target's parent, or the target itself when it is a
    // window, so that no strip ever becomes a window of its own.
    QWidget *host() const;
    void attach();
    void placeOnTarget();
    void fixDepth();
    // The side towards which the shadow fades out.
    int fadeEdge() const;

    OrbLinearShadowWidget *owner;
    // One Qt::Edge value; placeOnTarget leaves the geometry alone for any other.
    int edge;
    int attachMode;
    // Depth in logical pixels, never negative; 0 paints nothing.
    int size = 0;
    QColor color;
    // Guarded, so after the target is deleted host() returns null and placeOnTarget does nothing.
    QPointer<QWidget> target;
    // A child of the target; it goes with the strip.
    QPointer<OrbGeometryWatcher> watcher;
};

QWidget *OrbLinearShadowWidget::Private::host() const
{
    if (!target)
        return nullptr;
    // Any other target's strip is its sibling, so it is placed in the parent's coordinates.
    return target->isWindow() ? target.data() : target->parentWidget();
}

void OrbLinearShadowWidget::Private::attach()
{
    // Needs a live target: the constructor calls attach only when one was given.
    watcher = new OrbGeometryWatcher(target, OrbGeometryWatcher::ParentMode);
    connect(watcher, &OrbGeometryWatcher::parentWidgetChanged, this, [this] {
        // When the target loses its parent the host is null and the strip is left without a
        // parent.
        owner->setParent(host());
        placeOnTarget();
        // Raising keeps the strip drawn over its siblings, the target among them.
        owner->raise();
    });
    connect(watcher, &OrbGeometryWatcher::visibilityChanged, this, [this](bool visible) {
        // Shown only while the target is visible and a host exists, so the strip never shows on
        // its own.
        owner->setVisible(visible && host());
        owner->raise();
    });
    connect(watcher, &OrbGeometryWatcher::geometryChanged, this, [this] { placeOnTarget(); });
    // The first placement runs the same steps as the handlers, since no signal reports the state
    // at attach time.
    owner->setParent(host());
    placeOnTarget();
    owner->raise();
    owner->setVisible(target->isVisible() && host());
    owner->raise();
}

void OrbLinearShadowWidget::Private::placeOnTarget()
{
    if (attachMode == Detached) {
        fixDepth();
        return;
    }
    if (!target)
        return;
    // A window's strip is its child, so the window's local rect is used; otherwise the target's
    // geometry in the shared parent.
    const QRect r = target->isWindow() ? target->rect() : target->geometry();
    const bool inside = attachMode == Inside;
    QRect strip;
    // Example: target geometry (10, 20, 100 x 50), size 6, right edge: Outside gives (110, 20, 6 x
    // 50), Inside gives (104, 20, 6 x 50).
    switch (edge) {
    case Qt::TopEdge:
        strip = QRect(r.left(), inside ? r.top() : r.top() - size, r.width(), size);
        break;
    case Qt::LeftEdge:
        strip = QRect(inside ? r.left() : r.left() - size, r.top(), size, r.height());
        break;
    case Qt::RightEdge:
        strip = QRect(inside ? r.left() + r.width() - size : r.left() + r.width(), r.top(), size,
                      r.height());
        break;
    case Qt::BottomEdge:
        strip = QRect(r.left(), inside ? r.top() + r.height() - size : r.top() + r.height(),
                      r.width(), size);
        break;
    default:
        return;
    }
    owner->setGeometry(strip);
}

void OrbLinearShadowWidget::Private::fixDepth()
{
    // Top and bottom strips lie across, so the depth is their height; left and right strips stand
    // upright and the depth is their width.
    if (edge == Qt::TopEdge || edge == Qt::BottomEdge)
        owner->setFixedHeight(size);
    else
        owner->setFixedWidth(size);
}

int OrbLinearShadowWidget::Private::fadeEdge() const
{
    // Outside, the shadow fades away from the target towards the edge itself; inside, it fades
    // into the target, towards the opposite side.
    if (attachMode != Inside)
        return edge;
    switch (edge) {
    case Qt::TopEdge:
        return Qt::BottomEdge;
    case Qt::BottomEdge:
        return Qt::TopEdge;
    case Qt::LeftEdge:
        return Qt::RightEdge;
    // RightEdge, and any value not matched above, fades towards the left.
    default:
        return Qt::LeftEdge;
    }
}

OrbLinearShadowWidget::OrbLinearShadowWidget(int styleType, int edge, int attachMode,
                                             QWidget *target, bool noStyle)
    : QWidget(nullptr)
    , OrbStyleable(styleType)
    , OrbVisibilityAnimatable(this)
    , d(new Private(this, edge, attachMode, target))
{
    // Clicks pass through the strip to the widgets it covers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a target, or when detached, the strip only fixes its depth, which stays 0 until
    // setShadowSize.
    if (attachMode != Detached && target)
        d->attach();
    else
        d->fixDepth();
    // noStyle leaves size and colour to the caller.
    if (!noStyle && isStyled())
        OrbLinearShadowWidget::applyStyle();
    setObjectName(QStringLiteral("LinearShadowWidget"));
}

OrbLinearShadowWidget::~OrbLinearShadowWidget()
{
    delete d;
}

int OrbLinearShadowWidget::edge() const
{
    return d->edge;
}

int OrbLinearShadowWidget::attachMode() const
{
    return d->attachMode;
}

QWidget *OrbLinearShadowWidget::target() const
{
    return d->target;
}

void OrbLinearShadowWidget::setShadowSize(int size)
{
    // Negative sizes clamp to 0; an unchanged size returns before any placement or repaint.
    size = qMax(0, size);
    if (size == d->size)
        return;
    d->size = size;
    // Attached strips get new geometry, detached ones a new fixed depth.
    d->placeOnTarget();
    update();
}

int OrbLinearShadowWidget::shadowSize() const
{
    return d->size;
}

void OrbLinearShadowWidget::setColor(const QColor &color)
{
    if (color == d->color)
        return;
    d->color = color;
    update();
}

QColor OrbLinearShadowWidget::color() const
{
    return d->color;
}

QString OrbLinearShadowWidget::sourceKey(double scale) const
{
    // The margin 2 x size stands for the whole source, since core and radius follow from the size;
    // the scale is part of the key because the pixmap holds device pixels.
    return QStringLiteral("%1-%2-%3").arg(scale).arg(2 * d->size).arg(d->color.rgba());
}

void OrbLinearShadowWidget::applyStyle()
{
    if (!isStyled())
        return;
    if (OrbStyle *style = currentStyle())
        style->applyLinearShadowStyle(this, styleType());
}

void OrbLinearShadowWidget::paintEvent(QPaintEvent *)
{
    const int s = d->size;
    // Nothing to draw for a zero depth or an invalid or fully transparent colour.
    if (s <= 0 || !d->color.isValid() || d->color.alpha() == 0)
        return;
    const double scale = devicePixelRatioF();
    const QString key = sourceKey(scale);
    QPixmap source;
    OrbUi *ui = OrbUi::instance();
    // Without the UI hub or its cache the source is built again on every paint.
    OrbPixmapCache *cache = ui ? ui->shadowCache() : nullptr;
    if (!cache || !cache->find(key, &source)) {
        source = shadowSourcePixmap(scale, 2 * s, 1, s, d->color);
        if (cache)
            cache->insert(key, source);
    }
    if (source.isNull())
        return;

    OrbPaintContext context(this);
    QPainter *painter = context.painter();
    const QRectF r = context.rect();
    // p is each end cap's length along the strip and o how far a cap reaches past the strip's end;
    // at s = 4, p = 8 and o = qRound(3.2) = 3.
    const double p = 2 * s;
    const double o = qRound(0.8 * s);
    const double depth = p * scale;
    const double w = source.width();
    const int fade = d->fadeEdge();
    QRectF targets[3];
    QRectF sources[3];
    // Left or right fade: an upright strip whose slice across the depth comes from the source's
    // left or right border, where the blur tail lies.
    if (fade == Qt::LeftEdge || fade == Qt::RightEdge) {
        const double width = r.width() * scale;
        const double x = fade == Qt::LeftEdge ? 0.0 : w - width;
        // Example, s = 4, scale 1, a rect 100 tall from 0: top cap -3 to 5, bottom cap 95 to 103,
        // and the middle fills 5 to 95.
        targets[0] = QRectF(r.left(), r.top() - o, r.width(), p);
        targets[2] = QRectF(r.left(), r.bottom() - p + o, r.width(), p);
        targets[1] = QRectF(targets[0].bottomLeft(), targets[2].topRight());
        sources[0] = QRectF(x, 0, width, depth);
        // The bottom cap's source starts one device pixel below the top cap's, leaving the single
        // row that the middle stretches; at scale 1 the caps take rows 0 to 8 and 9 to 17.
        sources[2] = QRectF(x, depth + 1, width, depth);
        sources[1] = QRectF(sources[0].bottomLeft(), sources[2].topRight());
    } else {
        // Top or bottom fade: a strip lying across, with the same cut turned by a quarter.
        const double height = r.height() * scale;
        const double y = fade == Qt::TopEdge ? 0.0 : w - height;
        targets[0] = QRectF(r.left() - o, r.top(), p, r.height());
        targets[2] = QRectF(r.right() - p + o, r.top(), p, r.height());
        targets[1] = QRectF(targets[0].topRight(), targets[2].bottomLeft());
        sources[0] = QRectF(0, y, depth, height);
        sources[2] = QRectF(depth + 1, y, depth, height);
        sources[1] = QRectF(sources[0].topRight(), sources[2].bottomLeft());
    }
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    // Without smoothing, the stretched one-pixel middle is scaled by plain pixel repetition; the
    // caller's hint is restored after the three draws.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int i = 0; i < 3; ++i)
        painter->drawPixmap(targets[i], source, sources[i]);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
