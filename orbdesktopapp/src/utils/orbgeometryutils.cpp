/*
 * Geometry and font helpers that share no state. They place a rectangle beside an anchor, inside
 * an outer rectangle, inside bounds or inside a screen's available area, map device positions into
 * widgets, find the screen under a point, and build or update fonts. fitRectToScreen picks its
 * screen through screenAt. The two font helpers share the size check and weight clamp from the
 * anonymous namespace.
 */
#include "utils/orbgeometryutils.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace {

// Unlike %, which keeps the sign of value, the result lies in 0..divisor-1: -7 with divisor 5
// gives -2, then 3. The divisor must not be 0, which is why fitRectToScreen calls this only for
// steps above 1.
int nonNegativeRemainder(int value, int divisor)
{
    const int remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

// To both font helpers, a size of zero or below means the size is left as it is.
bool isValidPixelSize(int pixelSize)
{
    return pixelSize > 0;
}

// Clamps to 0..99: a weight of 120 becomes 99 and -5 becomes 0.
int validWeight(int weight)
{
    return qBound(0, weight, 99);
}

} // namespace

namespace OrbUtils {

// Works in two passes without resizing: the edge sets the coordinate across the edge, then the
// alignment sets the coordinate along it.
QRect alignedRect(const QRect &rect, const QRect &anchor, Qt::Edge edge,
                  Qt::AlignmentFlag alignment, const QPoint &offset)
{
    QRect result = rect;
    const int gap = offset.x();
    const int shift = offset.y();
    switch (edge) {
    // The -1 leaves exactly gap free rows: anchor top 100 and gap 4 put the bottom at 95, so rows
    // 96 to 99 lie between.
    case Qt::TopEdge:
        result.moveBottom(anchor.top() - gap - 1);
        break;
    case Qt::LeftEdge:
        result.moveRight(anchor.left() - gap - 1);
        break;
    case Qt::RightEdge:
        // left + width is one past the anchor's last column, so a gap of 0 makes the two
        // rectangles touch.
        result.moveLeft(anchor.left() + anchor.width() + gap);
        break;
    case Qt::BottomEdge:
        result.moveTop(anchor.top() + anchor.height() + gap);
        break;
    }

    switch (alignment) {
    case Qt::AlignLeft:
        result.moveLeft(anchor.left() + shift);
        break;
    case Qt::AlignRight:
        result.moveRight(anchor.right() + shift);
        break;
    case Qt::AlignHCenter:
        // Only the centre's x changes; y comes from result itself, so the position set by the edge
        // pass is kept.
        result.moveCenter(QPoint(anchor.center().x() + shift, result.center().y()));
        break;
    case Qt::AlignTop:
        result.moveTop(anchor.top() + shift);
        break;
    case Qt::AlignBottom:
        result.moveBottom(anchor.bottom() + shift);
        break;
    case Qt::AlignVCenter:
        result.moveCenter(QPoint(result.center().x(), anchor.center().y() + shift));
        break;
    case Qt::AlignJustify:
        // Keep within the anchor along the edge: vertically beside it, horizontally above or below.
        if (edge == Qt::LeftEdge || edge == Qt::RightEdge) {
            // Only the first test that holds moves it: with anchor rows 100..199, a rectangle at
            // 150 with height 30 moves up to start at 100, and one at 50 with height 30 ends at
            // 79, short of 199, so it moves down to end at 199.
            if (result.top() > anchor.top() + shift)
                result.moveTop(anchor.top() + shift);
            else if (result.bottom() < anchor.bottom() + shift)
                result.moveBottom(anchor.bottom() + shift);
        } else {
            if (result.left() > anchor.left() + shift)
                result.moveLeft(anchor.left() + shift);
            else if (result.right() < anchor.right() + shift)
                result.moveRight(anchor.right() + shift);
        }
        break;
    default:
        // Any other flag leaves the coordinate along the edge where rect had it.
        qWarning() << "NOT IMPLEMENTED" << alignment;
        break;
    }
    return result;
}

// Flags are tested in the order left, hcenter, right, top, vcenter, bottom, so when both Left and
// Right are given, the right edge wins.
QRect alignRect(Qt::Alignment alignment, const QRect &outer, const QSize &size, bool clip)
{
    // An equal size returns outer itself, with no alignment and no clipping.
    if (outer.size() == size)
        return outer;
    QRect result(outer.topLeft(), size);
    if (alignment & Qt::AlignLeft)
        result.moveLeft(outer.left());
    if (alignment & Qt::AlignHCenter)
        result.moveLeft(outer.x() + (outer.width() - size.width()) / 2);
    if (alignment & Qt::AlignRight)
        result.moveRight(outer.right());
    if (alignment & Qt::AlignTop)
        result.moveTop(outer.top());
    if (alignment & Qt::AlignVCenter)
        result.moveTop(outer.y() + (outer.height() - size.height()) / 2);
    if (alignment & Qt::AlignBottom)
        result.moveBottom(outer.bottom());
    // Clipping changes the result only when size exceeds outer on some axis.
    return clip ? result.intersected(outer) : result;
}

QRectF alignRectF(Qt::Alignment alignment, const QRectF &outer, const QSizeF &size, bool clip)
{
    if (outer.size() == size)
        return outer;
    QRectF result(QPointF(0.0, 0.0), size);
    if (alignment & Qt::AlignLeft)
        result.moveLeft(outer.left());
    if (alignment & Qt::AlignHCenter)
        result.moveLeft(outer.x() + (outer.width() - size.width()) / 2.0);
    if (alignment & Qt::AlignRight)
        result.moveRight(outer.right());
    if (alignment & Qt::AlignTop)
        result.moveTop(outer.top());
    if (alignment & Qt::AlignVCenter)
        result.moveTop(outer.y() + (outer.height() - size.height()) / 2.0);
    if (alignment & Qt::AlignBottom)
        result.moveBottom(outer.bottom());
    return clip ? result.intersected(outer) : result;
}

QRect fitRect(const QRect &rect, const QRect &bounds, Qt::AspectRatioMode mode)
{
    if (mode == Qt::IgnoreAspectRatio)
        return rect.intersected(bounds);
    QRect result = rect;
    // Only an oversize rectangle is scaled, and it keeps its top-left: 400x200 in 200x200 bounds
    // with KeepAspectRatio becomes 200x100.
    if (result.width() > bounds.width() || result.height() > bounds.height())
        result.setSize(result.size().scaled(bounds.size(), mode));
    // The moves run left, top, right, bottom. A rectangle still larger than bounds, as
    // KeepAspectRatioByExpanding can leave it, ends flush with the right or bottom edge.
    if (result.left() < bounds.left())
        result.moveLeft(bounds.left());
    if (result.top() < bounds.top())
        result.moveTop(bounds.top());
    if (result.right() > bounds.right())
        result.moveRight(bounds.right());
    if (result.bottom() > bounds.bottom())
        result.moveBottom(bounds.bottom());
    return result;
}

QRect fitRectToScreen(const QRect &probe, const QRect &rect, int step, int margin)
{
    // The probe, not rect, chooses the screen.
    QScreen *screen = screenAt(probe.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the rectangle comes back unchanged.
    if (!screen)
        return rect;
    const QRect area = screen->availableGeometry();
    const int left = area.x();
    const int rightLimit = area.x() + area.width();
    int top = area.y();
    const int bottomLimit = area.y() + area.height();
    // A margin larger than the area leaves a negative span; its remainder still lowers the top.
    if (step > 1)
        top += nonNegativeRemainder(area.height() - 2 * margin, step);

    // The limits are one past the area's last column and row, and a rectangle may end on them.
    QRect result = rect;
    // Move in, move back from the far limit, then cut. In an area 0..1920, a rect at x -50 with
    // width 2000 moves to 0; putting its right at 1920 then sets its left to -79, and setLeft(0)
    // leaves a width of 1921.
    if (result.left() < left)
        result.moveLeft(left);
    if (result.right() > rightLimit)
        result.moveRight(rightLimit);
    if (result.left() < left)
        result.setLeft(left);
    // The top used here is the lowered one, so a stepped result starts below the area's own top.
    if (result.top() < top)
        result.moveTop(top);
    if (result.bottom() > bottomLimit)
        result.moveBottom(bottomLimit);
    if (result.top() < top)
        result.setTop(top);
    return result;
}

QRect globalRect(QWidget *widget)
{
    if (!widget)
        return QRect();
    // Combines the widget's origin in global coordinates with its own size; a null widget gives a
    // null QRect.
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QPoint mapDeviceToWidget(QWidget *widget, const QPoint &devicePos)
{
    QWidget *window = widget ? widget->window() : nullptr;
    if (!window)
        return QPoint(0, 0);
    // Without a native window handle the call logs and gives (0, 0), the same result as for a null
    // widget.
    if (!window->windowHandle()) {
        qCritical() << "Native window is not created for" << window
                    << ", can't map from device pos!" << widget << devicePos;
        return QPoint(0, 0);
    }
    // Device coordinates are divided by the window's ratio and rounded: at 2.0, (301, 100) becomes
    // (151, 50) before it is mapped from global.
    const qreal ratio = window->devicePixelRatioF();
    return widget->mapFromGlobal(
            QPoint(qRound(devicePos.x() / ratio), qRound(devicePos.y() / ratio)));
}

QScreen *screenAt(const QPoint &globalPos)
{
    // The screens of one virtual desktop are tested together and recorded, so a screen already
    // seen through a sibling list is skipped in the outer loop.
    QSet<QScreen *> visited;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (visited.contains(screen))
            continue;
        const QList<QScreen *> siblings = screen->virtualSiblings();
        for (QScreen *sibling : siblings) {
            visited.insert(sibling);
            // One pixel past the last column and row still counts.
            if (sibling->geometry().adjusted(0, 0, 1, 1).contains(globalPos))
                return sibling;
        }
    }
    return nullptr;
}

QFont makeFont(int pixelSize, int weight, const QString &family)
{
    // A point size and weight of -1 keep the defaults until the settings below.
    QFont font(family, -1, -1, false);
    if (isValidPixelSize(pixelSize))
        font.setPixelSize(pixelSize);
    // The weight is always set, in its clamped form.
    font.setWeight(validWeight(weight));
    return font;
}

void applyFont(QWidget *widget, int pixelSize, int weight, const QString &family)
{
    if (!widget)
        return;
    // Starts from the widget's current font, so attributes not handled here carry over.
    QFont font = widget->font();
    bool changed = false;
    if (font.family() != family) {
        font.setFamily(family);
        changed = true;
    }
    // A font sized in points reports pixelSize() as -1, so a valid pixel size always replaces it.
    if (isValidPixelSize(pixelSize) && font.pixelSize() != pixelSize) {
        font.setPixelSize(pixelSize);
        changed = true;
    }
    if (font.weight() != validWeight(weight)) {
        font.setWeight(validWeight(weight));
        changed = true;
    }
    // When nothing differs, setFont is not called, so the widget sees no font change.
    if (changed)
        widget->setFont(font);
}

} // namespace OrbUtils
