// Draws the built-in pictures of the photo frames and the collage maker into resources/: frame
// tiles and previews, collage previews, overlay and background pictures, the small icons, and the
// photo-like test picture the developer window opens its dialogs on.
// Deterministic; run scripts/make_artwork.sh after changing it and commit the results.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>

#include "graphics/collagecellgeometry.h"
#include "graphics/collagetemplates.h"

namespace {

// Frame tiles are 1:40 strips: x runs across the band from its outer edge (0) to the picture
// (the right-hand side), y along the band. Patterns repeat within the strip's length.
constexpr int wallWidth = 48;
// 1920 is forty times the 48 px width, which gives every strip its 1:40 shape.
constexpr int wallLength = 1920;
// Side of the frame previews, and the longer side of the collage previews, in pixels.
constexpr int previewSide = 96;
constexpr int collagePreviewSide = 56;
const QColor collageLineGrey(136, 136, 136);

// Folder that all relative paths are written under; main sets it once from the first argument.
QString outputRoot;

// Saves under outputRoot and creates missing folders first. On failure it prints the path to
// stderr and returns false, which lets the && chains in callers stop at the first failed file.
bool save(const QImage &image, const QString &relativePath, const char *format = "PNG")
{
    const QString path = QDir(outputRoot).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, format)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Writes the bytes unchanged. The char arrays passed in become QByteArray up to their terminating
// NUL, so the NUL itself is not written. A short write counts as a failure.
bool saveText(const QByteArray &text, const QString &relativePath)
{
    const QString path = QDir(outputRoot).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Periodic along the strip, so a band longer than one strip shows no seam.
double wave(double y, int periods, double phase = 0)
{
    // When periods is a whole number, y 0 and y wallLength give the same value: periods 3 makes
    // three whole waves along the 1920 px.
    return std::sin(2 * M_PI * (periods * y / wallLength + phase));
}

// Scales each channel and clamps it to 0..255. The result is always opaque, since qRgb sets alpha
// to 255. Factor 0.45 on (112, 70, 40) gives (50, 31, 18).
QRgb shade(const QColor &colour, double factor)
{
    return qRgb(qBound(0, int(colour.red() * factor), 255),
                qBound(0, int(colour.green() * factor), 255),
                qBound(0, int(colour.blue() * factor), 255));
}

// A strip whose colour comes from a profile across the band and a grain along it.
QImage strip(const std::function<QRgb(int x, int y)> &pixel)
{
    // ARGB32 is not premultiplied, so the opaque QRgb values from pixel can go straight into the
    // scan lines.
    QImage image(wallWidth, wallLength, QImage::Format_ARGB32);
    for (int y = 0; y < wallLength; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < wallWidth; ++x)
            line[x] = pixel(x, y);
    }
    return image;
}

double woodGrain(int x, int y)
{
    // Both terms of bend repeat along y in whole periods, and x only shifts their phase. The grain
    // therefore stays seamless along the strip while changing across it.
    const double bend = 0.35 * wave(y, 3, x * 0.013) + 0.2 * wave(y, 7, 0.4);
    // The result stays between 0.8 and 1.0 around 0.9 and is used as a brightness factor on the
    // base colour.
    return 0.9 + 0.06 * std::sin(x * 0.9 + bend * 6) + 0.04 * wave(y, 40, x * 0.05);
}

// Walnut moulding: a dark lip, a rounded body and a gold bead next to the picture.
QImage walnutWall()
{
    const QColor body(112, 70, 40);
    const QColor gold(201, 160, 82);
    return strip([&](int x, int y) {
        // t is the pixel centre's place across the band, 0 at the outer edge and 1 at the picture:
        // x 0 gives 0.0104 and x 47 gives 0.9896. Over 48 px this makes the lip x 0 to 3, the body
        // x 4 to 36, the gold bead x 37 to 44 and the dark edge x 45 to 47.
        const double t = (x + 0.5) / wallWidth;
        if (t < 0.08)
            return shade(body, 0.45 * woodGrain(x, y));
        if (t < 0.78) {
            // Half a sine over the body makes it dark at both ends and brightest in the middle,
            // which reads as a rounded surface.
            const double round = std::sin((t - 0.08) / 0.70 * M_PI);
            return shade(body, (0.7 + 0.45 * round) * woodGrain(x, y));
        }
        if (t < 0.93) {
            const double round = std::sin((t - 0.78) / 0.15 * M_PI);
            return shade(gold, 0.75 + 0.4 * round);
        }
        return shade(body, 0.35);
    });
}

// A gold rosette on the corner square, leaves reaching along both bands.
QImage walnutCorner()
{
    const int side = 128;
    // The corner square is two bands wide. The rosette sits in the band-by-band square at the
    // outer corner, and the leaves reach into the rest. framePreview draws this 128 px image into
    // 2 * band, so with band 14 the 64 px band here lands on the 14 px band there.
    const double band = side / 2.0;
    QImage image = transparentImage(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient metal(0, 0, band, band);
    metal.setColorAt(0, QColor(236, 205, 130));
    metal.setColorAt(0.5, QColor(190, 145, 62));
    metal.setColorAt(1, QColor(236, 205, 130));
    painter.setPen(QPen(QColor(96, 66, 24), 2));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(4, 4, band - 8, band - 8), 6, 6);
    for (int i = 0; i < 2; ++i) {
        // One leaf along each band, staying within the band's width.
        QPainterPath leaf;
        // The leaf runs from x 58 to x 118, and its width stays between 0.15 and 0.85 of the band,
        // from y 10 to 54, so it stays inside the band.
        leaf.moveTo(band - 6, band * 0.5);
        leaf.cubicTo(band + 6, band * 0.15, band + 26, band * 0.3, side - 10, band * 0.5);
        leaf.cubicTo(band + 26, band * 0.7, band + 6, band * 0.85, band - 6, band * 0.5);
        painter.save();
        if (i == 1) {
            // Mirrored over the diagonal: the leaf along the other band.
            painter.setTransform(QTransform(0, 1, 1, 0, 0, 0));
        }
        painter.drawPath(leaf);
        painter.restore();
    }
    painter.setBrush(QColor(120, 82, 30));
    painter.setPen(Qt::NoPen);
    // The rosette has a dark centre and eight light petals, one every 45 degrees on a circle of
    // 0.26 band around the middle of the outer square.
    painter.drawEllipse(QPointF(band / 2, band / 2), band * 0.16, band * 0.16);
    painter.setBrush(QColor(246, 222, 160));
    for (int petal = 0; petal < 8; ++petal) {
        const double angle = petal * M_PI / 4;
        painter.drawEllipse(QPointF(band / 2 + std::cos(angle) * band * 0.26,
                                    band / 2 + std::sin(angle) * band * 0.26),
                            band * 0.07, band * 0.07);
    }
    return image;
}

// A slim matte black frame with a silver line next to the picture.
QImage blackWall()
{
    return strip([](int x, int y) {
        const double t = (x + 0.5) / wallWidth;
        const double grain = 1 + 0.03 * wave(y, 60, x * 0.02);
        // The silver line covers x 41 to 44, where t lies between 0.86 and 0.93.
        if (t > 0.86 && t < 0.93)
            return shade(QColor(196, 200, 206), grain);
        // qMin holds t at 0.86 beyond the line, so the black next to the picture stays at the 0.75
        // level of the outer edge while the middle reaches 1.25.
        const double light = 0.75 + 0.5 * std::sin(qMin(t, 0.86) / 0.86 * M_PI);
        return shade(QColor(34, 35, 38), light * grain);
    });
}

// Light birch with a soft bevel towards the picture.
QImage birchWall()
{
    const QColor birch(222, 196, 152);
    return strip([&](int x, int y) {
        const double t = (x + 0.5) / wallWidth;
        // The bevel darkens linearly from 1.0 at t 0.8 to 0.82 at the picture side. The outer
        // edge, x 0 to 2, is darkened to 0.8.
        const double bevel = t > 0.8 ? 0.82 + 0.18 * (1 - (t - 0.8) / 0.2) : 1.0;
        const double edge = t < 0.06 ? 0.8 : 1.0;
        return shade(birch, woodGrain(x, y) * bevel * edge * 1.04);
    });
}

// Film: a dark ground and side strips with sprocket holes.
QImage filmGround()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    // A fixed seed and a linear congruential step make the noise the same on every run. seed >> 29
    // keeps the top three bits, so the grey runs from 22 to 29, with blue 2 higher.
    quint32 seed = 2024;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grey = 22 + int(seed >> 29);
            image.setPixel(x, y, qRgb(grey, grey, grey + 2));
        }
    }
    return image;
}

