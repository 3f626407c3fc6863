// Saving a picture through the application (render, encode, write whole through a temporary
// file) next to the floor: the same render encoded by QImage::save into a plain QFile. 12 and 48
// megapixel photo-like pictures, JPEG at quality 85 and PNG.
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/application.h"
#include "canvas/workplaceview.h"
#include "document/document.h"

namespace {

void discardMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

// Gradients with fine detail, so neither encoder gets an easy picture.
QImage photoPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(),
                           ((x / 7) ^ (y / 5)) & 0xff);
        }
    }
    return picture;
}

// The best of a few runs: the floor of what the machine gives, least disturbed by other load.
double bestMilliseconds(int runs, const std::function<bool()> &work)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!work()) {
            std::printf("run failed\n");
            return -1;
        }
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    // Each save logs its steps; the log is not what is measured.
    qInstallMessageHandler(discardMessages);
    QTemporaryDir folder;
    WorkplaceView view;
    Document *document = app.createDocument();
    document->createRenderEngine(&view);

    struct Format
    {
        const char *name;
        const char *suffix;
        int quality;
    };
    const Format formats[] = {{"JPEG", "jpg", 85}, {"PNG", "png", -1}};
    const QSize sizes[] = {QSize(4000, 3000), QSize(8000, 6000)};

    // "render+floor" is the floor plus the render every save has to do; its ratio shows what the
    // saving itself adds.
    std::printf("%-6s %-5s %10s %10s %7s %14s %7s\n", "size", "type", "ours ms", "floor ms",
                "ratio", "render+floor", "ratio");
    for (const QSize &size : sizes) {
        document->createProject(folder.filePath(QStringLiteral("source.png")), photoPicture(size),
                                false);
        QImage render;
        const int runs = size.width() > 4000 ? 2 : 3;
        // Saving renders the picture afresh each time; the floor starts from a finished render.
        const double renderTime = bestMilliseconds(runs, [&] {
            render = document->renderToPixmap(QRectF()).toImage();
            return !render.isNull();
        });
        std::printf("%2d MP  render %.1f ms\n", size.width() * size.height() / 1000000, renderTime);
        for (const Format &format : formats) {
            const QString floorPath =
                    folder.filePath(QStringLiteral("floor.") + QLatin1String(format.suffix));
            const QString ourPath =
                    folder.filePath(QStringLiteral("ours.") + QLatin1String(format.suffix));
            const double floor = bestMilliseconds(runs, [&] {
                QFile file(floorPath);
                return file.open(QIODevice::WriteOnly) &&
                       render.save(&file, format.name, format.quality);
            });
            const double ours = bestMilliseconds(
                    runs, [&] { return app.saveFile(ourPath, format.name, format.quality); });
            std::printf("%2d MP  %-5s %10.1f %10.1f %7.2f %14.1f %7.2f\n",
                        size.width() * size.height() / 1000000, format.name, ours, floor,
                        ours / floor, renderTime + floor, ours / (renderTime + floor));
        }
    }
    document = nullptr;
    // The document goes before the view its scene is shown in.
    app.createDocument();
    return 0;
}
