/*
 * Builds the cell outlines of each collage template, scaled to a canvas size. Each builder takes
 * the canvas width and height and adds its cells in index order through addCell, so the key of a
 * cell is the number of cells added before it. A cell's icon centre is either given or taken from
 * the centre of its outline's bounding rectangle. Some builders subtract a centre shape from the
 * cells around it, so those cells do not cover it. collageCellGeometry picks the builder by
 * template id from a static table and returns an empty map for any id not in it.
 */
#include "graphics/collagecellgeometry.h"

#include <QPolygonF>
#include <QRectF>
#include <initializer_list>

namespace {

QPainterPath cellRect(double x, double y, double width, double height)
{
    QPainterPath path;
    path.addRect(x, y, width, height);
    return path;
}

QPainterPath cellEllipse(double x, double y, double width, double height)
{
    QPainterPath path;
    path.addEllipse(x, y, width, height);
    return path;
}

// Exactly the points given: a polygon closes only where its first point is listed again.
QPainterPath cellPolygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(points)));
    return path;
}

// The new key is the current size, so keys stay 0, 1, 2 and so on, as long as cells come only
// through addCell.
void addCell(CollageCellGeometry &cells, const QPainterPath &outline)
{
    cells.insert(cells.size(), {outline, outline.boundingRect().center()});
}

void addCell(CollageCellGeometry &cells, const QPainterPath &outline, const QPointF &iconCentre)
{
    cells.insert(cells.size(), {outline, iconCentre});
}

QPainterPath quadrant(int index, double w, double h)
{
    // index % 2 picks the column and index / 2 the row, giving 0 top-left, 1 top-right, 2
    // bottom-left and 3 bottom-right. For example, index 3 on a 900×600 canvas gives the rectangle
    // (450, 300, 450, 300).
    return cellRect(index % 2 ? w / 2 : 0, index / 2 ? h / 2 : 0, w / 2, h / 2);
}

// Where the icons of the four corner cells sit in the diamond-like layouts.
QPointF cornerIconCentre(int corner, double w, double h)
{
    // The values lie on a 900×900 grid and are scaled to the canvas; corner 1 on an 1800×900
    // canvas sits at (1504, 99). The corners follow the order of quadrant.
    static constexpr double x[] = {119, 752, 119, 752};
    static constexpr double y[] = {99, 99, 693, 693};
    return {x[corner] * w / 900, y[corner] * h / 900};
}

// A centre cell and the four quadrants with that cell cut away.
CollageCellGeometry centreAndQuadrants(const QPainterPath &centre, const QPointF &centreIcon,
                                       double w, double h)
{
    // The centre cell is index 0, and the cut quadrants are indices 1 to 4.
    CollageCellGeometry cells;
    addCell(cells, centre, centreIcon);
    for (int corner = 0; corner < 4; ++corner)
        addCell(cells, quadrant(corner, w, h).subtracted(centre), cornerIconCentre(corner, w, h));
    return cells;
}

CollageCellGeometry fourQuadrants(double w, double h)
{
    CollageCellGeometry cells;
    for (int index = 0; index < 4; ++index)
        addCell(cells, quadrant(index, w, h));
    return cells;
}

CollageCellGeometry diamondAndCorners(double w, double h)
{
    CollageCellGeometry cells;
    // The diamond joins the midpoints of the four edges, and the four corner triangles fill the
    // rest; each polygon lists its first point again so that it closes.
    addCell(cells, cellPolygon({{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}, {w / 2, 0}}));
    addCell(cells, cellPolygon({{0, 0}, {0, h / 2}, {w / 2, 0}, {0, 0}}),
            cornerIconCentre(0, w, h));
    addCell(cells, cellPolygon({{w / 2, 0}, {w, 0}, {w, h / 2}, {w / 2, 0}}),
            cornerIconCentre(1, w, h));
    addCell(cells, cellPolygon({{0, h / 2}, {0, h}, {w / 2, h}, {0, h / 2}}),
            cornerIconCentre(2, w, h));
    addCell(cells, cellPolygon({{w, h / 2}, {w, h}, {w / 2, h}, {w, h / 2}}),
            cornerIconCentre(3, w, h));
    return cells;
}

CollageCellGeometry insetDiamond(double w, double h)
{
    // The inset comes from the width on both axes.
    const double e = 0.17 * w;
    // For example, w = 1000 and h = 600 give e = 170 and the corners (500, 170), (830, 300), (500,
    // 430) and (170, 300).
    const QPainterPath diamond =
            cellPolygon({{w / 2, e}, {w - e, h / 2}, {w / 2, h - e}, {e, h / 2}, {w / 2, e}});
    return centreAndQuadrants(diamond, diamond.boundingRect().center(), w, h);
}