QImage filmSprockets()
{
    QImage image(wallWidth, wallLength, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(24, 24, 26));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(236, 236, 232));
    // 1920 / 48 gives 40 holes. Each hole spans y + 12 to y + 36 and x 14 to 34, centred in its 48
    // by 48 square, so the pattern also joins at the strip's two ends.
    const int pitch = 48; // 40 holes per strip
    for (int y = 0; y < wallLength; y += pitch)
        painter.drawRoundedRect(QRectF(14, y + 12, 20, 24), 4, 4);
    return image;
}

// Mint washi tape with white diagonal stripes; its strips overlap at the corners.
QImage tapeWall()
{
    return strip([](int x, int y) {
        // 10 of every 32 diagonals are white. Since 1920 is 60 times 32, the stripes meet without
        // a seam across the strip's ends.
        const int stripe = (x + y) % 32;
        const bool white = stripe < 10;
        const double fibre = 1 + 0.03 * wave(y, 120, x * 0.1);
        return white ? shade(QColor(250, 252, 250), fibre) : shade(QColor(150, 214, 190), fibre);
    });
}

// A small landscape the frame previews put their frame on.
QImage previewPicture()
{
    // The sky fill covers the whole image, so its uninitialised pixels never show.
    QImage image(previewSide, previewSide, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, previewSide);
    sky.setColorAt(0, QColor(92, 150, 214));
    sky.setColorAt(0.65, QColor(200, 222, 238));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 226, 140));
    painter.drawEllipse(QPointF(66, 32), 9, 9);
    painter.setBrush(QColor(84, 134, 76));
    QPainterPath hills(QPointF(0, previewSide));
    hills.lineTo(0, 62);
    hills.cubicTo(24, 50, 40, 72, 60, 60);
    hills.cubicTo(74, 52, 86, 56, previewSide, 62);
    hills.lineTo(previewSide, previewSide);
    painter.drawPath(hills);
    return image;
}

