/*
 * Renders the scene under the pointer into an 11 by 11 image and paints it as a round magnifier.
 * updateFromCursor does the work on each call: it samples the scene with the checkerboard turned
 * off, keeps the picture and its centre colour, shows itself only while the pointer is over the
 * scene rect and moves beside the pointer. paintEvent then enlarges the kept sample and adds a
 * grid, a frame around the centre cell and the colour's name. The placement flags persist between
 * calls, so the magnifier changes sides only at the view's edges.
 */
#include "widgets/pipettepreview.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>

#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"

namespace {
constexpr int pipetteSampleSize = 11;
// With 11 pixels the radius is 5, so the sampled square runs from 5 pixels left of the pointer to
// 5 right, and pixel (5, 5) is the one under it.
constexpr int pipetteSampleRadius = pipetteSampleSize / 2;
} // namespace

PipettePreview::PipettePreview(QWidget *view)
    : QWidget(view)
{}

QColor PipettePreview::color() const
{
    return m_color;
}

QPixmap PipettePreview::sample() const
{
    return m_sample;
}

void PipettePreview::updateFromCursor()
{
    auto *view = qobject_cast<WorkplaceView *>(parentWidget());
    if (!view)
        return;
    const QPoint global = QCursor::pos();
    // p is in the view's own coordinates, which the magnifier moves in as the view's child; the
    // scene point is mapped through the viewport, whose origin can differ from the view's.
    const QPoint p = view->mapFromGlobal(global);
    const QPoint s = view->mapToScene(view->viewport()->mapFromGlobal(global)).toPoint();
    const QRect sampleRect(s.x() - pipetteSampleRadius, s.y() - pipetteSampleRadius,
                           pipetteSampleSize, pipetteSampleSize);
    RenderEngine *engine = view->renderEngine();
    if (!engine)
        return;
    // Hidden but still sampling: the colour keeps following the pointer, and a hidden magnifier is
    // what the dialog reads as a click off the picture.
    setVisible(engine->sceneRect().contains(s));

    QImage image(pipetteSampleSize, pipetteSampleSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The picked colour is the picture's, never the checkerboard's under a transparent spot.
    engine->setCheckerboardVisible(false);
    // The background layer is marked stale so that render draws it again without the checkerboard
    // instead of reusing what it drew before.
    engine->invalidate(engine->sceneRect(), QGraphicsScene::BackgroundLayer);
    {
        QPainter painter(&image);
        engine->render(&painter, QRectF(image.rect()), sampleRect, Qt::IgnoreAspectRatio);
    }
    engine->setCheckerboardVisible(true);
    m_sample = QPixmap::fromImage(image);
    // The centre pixel of the unscaled sample is the picked colour.
    m_color = QColor(image.pixel(pipetteSampleRadius, pipetteSampleRadius));

    // The magnifier keeps its side of the cursor until it would leave the view on that side.
    const int w = width();
    const int h = height();
    // Example with a 176 pixel magnifier in an 800 pixel view: at x 700 it would end at 876, so it
    // goes left to x 524; it comes back right only once x drops under 176, and in between it stays
    // where it was. When both tests hold, the second one wins.
    if (p.x() + w > view->width())
        m_placement |= Left;
    if (p.x() < w)
        m_placement &= ~Left;
    if (p.y() + h > view->height())
        m_placement |= Above;
    if (p.y() < h)
        m_placement &= ~Above;
    move(p - QPoint(m_placement & Left ? w : 0, m_placement & Above ? h : 0));
    update();
}

void PipettePreview::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    QPainterPath clip;
    clip.addEllipse(QRectF(rect()));
    painter.setClipPath(clip);

    if (!m_sample.isNull())
        painter.drawPixmap(0, 0,
                           m_sample.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));

    QColor grid(50, 50, 50);
    grid.setAlphaF(0.2);
    painter.setPen(grid);
    for (int i = 1; i < pipetteSampleSize; ++i) {
        // Each cell is h / 11 pixels, 16 at 176, so the lines fall every 16 pixels.
        painter.drawLine(0, i * (h / pipetteSampleSize), w, i * (h / pipetteSampleSize));
        painter.drawLine(i * (w / pipetteSampleSize), 0, i * (w / pipetteSampleSize), h);
    }

    const int cellW = w / pipetteSampleSize;
    const int cellH = h / pipetteSampleSize;
    // At 176 pixels the centre cell starts at 176 * 5 / 11 = 80 and is 16 wide; the white frame
    // just outside it and the black one just inside keep it visible on any colour.
    const int cellX = w * pipetteSampleRadius / pipetteSampleSize;
    const int cellY = h * pipetteSampleRadius / pipetteSampleSize;
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cellX - 1, cellY - 1, cellW + 1, cellH + 1);
    painter.setPen(Qt::black);
    painter.drawRect(cellX, cellY, cellW - 1, cellH - 1);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Sized for a 176 pixel widget: 38 + 100 + 38 centres the label horizontally near the bottom
    // of the circle.
    const QRectF label(38, 131, 100, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1C, 0x1D, 0x1E));
    painter.drawRoundedRect(label, 12, 12);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Roboto"));
    font.setPointSize(12);
    painter.setFont(font);
    painter.drawText(label, Qt::AlignCenter, m_color.name().toUpper());

    // The rims are drawn without the clip so the outer half of the pen is not cut off.
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x88, 0x88, 0x88), 2));
    painter.drawEllipse(QRectF(rect()));
    painter.setPen(Qt::black);
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}
