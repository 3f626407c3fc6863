/*
 * Cuts a shadow picture into eight X pixmaps and writes their ids, then the padding, into a
 * property of one window at a time. show() frees the earlier pixmaps only after the property names
 * new ones; hide() deletes the property before freeing. pictureSize() and tileRects() are pure
 * helpers that size and cut the picture.
 */
#include "platform/orbmanagershadow.h"

#include <algorithm>

#include "platform/orbx11.h"
#include "windows/orbwindowframe.h"

namespace {

const char shadowProperty[] = "_KDE_NET_WM_SHADOW";

} // namespace

OrbManagerShadow::~OrbManagerShadow()
{
    hide();
}

void OrbManagerShadow::show(quint32 window, const QImage &picture, int padding)
{
    // Moving to another window first deletes the property from the old one.
    if (m_window != window)
        hide();
    const QVector<QRect> tiles = tileRects(picture.size());
    if (!window || tiles.isEmpty()) {
        hide();
        return;
    }
    QVector<quint32> pixmaps;
    for (const QRect &tile : tiles)
        pixmaps.append(OrbX11::createPixmap(picture.copy(tile)));
    // A zero id counts as a failed tile: every pixmap made here is freed and the shadow is taken
    // back.
    if (pixmaps.contains(0)) {
        std::for_each(pixmaps.cbegin(), pixmaps.cend(), &OrbX11::freePixmap);
        hide();
        return;
    }
    // Negative padding becomes 0; the same value follows the eight ids four times, one per side.
    const auto edge = quint32(qMax(0, padding));
    OrbX11::setProperty32(window, shadowProperty, "CARDINAL",
                          pixmaps + QVector<quint32>{edge, edge, edge, edge});
    // The manager reads the tiles when the property changes: the old ones go only now.
    freePixmaps();
    m_window = window;
    m_pixmaps = pixmaps;
}

void OrbManagerShadow::hide()
{
    if (m_window)
        OrbX11::deleteProperty(m_window, shadowProperty);
    m_window = 0;
    freePixmaps();
}

quint32 OrbManagerShadow::window() const
{
    return m_window;
}

void OrbManagerShadow::freePixmaps()
{
    std::for_each(m_pixmaps.cbegin(), m_pixmaps.cend(), &OrbX11::freePixmap);
    m_pixmaps.clear();
}

QSize OrbManagerShadow::pictureSize(const QSize &windowSize, const OrbWindowFrame *frame,
                                    double dpr)
{
    if (!frame || windowSize.isEmpty())
        return QSize();
    const int padding = qRound(frame->shadowSize() * dpr);
    QSize size = windowSize;
    if (!frame->shapeProvider()) {
        const OrbMargins radii = frame->cornerRadii();
        const int radius =
                qRound(std::max({radii.left(), radii.top(), radii.right(), radii.bottom()}) * dpr);
        // The blur fades out within three times its radius past the corner's curve.
        const int corner = radius + 3 * padding + 1;
        const int offset = qAbs(qRound(frame->shadowOffset() * dpr));
        // Example: radius 8, padding 10, offset 2 give corner 39 and largest 79 by 83.
        const QSize largest(2 * corner + 1, 2 * (corner + offset) + 1);
        // Qt blurs a picture halved in size: the same parity as the window's keeps the far
        // corners on the same pixel pairs as in a picture of the window's size.
        const auto fit = [](int wanted, int most) {
            // Past the limit the odd difference adds one pixel: wanted 100, most 41 gives 42;
            // wanted 101 gives 41.
            return wanted <= most ? wanted : most + (wanted - most) % 2;
        };
        size = QSize(fit(size.width(), largest.width()), fit(size.height(), largest.height()));
    }
    return size + QSize(2 * padding, 2 * padding);
}

QVector<QRect> OrbManagerShadow::tileRects(const QSize &pictureSize)
{
    if (pictureSize.width() < 3 || pictureSize.height() < 3)
        return {};
    const int w = pictureSize.width();
    const int h = pictureSize.height();
    // Example 7 by 5: middle column 3 and row 2; the top tile is column 3, rows 0 to 1.
    const int x = w / 2;
    const int y = h / 2;
    return {QRect(x, 0, 1, y),
            QRect(x + 1, 0, w - x - 1, y),
            QRect(x + 1, y, w - x - 1, 1),
            QRect(x + 1, y + 1, w - x - 1, h - y - 1),
            QRect(x, y + 1, 1, h - y - 1),
            QRect(0, y + 1, x, h - y - 1),
            QRect(0, y, x, 1),
            QRect(0, 0, x, y)};
}