// The preview's frame, laid as the frame layer lays it: four bands (mitred or plain) with the
// wall texture running along each, then the corner picture at each corner.
QImage framePreview(const QImage &wall, bool mitred, const QImage &corner, int band)
{
    QImage image = previewPicture();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    // The strip is scaled to the band width and keeps its 1:40 shape: 48 by 1920 becomes 14 by 560
    // for band 14. The brush then repeats that texture along the band.
    const QImage texture = wall.scaled(wall.size().scaled(band, 40 * band, Qt::KeepAspectRatio),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPointF corners[] = {
            {0, 0}, {previewSide, 0}, {previewSide, previewSide}, {0, previewSide}};
    // Mitred bands are trapezoids that meet on the diagonals. Plain bands are full rectangles that
    // overlap at the corners, where the later band covers the earlier one.
    const double inset = mitred ? band : 0;
    painter.setBrush(QBrush(texture));
    // Each band is drawn as the left band, from (0,0) down to (0,96), and then turned 90 degrees
    // per step about the next corner. This gives the left, top, right and bottom bands in turn.
    // The brush turns with the painter, so the texture's outer edge always faces outwards.
    for (int i = 0; i < 4; ++i) {
        painter.save();
        painter.translate(corners[i]);
        painter.rotate(90 * i);
        painter.drawPolygon(QPolygonF({{0, 0},
                                       {double(band), inset},
                                       {double(band), previewSide - inset},
                                       {0, double(previewSide)}}));
        painter.restore();
    }
    // With a null corner image no corners are drawn.
    for (int i = 0; i < 4 && !corner.isNull(); ++i) {
        painter.save();
        painter.translate(corners[i]);
        painter.rotate(90 * i);
        painter.drawImage(QRectF(0, 0, 2 * band, 2 * band), corner);
        painter.restore();
    }
    return image;
}

QImage filmPreview(const QImage &ground, const QImage &sprockets, int band)
{
    QImage image = previewPicture();
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    // The path is the outer square with a rounded window. With the default odd-even fill the
    // window is a hole, and the picture shows through it. For band 14 the window spans x 14 to 82
    // and y 3.5 to 92.5.
    QPainterPath frame;
    frame.addRect(0, 0, previewSide, previewSide);
    frame.addRoundedRect(QRectF(band, band / 4.0, previewSide - 2 * band, previewSide - band / 2.0),
                         band / 4.0, band / 4.0);
    painter.setBrush(QBrush(ground));
    painter.drawPath(frame);
    const QImage side =
            sprockets.scaled(sprockets.size().scaled(band, 40 * band, Qt::KeepAspectRatio),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.setBrush(QBrush(side));
    painter.drawRect(QRectF(0, 0, band, previewSide));
    // The right strip starts at 96 - 14 = 82. The translation also moves the brush origin, so both
    // strips have their holes at the same heights.
    painter.translate(previewSide - side.width(), 0);
    painter.drawRect(QRectF(0, 0, band, previewSide));
    return image;
}

bool writeFrames()
{
    const QImage walnut = walnutWall();
    const QImage rosette = walnutCorner();
    const QImage black = blackWall();
    const QImage birch = birchWall();
    const QImage ground = filmGround();
    const QImage sprockets = filmSprockets();
    const QImage tape = tapeWall();
    // Band width of every preview, in pixels of the 96 px preview.
    const int band = 14;
    // The chain stops at the first failed save, leaves the later files unwritten and returns
    // false.
    return save(walnut, "frames/frame_2/wall_1.png") &&
           save(rosette, "frames/frame_2/corner.png") && save(black, "frames/frame_3/wall_1.png") &&
           save(birch, "frames/frame_5/wall_1.png") && save(ground, "frames/frame_6/brush.png") &&
           save(sprockets, "frames/frame_6/wall_lr.png") &&
           save(tape, "frames/frame_8/wall_2.png") &&
           save(framePreview(walnut, true, rosette, band), "frames/preview/frame_2.png") &&
           save(framePreview(black, true, QImage(), band), "frames/preview/frame_3.png") &&
           save(framePreview(birch, true, QImage(), band), "frames/preview/frame_5.png") &&
           save(filmPreview(ground, sprockets, band), "frames/preview/frame_6.png") &&
           save(framePreview(tape, false, QImage(), band), "frames/preview/frame_8.png");
}

// The layout's cell outlines in grey on a transparent ground, turned as the template turns them.
QImage collagePreview(const Collage::Setting &setting)
{
    const QSizeF canvas(setting.size);
    // scale maps the longer canvas side to 56 px: a 1200 by 900 canvas gets scale 0.0467 and a 56
    // by 42 image.
    const double scale = collagePreviewSide / qMax(canvas.width(), canvas.height());
    const QSize size = (canvas * scale).toSize();
    QImage image = transparentImage(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen line(collageLineGrey, 1.5);
    // A cosmetic pen stays 1.5 px wide whatever scale the painter uses below.
    line.setCosmetic(true);
    line.setJoinStyle(Qt::MiterJoin);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    painter.scale(scale, scale);
    painter.drawRect(QRectF(QPointF(0, 0), canvas).adjusted(8, 8, -8, -8));
    const CollageCellGeometry cells =
            collageCellGeometry(QFileInfo(setting.preview).baseName(), canvas);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const QPainterPath &outline = it.value().first;
        // Each outline is moved so that its bounding box's top-left sits at the origin, turned by
        // that cell's rotation (0 when none is listed) and moved back. It therefore turns about
        // that corner.
        const QPointF corner = outline.boundingRect().topLeft();
        painter.save();
        painter.translate(corner);
        painter.rotate(setting.rotations.value(it.key(), 0));
        painter.drawPath(outline.translated(-corner));
        painter.restore();
    }
    return image;
}

bool writeCollagePreviews()
{
    const QList<Collage::Setting> templates = collageTemplates();
    // The loop starts at 1, so the template at index 0 gets no preview from here.
    for (int row = 1; row < templates.size(); ++row) {
        const Collage::Setting &setting = templates.at(row);
        const QString path = setting.preview.mid(2); // ":/collage/preview/..." to "collage/..."
        if (!save(collagePreview(setting), path))
            return false;
    }
    return true;
}

// Two crossed strips of adhesive tape with ragged ends.
QImage tapeCross()
{
    QImage image = transparentImage(286, 412);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The two 440 px strips, at plus and minus 56 degrees, cross at the image centre (143, 206).
    const QPointF centre(143, 206);
    const double length = 440;
    const double width = 92;
    for (const double angle : {56.0, -56.0}) {
        painter.save();
        painter.translate(centre);
        painter.rotate(angle);
        QPolygonF tape;
        tape << QPointF(-length / 2, -width / 2) << QPointF(length / 2, -width / 2);
        // The ends zigzag: points sit at each eighth of the width, and the odd ones are 7 px
        // further in.
        for (int i = 1; i < 8; ++i)
            tape << QPointF(length / 2 + (i % 2 ? -7 : 0), -width / 2 + i * width / 8);
        tape << QPointF(length / 2, width / 2) << QPointF(-length / 2, width / 2);
        for (int i = 7; i > 0; --i)
            tape << QPointF(-length / 2 + (i % 2 ? 7 : 0), -width / 2 + i * width / 8);
        painter.setPen(QPen(QColor(200, 186, 140, 120), 1.5));
        painter.setBrush(QColor(238, 228, 192, 175));
        painter.drawPolygon(tape);
        painter.setPen(QPen(QColor(255, 255, 255, 90), 3));
        painter.drawLine(QPointF(-length / 2 + 12, -width / 2 + 12),
                         QPointF(length / 2 - 12, -width / 2 + 12));
        painter.restore();
    }
    return image;
}

void drawHeart(QPainter *painter, const QRectF &box)
{
    // Two cubic curves run from the bottom tip up to a notch at 0.22 of the height and back. Their
    // control points lie outside the box, so the lobes swell out to about its edges.
    QPainterPath heart;
    const double w = box.width();
    const double h = box.height();
    heart.moveTo(box.left() + w / 2, box.top() + h);
    heart.cubicTo(box.left() - w * 0.2, box.top() + h * 0.45, box.left() + w * 0.1,
                  box.top() - h * 0.2, box.left() + w / 2, box.top() + h * 0.22);
    heart.cubicTo(box.left() + w * 0.9, box.top() - h * 0.2, box.left() + w * 1.2,
                  box.top() + h * 0.45, box.left() + w / 2, box.top() + h);
    painter->drawPath(heart);
}

void drawBubble(QPainter *painter, const QRectF &box)
{
    QPainterPath bubble;
    // The ellipse takes the top 90% of the box. The line from near the bottom-left corner to the
    // corner itself is the tail.
    bubble.addEllipse(box.adjusted(0, 0, 0, -box.height() * 0.1));
    painter->drawPath(bubble);
    painter->drawLine(QPointF(box.left() + box.width() * 0.12, box.bottom() - box.height() * 0.2),
                      QPointF(box.left(), box.bottom()));
}

void drawPlane(QPainter *painter, const QRectF &box)
{
    // The quadrilateral runs from the two top corners to a point low in the box and a fold point
    // at 0.42 of each side. The line from the fold to the top-right corner is the crease.
    painter->drawPolygon(QPolygonF(
            {box.topLeft(), box.topRight(), QPointF(box.left() + box.width() * 0.55, box.bottom()),
             QPointF(box.left() + box.width() * 0.42, box.top() + box.height() * 0.42)}));
    painter->drawLine(QPointF(box.left() + box.width() * 0.42, box.top() + box.height() * 0.42),
                      box.topRight());
}

void drawBookmark(QPainter *painter, const QRectF &box)
{
    painter->drawPolygon(QPolygonF({box.topLeft(), box.topRight(), box.bottomRight(),
                                    QPointF(box.center().x(), box.bottom() - box.height() * 0.3),
                                    box.bottomLeft()}));
}

// The bars, dots and icons of a post's header and footer, around a photo of the given width
// starting at y 0; the avatar sits left of the header.
void drawPostChrome(QPainter *painter, double width, double photoHeight, double unit)
{
    // Positions are in units from the photo's top-left, so postBackground draws at 3 pixels per
    // unit and postsOverlay at 1. The header lies at negative y and the footer below photoHeight.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(214, 214, 214));
    painter->drawRoundedRect(QRectF(62 * unit, -44 * unit, 130 * unit, 9 * unit), 4 * unit,
                             4 * unit);
    painter->setBrush(QColor(232, 232, 232));
    painter->drawRoundedRect(QRectF(62 * unit, -29 * unit, 80 * unit, 7 * unit), 3 * unit,
                             3 * unit);
    painter->setBrush(QColor(38, 38, 38));
    // The three menu dots sit 14, 23 and 32 units in from the right edge.
    for (int dot = 0; dot < 3; ++dot)
        painter->drawEllipse(QPointF(width - (14 + dot * 9) * unit, -30 * unit), 2.6 * unit,
                             2.6 * unit);
    QPen outline(QColor(38, 38, 38), 2.4 * unit);
    outline.setJoinStyle(Qt::RoundJoin);
    outline.setCapStyle(Qt::RoundCap);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    const double icons = photoHeight + 12 * unit;
    const double side = 20 * unit;
    drawHeart(painter, QRectF(12 * unit, icons, side, side * 0.9));
    drawBubble(painter, QRectF(44 * unit, icons, side, side));
    drawPlane(painter, QRectF(76 * unit, icons, side, side * 0.9));
    drawBookmark(painter, QRectF(width - 28 * unit, icons, side * 0.8, side));
    painter->setPen(Qt::NoPen);
    // Three page dots are centred under the photo, 9 units apart, and the first is blue.
    for (int dot = 0; dot < 3; ++dot) {
        painter->setBrush(dot == 0 ? QColor(56, 151, 240) : QColor(200, 200, 200));
        painter->drawEllipse(QPointF(width / 2 + (dot - 1) * 9 * unit, icons + side / 2),
                             2.6 * unit, 2.6 * unit);
    }
    painter->setBrush(QColor(214, 214, 214));
    painter->drawRoundedRect(QRectF(12 * unit, icons + side + 10 * unit, 110 * unit, 8 * unit),
                             4 * unit, 4 * unit);
}

// A post: white header with a grey avatar, a chequered photo area from y 174 to 1026 and a
// white footer with its icons.
QImage postBackground()
{
    // RGB32, since the background is opaque everywhere.
    QImage image(1200, 1200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int square = 60;
    // The 852 px photo area holds 14 full rows of 60 px and one row of 12 px. qMin trims that last
    // row, at y 1014, so it ends at 1026.
    for (int y = 174; y < 1026; y += square) {
        for (int x = 0; x < 1200; x += square) {
            // x and y - 174 are multiples of 60, so the square index alternates between
            // neighbours: the square at (0, 174) is light and the one at (60, 174) is dark.
            const bool dark = ((x + y - 174) / square) % 2;
            painter.fillRect(QRect(x, y, square, qMin(square, 1026 - y)),
                             dark ? QColor(226, 226, 226) : QColor(244, 244, 244));
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(198, 198, 198));
    // The avatar circle is 102 px wide from x 36 and ends at 138, before the header bars start at
    // 62 * 3 = 186.
    painter.drawEllipse(QRectF(36, 36, 102, 102));
    // The chrome is drawn for a photo at y 0 and 852 high, three units to the pixel.
    painter.translate(0, 174);
    painter.setBrush(Qt::NoBrush);
    drawPostChrome(&painter, 1200, 852, 3);
    return image;
}

// One post of the overlay: where its photo hole and avatar hole lie before turning, and the angle
// in degrees that both are turned by.
struct TiltedPost
{
    QRectF photo;
    QRectF avatar;
    double angle;
};

// Three tilted posts around transparent photo areas and avatars, where the cells lie.
QImage postsOverlay()
{
    const TiltedPost posts[] = {
            {{32.34, 457.36, 450, 338.4}, {39.61, 404.6, 38.4, 38.4}, -6.51},
            {{350.75, 95.7, 450, 338.4}, {366.84, 44.92, 38.4, 38.4}, 3.23},
            {{723.67, 328.82, 450, 338.4}, {745.59, 282.28, 38.4, 38.4}, 9.95},
    };
    QImage image = transparentImage(1200, 900);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TiltedPost &post : posts) {
        painter.save();
        painter.translate(post.photo.topLeft());
        painter.rotate(post.angle);
        // The card reaches 60 px above the photo for the header and 70 px below it for the footer,
        // so it is 338.4 + 130 high.
        const QRectF card(0, -60, post.photo.width(), post.photo.height() + 130);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 40));
        painter.drawRoundedRect(card.translated(3, 4), 6, 6);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(card, 6, 6);
        // Clear mode erases the photo area to transparency, so what lies under the overlay shows
        // there. The mode is set back before the chrome is drawn, or the chrome would erase too.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(QRectF(QPointF(0, 0), post.photo.size()), Qt::black);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        drawPostChrome(&painter, post.photo.width(), post.photo.height(), 1);
        painter.restore();

        // Each cell turns about its own corner; the avatar's hole follows that cell.
        painter.save();
        painter.translate(post.avatar.topLeft());
        painter.rotate(post.angle);
        const QRectF hole(QPointF(0, 0), post.avatar.size());
        painter.setPen(QPen(QColor(220, 220, 220), 2));
        painter.setBrush(Qt::NoBrush);
        // A light ring is drawn 2 px outside the hole, and then the hole itself is cleared.
        painter.drawEllipse(hole.adjusted(-2, -2, 2, 2));
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(hole);
        painter.restore();
    }
    return image;
}

const char notFrameSvg[] =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <rect x="16" y="16" width="64" height="64" rx="4" fill="none" stroke="#888888" stroke-width="4" stroke-dasharray="8 6"/>
  <circle cx="48" cy="48" r="22" fill="none" stroke="#888888" stroke-width="4"/>
  <line x1="32.4" y1="63.6" x2="63.6" y2="32.4" stroke="#888888" stroke-width="4" stroke-linecap="round"/>
</svg>
)";

