#include "graphics/shownpixels.h"

#include <QPainter>

#include "graphics/shownpart.h"

void ShownPixels::draw(QPainter *painter, const ShownPart &shown, const QWidget *view,
                       const Fill &fill)
{
    const QRect part = shown.pixels();
    if (part.isEmpty())
        return;
    KeptPart once(0);
    KeptPart *pixels = &once;
    if (view) {
        if (shown.shownSize() != m_shownSize || shown.toShown() != m_toShown) {
            m_kept.clear();
            m_shownSize = shown.shownSize();
            m_toShown = shown.toShown();
        }
        // However the view pans, it shows no more of the item than this; a part that grows
        // toward it, as the item comes into view, keeps its memory.
        m_kept.reserve(shown.reach(view));
        pixels = &m_kept;
    }
    const QTransform toShown = shown.toShown();
    const auto paint = [&toShown, &fill](QPainter *target, const QRect &, const QRegion &) {
        target->setTransform(toShown, true);
        fill(target);
    };
    // Beyond what can be allocated there is nothing to show.
    if (pixels->keep(part, QRect(QPoint(0, 0), shown.shownSize()), paint))
        painter->drawImage(shown.itemRect(), pixels->image(),
                           QRectF(part.translated(-pixels->rect().topLeft())));
}

void ShownPixels::clear()
{
    m_kept.clear();
}
