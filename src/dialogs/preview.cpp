/*
 * Paints a checkerboard under the label's own painting, limited to the rectangle its pixmap
 * covers, so the pixmap that QLabel::paintEvent draws afterwards sits on the checkerboard.
 */
#include "dialogs/preview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include "core/utils.h"

Preview::Preview(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("Preview"));
}

QRect Preview::pixmapRect() const
{
    const QPixmap shown = pixmap(Qt::ReturnByValue);
    if (shown.isNull())
        return QRect();
    // The pixmap's device pixels are converted to layout units; for example, 400x300 at ratio 2 is
    // aligned as 200x150 within contentsRect.
    const QSizeF size = QSizeF(shown.size()) / shown.devicePixelRatioF();
    const QRect aligned =
            QStyle::alignedRect(layoutDirection(), alignment(), size.toSize(), contentsRect());
    return aligned & rect();
}

void Preview::paintEvent(QPaintEvent *event)
{
    const QRect area = pixmapRect();
    if (!area.isEmpty()) {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        // A repaint of a narrow strip would give cells of 0 pixels.
        drawCheckerboard(&painter, area, qMax(1, event->rect().width() / 100));
    }
    QLabel::paintEvent(event);
}