const char noCollageSvg[] =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="56" height="56" viewBox="0 0 56 56">
  <circle cx="28" cy="28" r="21" fill="none" stroke="#888888" stroke-width="3.5"/>
  <line x1="13.2" y1="42.8" x2="42.8" y2="13.2" stroke="#888888" stroke-width="3.5" stroke-linecap="round"/>
</svg>
)";

const char addImageSvg[] =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">
  <rect x="2.75" y="4.75" width="14.5" height="13.5" rx="2" fill="none" stroke="#8A8D91" stroke-width="1.5"/>
  <path d="M4.5 16.5 L8.5 11.5 L11.5 15 L13.2 13.2 L15.5 16" fill="none" stroke="#8A8D91" stroke-width="1.5" stroke-linejoin="round" stroke-linecap="round"/>
  <circle cx="13" cy="8.6" r="1.5" fill="#8A8D91"/>
  <circle cx="18.5" cy="18.5" r="4.75" fill="#77C12D"/>
  <path d="M18.5 16 V21 M16 18.5 H21" stroke="#FFFFFF" stroke-width="1.6" stroke-linecap="round"/>
</svg>
)";

// Alpha of a mask blurred by three box passes of the radius, each way.
QImage blurredMask(const QImage &mask, int radius)
{
    // Alpha8 keeps one byte per pixel, which the loops below read and write directly. A radius of
    // 0 or less returns the mask unblurred.
    QImage out = mask.convertToFormat(QImage::Format_Alpha8);
    if (radius <= 0)
        return out;
    const int w = out.width();
    const int h = out.height();
    // Six passes alternate between horizontal and vertical, three box blurs each way, which
    // together come close to a Gaussian blur.
    for (int pass = 0; pass < 6; ++pass) {
        const bool horizontal = pass % 2 == 0;
        // in shares out's data until the first scanLine() write on out detaches it, so each pass
        // reads only the previous pass's result.
        const QImage in = out;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    // Samples past an edge repeat the edge pixel, so the borders do not darken.
                    const int sx = horizontal ? qBound(0, x + k, w - 1) : x;
                    const int sy = horizontal ? y : qBound(0, y + k, h - 1);
                    sum += in.constScanLine(sy)[sx];
                }
                // The mean of 2 * radius + 1 samples is truncated. Radius 6 averages 13 pixels,
                // which sum to at most 13 * 255 = 3315 before dividing.
                out.scanLine(y)[x] = uchar(sum / (2 * radius + 1));
            }
        }
    }
    return out;
}

