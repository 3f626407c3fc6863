/*
 * Draws a library cell from whatever its model's decoration role holds, so the model decides which
 * case the cell shows. The style gives the inset, the colours and the accent, with fixed fallbacks
 * when no style is current. The fallback picture is rendered once from an SVG and then kept in the
 * shared image cache for every later cell.
 */
#include "library/itemdelegate.h"

#include <QPainter>
#include <QSvgRenderer>

#include "library/imagecash.h"
#include "painting/orbpainting.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"

namespace {

const char fallbackName[] = "not_found_image";
constexpr int placeholderRadius = 4;

QImage renderFallback(const QSize &size, double scale)
{
    // The image is sized in device pixels and tagged with the ratio afterwards, so the SVG stays
    // sharp on high-density screens while the painter still sees it at the cell's logical size.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(":/svg/not_found_2.svg")).render(&painter);
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}

// The picture of cells without a preview, made once at the first cell's size and shared through
// the application's image cache.
QImage fallbackImage(const QSize &size, double scale)
{
    // Without a cache the picture is rendered again on every paint.
    ImageCash *cash = imageCash();
    if (!cash)
        return renderFallback(size, scale);
    const QImage *cached = cash->image(fallbackName);
    if (cached->isNull()) {
        auto *image = new QImage(renderFallback(size, scale));
        // The cache takes the image only when registration succeeds; otherwise it is freed here
        // and the cache is asked again for whatever it now holds under the name.
        if (!cash->registerImage(image, fallbackName))
            delete image;
        cached = cash->image(fallbackName);
    }
    return *cached;
}

} // namespace

ItemDelegate::ItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    OrbStyle *style = currentStyle();
    const int inset = style ? style->metric(Style::MT_Library_ThumbnailInset) : 0;
    // Paired with restore at the end, so the pen, brush and hints set here do not leak into the
    // view's next cell.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (option.state & QStyle::State_Selected) {
        const QColor accent = style ? style->color(Style::CL_Accent_Line) : Qt::green;
        painter->setPen(QPen(accent, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        // The outline follows the full cell, while the picture below is drawn inside the inset, so
        // the two do not overlap.
        OrbPainting::drawRoundedRect(painter, option.rect, 2, OrbPainting::NotOverlapping);
    }
    const QRect target = option.rect.adjusted(inset, inset, -inset, -inset);
    const QVariant decoration = index.data(Qt::DecorationRole);
    const QImage image = decoration.value<QImage>();
    if (!image.isNull()) {
        // Only the centre square of the source is drawn into the square target, so wide or tall
        // pictures are cropped rather than squeezed.
        painter->drawImage(target, image, centreSquare(image.size()));
    } else if (!decoration.isValid()) {
        // Still loading: a quiet tile, so that only a picture that failed looks broken.
        painter->setPen(Qt::NoPen);
        painter->setBrush(style ? style->color(Style::CL_Control_Base) : QColor(Qt::darkGray));
        painter->drawRoundedRect(target, placeholderRadius, placeholderRadius);
    } else if (!target.isEmpty()) {
        const double scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawImage(target, fallbackImage(target.size(), scale));
    }
    painter->restore();
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The view's rectangle decides the cell size, so zooming the grid resizes cells without the
    // delegate's help.
    return option.rect.size();
}

QRect ItemDelegate::centreSquare(const QSize &size)
{
    const int side = qMin(size.width(), size.height());
    // For 300 x 200 the side is 200 and the square starts at (50, 0); odd leftovers round down
    // toward the left or top.
    return QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}
