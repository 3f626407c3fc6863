// Canvas painting helpers against their plain forms: the checkerboard under every frame and the
// picture pre-scaled for a zoomed-out view.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <functional>

#include "core/utils.h"

namespace {

double millisecondsPerRun(int runs, const std::function<void()> &work)
{
    work(); // warm up
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        work();
    return timer.nsecsElapsed() / 1e6 / runs;
}

void report(const char *name, double ours, double reference)
{
    std::printf("%-34s ours %8.3f ms   reference %8.3f ms   ratio %6.2fx\n", name, ours, reference,
                reference / ours);
}

// The plain checkerboard: a fresh tile for every fill.
void plainCheckerboard(QPainter *painter, const QRect &rect, int n)
{
    QPixmap tile(2 * n, 2 * n);
    tile.fill(Qt::white);
    QPainter tilePainter(&tile);
    tilePainter.fillRect(n, 0, n, n, QColor(0xB3, 0xB3, 0xB3));
    tilePainter.fillRect(0, n, n, n, QColor(0xB3, 0xB3, 0xB3));
    tilePainter.end();
    painter->fillRect(rect, QBrush(tile));
}

// The plain scaled drawing: the picture is resampled on every paint.
void plainScaledImage(QPainter *painter, const QRect &rect, const QImage &image, double detail)
{
    const QImage scaled =
            image.scaled(qRound(rect.width() * detail), qRound(rect.height() * detail),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect, scaled);
    painter->restore();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // The canvas fills the picture's rect in scene units; the cell is a hundredth of its width.
    struct CheckerCase
    {
        const char *name;
        double zoom;
        int pictureWidth;
    };
    for (const CheckerCase &c : {CheckerCase{"checkerboard 1080p, zoom 1, cell 19", 1.0, 1920},
                                 CheckerCase{"checkerboard, zoom 1/4, cell 60", 0.25, 6000},
                                 CheckerCase{"checkerboard, zoom 1/10, cell 192", 0.1, 19200}}) {
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(c.zoom, c.zoom);
        const QRect rect(0, 0, c.pictureWidth, c.pictureWidth * 9 / 16);
        const int cell = c.pictureWidth / 100;
        const double ours =
                millisecondsPerRun(100, [&] { drawCheckerboard(&painter, rect, cell); });
        const double reference =
                millisecondsPerRun(100, [&] { plainCheckerboard(&painter, rect, cell); });
        report(c.name, ours, reference);
    }

    // A 24-megapixel photo shown at one eighth in a full-HD view, repainted frame after frame.
    QImage photo(6000, 4000, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(x * 255 / photo.width(), y * 255 / photo.height(), (x ^ y) & 0xFF);
    }
    const QRect target(0, 0, 6000, 4000);
    QPainter painter(&frame);
    painter.scale(0.125, 0.125);
    const double ours = millisecondsPerRun(20, [&] { drawScaledImage(&painter, target, photo); });
    const double reference =
            millisecondsPerRun(20, [&] { plainScaledImage(&painter, target, photo, 0.125); });
    report("24 MP picture at 1/8, repainted", ours, reference);
    return 0;
}
