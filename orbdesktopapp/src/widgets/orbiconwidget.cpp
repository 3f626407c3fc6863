/*
 * Shows one icon from the icon provider. The size comes from an explicit icon size or, failing
 * that, from the icon's natural 1x size, plus the contents margins. Setters that change the size
 * call updateGeometry, while alignment and radius only repaint. With a corner radius, painting
 * clips to a rounded rectangle placed where the aligned icon lands inside the contents rect.
 */
#include "widgets/orbiconwidget.h"

#include <QPainterPath>

#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "painting/orbpaintcontext.h"
#include "painting/orbpainting.h"
#include "utils/orbgeometryutils.h"

class OrbIconWidget::Private
{
public:
    OrbIcon *icon = nullptr;
    Qt::Alignment alignment = Qt::AlignCenter;
    // No operation sets it: icons are drawn untinted.
    QColor color;
    QSize iconSize;
    int cornerRadius = 0;
};

OrbIconWidget::OrbIconWidget(QWidget *parent)
    : OrbWidget(parent)
    , d(std::make_unique<Private>())
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

OrbIconWidget::OrbIconWidget(const char *iconName, QWidget *parent)
    : OrbIconWidget(parent)
{
    setIcon(iconName);
}

OrbIconWidget::~OrbIconWidget() = default;

OrbIcon *OrbIconWidget::icon() const
{
    return d->icon;
}

void OrbIconWidget::setIcon(const QString &name)
{
    OrbIconsProvider *provider = iconsProvider();
    // Without a provider, no icon is set and painting draws nothing.
    d->icon = provider ? provider->icon(name) : nullptr;
    // A new icon can change the natural size, so the layout is asked to recompute.
    updateGeometry();
}

void OrbIconWidget::setIcon(const char *name)
{
    setIcon(QString::fromUtf8(name));
}

void OrbIconWidget::setAlignment(Qt::Alignment alignment)
{
    if (alignment == d->alignment)
        return;
    d->alignment = alignment;
    update();
}

void OrbIconWidget::setIconSize(const QSize &size)
{
    if (size == d->iconSize)
        return;
    d->iconSize = size;
    updateGeometry();
    update();
}

void OrbIconWidget::setCornerRadius(int radius)
{
    if (radius == d->cornerRadius)
        return;
    d->cornerRadius = radius;
    update();
}

QSize OrbIconWidget::sizeHint() const
{
    // The preferred and minimum sizes are the same: the icon never stretches.
    return minimumSizeHint();
}

QSize OrbIconWidget::minimumSizeHint() const
{
    // With neither an icon size nor an icon, the size starts at (-1, -1) and the margins are added
    // to it; margins of 4 all round give 7 by 7, and a 16 by 16 icon with margins of 2 gives 20 by
    // 20.
    QSize size(-1, -1);
    if (d->iconSize.isValid())
        size = d->iconSize;
    else if (d->icon)
        size = d->icon->size1x();
    return QRect(QPoint(0, 0), size).marginsAdded(contentsMargins()).size();
}

void OrbIconWidget::paintEvent(QPaintEvent *)
{
    OrbPaintContext context(this);
    if (OrbPainting::dbgPaintOrbIconWidget())
        context.dbgPaintContentsMargins(this);
    // The debug margins are still drawn when there is no icon.
    if (!d->icon)
        return;
    QPainter *painter = context.painter();
    if (!isEnabled())
        painter->setOpacity(0.7);
    const QRect rect = contentsRect();
    // Only a nonzero radius clips, so the common case needs no save, restore or antialiasing.
    const bool clip = d->cornerRadius != 0;
    if (clip) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        // This is the size the icon is painted at, so the rounded clip lies over the icon itself
        // rather than over the whole contents rect.
        const QSize size = d->iconSize.isValid() ? d->iconSize : d->icon->size1x();
        QPainterPath path;
        path.addRoundedRect(OrbUtils::alignRect(d->alignment, rect, size, true), d->cornerRadius,
                            d->cornerRadius, Qt::AbsoluteSize);
        painter->setClipPath(path, Qt::ReplaceClip);
    }
    // The raw icon size is passed on; an invalid size leaves the icon at its natural size.
    d->icon->paint(painter, rect, d->alignment, d->iconSize, d->color, OrbPainting::Normal);
    if (clip)
        painter->restore();
}