// An 80 px tile of the shadow kind: a white card over a light ground with its shadow.
QImage shadowTile(int blur, const QPoint &offset, double strength)
{
    constexpr int side = 80;
    const QRectF card(20, 18, 38, 38);
    QImage mask(side, side, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(card.translated(offset), 4, 4);
    }
    // The mask holds the card moved by offset. The card itself is drawn unmoved over that blurred
    // copy.
    const QImage shadow = blurredMask(mask, blur);
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(242, 243, 245));
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    QImage tinted(side, side, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(tinted.scanLine(y));
        // The shadow alpha is scaled by strength, so 255 at 0.85 gives 217. It is premultiplied
        // because tinted is a premultiplied image.
        for (int x = 0; x < side; ++x)
            line[x] =
                    qPremultiply(qRgba(30, 32, 36, qRound(shadow.constScanLine(y)[x] * strength)));
    }
    painter.drawImage(0, 0, tinted);
    painter.setPen(QPen(QColor(208, 210, 214), 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset puts the 1 px border on whole pixels, so it is drawn crisp.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.end();
    return tile;
}

bool writeShadowTiles()
{
    // soft is wide and faint and standard is tight. retro has blur 0, so its shadow is a hard copy
    // of the card offset by 7 px.
    return save(shadowTile(6, QPoint(2, 5), 0.85), "svg/shadow/soft.png") &&
           save(shadowTile(2, QPoint(4, 4), 0.7), "svg/shadow/standard.png") &&
           save(shadowTile(0, QPoint(7, 7), 0.9), "svg/shadow/retro.png");
}

// A small landscape: smooth sky, sun and hills with sharp edges, the mix a format preview shows
// best.
QImage testPicture()
{
    QImage picture(480, 320, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient spans the top 200 px. Below that the default pad spread keeps its last colour,
    // and the hills cover that part.
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(38, 92, 168));
    sky.setColorAt(1, QColor(250, 196, 120));
    painter.fillRect(picture.rect(), sky);
    QRadialGradient sun(QPointF(340, 120), 48);
    sun.setColorAt(0, QColor(255, 250, 220));
    sun.setColorAt(0.6, QColor(255, 214, 90));
    sun.setColorAt(1, QColor(255, 214, 90, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(340, 120), 48, 48);
    const QColor hills[] = {QColor(92, 120, 88), QColor(54, 96, 62), QColor(30, 64, 44)};
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill(QPointF(0, 320));
        // Each layer sits 40 px lower and is drawn over the one before. Its outline is sampled
        // every 8 px with a 28 px swing.
        const qreal base = 180 + layer * 40;
        for (int x = 0; x <= 480; x += 8)
            hill.lineTo(x, base - 28 * qSin(x / (70.0 + layer * 25) + layer * 1.7));
        hill.lineTo(480, 320);
        painter.setBrush(hills[layer]);
        painter.drawPath(hill);
    }
    painter.end();
    return picture;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Without an argument, output goes to resources relative to the current directory.
    outputRoot = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    // The chain stops at the first failed write and leaves the later files untouched; the exit
    // code is then 1.
    const bool written = writeFrames() && writeCollagePreviews() &&
                         save(tapeCross(), "collage/skotch.png") &&
                         save(postBackground(), "collage/insta_post.png") &&
                         save(postsOverlay(), "collage/instagram2.png") &&
                         saveText(notFrameSvg, "frames/not_frame.svg") &&
                         saveText(noCollageSvg, "collage/none_collage.svg") &&
                         saveText(addImageSvg, "svg/addimagetool/add_image.svg") &&
                         writeShadowTiles() && save(testPicture(), "Image.jpg", "JPG");
    return written ? 0 : 1;
}