QPainterPath heartPath(const QPointF &centre, double a, double b)
{
    // The heart is drawn around the origin, starting at the bottom tip (0, b), up the right lobe
    // to the dip at (0, -0.772b), then mirrored down the left lobe; a is half the width and b half
    // the height. The result is then moved to the centre.
    QPainterPath heart(QPointF(0, b));
    heart.cubicTo(0.585 * a, 0.563 * b, a, 0, a, -0.4 * b);
    heart.cubicTo(a, -0.736 * b, 0.758 * a, -b, 0.45 * a, -b);
    heart.cubicTo(0.276 * a, -b, 0.109 * a, -0.912 * b, 0, -0.772 * b);
    heart.cubicTo(-0.109 * a, -0.912 * b, -0.276 * a, -b, -0.45 * a, -b);
    heart.cubicTo(-0.758 * a, -b, -a, -0.736 * b, -a, -0.4 * b);
    heart.cubicTo(-a, 0, -0.585 * a, 0.563 * b, 0, b);
    return heart.translated(centre);
}

CollageCellGeometry heartAndQuadrants(double w, double h)
{
    const QPointF centre(w / 2, h / 2);
    // With half sizes of 0.4 of the canvas, the heart spans 0.1 to 0.9 of each axis.
    return centreAndQuadrants(heartPath(centre, 0.4 * w, 0.4 * h), centre, w, h);
}

CollageCellGeometry bandOverColumns(double w, double h)
{
    CollageCellGeometry cells;
    // The top band is a third of the height, over three columns each a third wide and two thirds
    // tall.
    addCell(cells, cellRect(0, 0, w, h / 3));
    for (int column = 0; column < 3; ++column)
        addCell(cells, cellRect(column * w / 3, h / 3, w / 3, 2 * h / 3));
    return cells;
}

CollageCellGeometry fiveStrips(double w, double h)
{
    CollageCellGeometry cells;
    for (int strip = 0; strip < 5; ++strip)
        addCell(cells, cellRect(strip * w / 5, 0, w / 5, h));
    return cells;
}

// The centre cell, then the ring clockwise from the top-left corner.
CollageCellGeometry centreAndRing(double w, double h)
{
    // The canvas is five columns of width b and four rows of height a. The centre covers columns 1
    // to 3 and rows 1 to 2. The ring holds 5 top cells, 3 on the right, 3 along the bottom and 3
    // on the left, 14 in all, indices 1 to 14.
    const double b = w / 5;
    const double a = h / 4;
    CollageCellGeometry cells;
    addCell(cells, cellRect(b, a, w - 2 * b, h - 2 * a));
    for (int i = 1; i <= 5; ++i)
        addCell(cells, cellRect((i - 1) * b, 0, b, a));
    for (int k = 1; k <= 3; ++k)
        addCell(cells, cellRect(4 * b, k * a, b, a));
    for (int n = 3; n >= 1; --n)
        addCell(cells, cellRect(n * b, 3 * a, b, a));
    for (int n = 3; n >= 1; --n)
        addCell(cells, cellRect(0, n * a, b, a));
    return cells;
}

CollageCellGeometry threeRows(double w, double h)
{
    // The width is split into twelfths and the height into fifths. The top row is 5 + 2 + 5
    // twelfths wide and two fifths tall; the middle row has four cells of 3 twelfths at x = 0, 3d,
    // 6d and 9d; the bottom row is 8 + 4 twelfths wide.
    const double d = w / 12;
    const double e = h / 5;
    CollageCellGeometry cells;
    addCell(cells, cellRect(0, 0, 5 * d, 2 * e));
    addCell(cells, cellRect(5 * d, 0, 2 * d, 2 * e));
    addCell(cells, cellRect(7 * d, 0, 5 * d, 2 * e));
    for (int i = 3; i <= 6; ++i)
        addCell(cells, cellRect((i - 3) * 3 * d, 2 * e, 3 * d, e));
    addCell(cells, cellRect(0, 3 * e, 8 * d, 2 * e));
    addCell(cells, cellRect(8 * d, 3 * e, 4 * d, 2 * e));
    return cells;
}

CollageCellGeometry centreAndFan(double w, double h)
{
    // The width's quarter insets the centre on the vertical axis too.
    QPainterPath centre;
    centre.addPolygon(QPolygonF(QRectF(w / 4, w / 4, w - w / 2, h - w / 2)));

    // c is the canvas centre and the other points lie on the border; each fan cell runs from
    // border points to c with the centre rectangle cut away. Icon positions lie on a 900×1200
    // grid.
    const QPointF c(w / 2, h / 2);
    const QPointF a(5 * w / 12, 0);
    const QPointF b(w, h / 30);
    const QPointF k(w, 5 * h / 12);
    const QPointF d(w, 0.75 * h);
    const QPointF e(0.58 * w, h);
    const QPointF f(0, 5 * h / 6);
    const QPointF g(0, h / 3);
    const auto icon = [w, h](double x, double y) {
        return QPointF(x * w / 900, y * h / 1200);
    };

    CollageCellGeometry cells;
    addCell(cells, centre);
    addCell(cells, cellPolygon({{0, 0}, a, c, g}).subtracted(centre), icon(150, 141));
    addCell(cells, cellPolygon({a, {w, 0}, b, c}).subtracted(centre), icon(600, 141));
    addCell(cells, cellPolygon({b, k, c}).subtracted(centre), icon(783, 341));
    addCell(cells, cellPolygon({k, d, c}).subtracted(centre), icon(781, 641));
    addCell(cells, cellPolygon({d, {w, h}, e, c}).subtracted(centre), icon(720, 1100));
    addCell(cells, cellPolygon({e, {0, h}, f, c}).subtracted(centre), icon(248, 1100));
    addCell(cells, cellPolygon({f, g, c}).subtracted(centre), icon(91, 641));
    return cells;
}

CollageCellGeometry scatteredPrints(double w, double h)
{
    CollageCellGeometry cells;
    // The fractions place each print on the canvas, and the prints overlap: cells 0 and 2 share x
    // 0.379 to 0.486 and y 0.495 to 0.568 of the canvas.
    addCell(cells, cellRect(0.3791333 * w, 0.4949778 * h, 0.5607917 * w, 0.4200556 * h));
    addCell(cells, cellRect(0.7016917 * w, 0.0176667 * h, 0.2741667 * w, 0.4866778 * h));
    addCell(cells, cellRect(0.225 * w, 0.1048333 * h, 0.2608417 * w, 0.4630333 * h));
    addCell(cells, cellRect(0.0258333 * w, 0.6174556 * h, 0.2121583 * w, 0.3766 * h));
    return cells;
}

CollageCellGeometry staggeredColumns(double w, double h)
{
    CollageCellGeometry cells;
    // The left column divides at 0.45 of the height and the right one at 307/600, so the dividers
    // do not line up; in each column the two parts still add up to the full height (307 + 293 =
    // 600).
    addCell(cells, cellRect(0, 0, 0.5 * w, 0.45 * h));
    addCell(cells, cellRect(0.5 * w, 0, 0.5 * w, 307.0 / 600 * h));
    addCell(cells, cellRect(0, 0.45 * h, 0.5 * w, 0.55 * h));
    addCell(cells, cellRect(0.5 * w, 307.0 / 600 * h, 0.5 * w, 293.0 / 600 * h));
    return cells;
}

// The photo area and the avatar of the post background.
CollageCellGeometry postPhotoAndAvatar(double w, double h)
{
    // The sizes lie on a 1200×1200 grid. The photo runs the full width from 174 to 1026, and the
    // avatar is a circle only on a square canvas.
    const double u = w / 1200;
    const double v = h / 1200;
    CollageCellGeometry cells;
    addCell(cells, cellRect(0, 174 * v, 1200 * u, 852 * v));
    addCell(cells, cellEllipse(36 * u, 36 * v, 102 * u, 102 * v));
    return cells;
}

// Three tilted posts, each a photo and an avatar, over a cell covering the canvas.
CollageCellGeometry threePosts(double w, double h)
{
    // The sizes lie on a 1200×900 grid. The cell covering the whole canvas is added last, as index
    // 6.
    const double u = w / 1200;
    const double v = h / 900;
    CollageCellGeometry cells;
    addCell(cells, cellRect(32.34 * u, 457.36 * v, 450 * u, 338.4 * v));
    addCell(cells, cellEllipse(39.61 * u, 404.6 * v, 38.4 * u, 38.4 * v));
    addCell(cells, cellRect(350.75 * u, 95.7 * v, 450 * u, 338.4 * v));
    addCell(cells, cellEllipse(366.84 * u, 44.92 * v, 38.4 * u, 38.4 * v));
    addCell(cells, cellRect(723.67 * u, 328.82 * v, 450 * u, 338.4 * v));
    addCell(cells, cellEllipse(745.59 * u, 282.28 * v, 38.4 * u, 38.4 * v));
    addCell(cells, cellRect(0, 0, w, h));
    return cells;
}

} // namespace

CollageCellGeometry collageCellGeometry(const QString &templateId, const QSizeF &canvasSize)
{
    using Builder = CollageCellGeometry (*)(double, double);
    // The table is built once, on the first call; collage_09 and collage_09H share one builder.
    static const QMap<QString, Builder> builders = {
            {QStringLiteral("collage_01"), fourQuadrants},
            {QStringLiteral("collage_02"), diamondAndCorners},
            {QStringLiteral("collage_03"), insetDiamond},
            {QStringLiteral("collage_04"), heartAndQuadrants},
            {QStringLiteral("collage_05"), bandOverColumns},
            {QStringLiteral("collage_06"), fiveStrips},
            {QStringLiteral("collage_07"), centreAndRing},
            {QStringLiteral("collage_08"), threeRows},
            {QStringLiteral("collage_09"), centreAndFan},
            {QStringLiteral("collage_09H"), centreAndFan},
            {QStringLiteral("collage_10"), scatteredPrints},
            {QStringLiteral("collage_11"), staggeredColumns},
            {QStringLiteral("collage_12"), postPhotoAndAvatar},
            {QStringLiteral("collage_13"), threePosts},
    };
    // QMap::value gives a null function pointer for a missing id, which leads to the empty
    // geometry.
    const Builder build = builders.value(templateId);
    return build ? build(canvasSize.width(), canvasSize.height()) : CollageCellGeometry();
}
