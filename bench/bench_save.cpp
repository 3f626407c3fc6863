// Saving a picture through the application (flat picture, encode, write whole through a temporary
// file) next to its floor, at 12 and 48 megapixels, JPEG at quality 85 and PNG.
// - Nothing over the picture: the floor is the bare encode of the picture by QImage::save into a
//   plain QFile; a save needs no render, so it should come within 1.5x of that.
// - An image item and a pen stroke over it: the floor is the render of the scene plus the same
//   encode of that render; the save adds only its write through a temporary file (within 1.1x).
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainterPath>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicspenlayer.h"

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
        if (!work())
            return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

bool encodeToFile(const QImage &picture, const QString &path, const char *format, int quality)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && picture.save(&file, format, quality);
}

// An image item and a pen stroke across the picture, as a user adds them.
void coverPicture(Document *document, const QSize &size)
{
    GraphicsItem *item =
            document->addImage(photoPicture(size / 4), Enums::ImageSource::Clipboard, QString());
    item->setRect(QRectF(QPointF(size.width() / 8, size.height() / 8), QSizeF(size / 4)));
    PenStroke stroke;
    stroke.path.moveTo(size.width() * 0.1, size.height() * 0.9);
    stroke.path.lineTo(size.width() * 0.9, size.height() * 0.1);
    stroke.color = Qt::red;
    stroke.width = size.width() / 100.0;
    document->renderEngine()->penLayer()->addStroke(stroke);
}

struct Format
{
    const char *name;
    const char *suffix;
    int quality;
};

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

    const Format formats[] = {{"JPEG", "jpg", 85}, {"PNG", "png", -1}};
    const QSize sizes[] = {QSize(4000, 3000), QSize(8000, 6000)};
    struct Scene
    {
        const char *name;
        const char *reference;
        bool covered;
        double goal;
    };
    const Scene scenes[] = {{"bare picture", "encode", false, 1.5},
                            {"item and stroke", "render+encode", true, 1.1}};

    std::printf("Saving a picture (best of 3-5 runs, ms)\n");
    std::printf("%-30s %10s %10s %-14s %7s %6s\n", "", "ours", "reference", "", "ratio", "goal");
    int failures = 0;
    for (const Scene &scene : scenes) {
        for (const QSize &size : sizes) {
            const QImage bare = photoPicture(size);
            document->createProject(folder.filePath(QStringLiteral("source.png")), bare, false);
            if (scene.covered)
                coverPicture(document, size);
            const int runs = size.width() > 4000 ? 3 : 5;
            for (const Format &format : formats) {
                const QString floorPath =
                        folder.filePath(QStringLiteral("floor.") + QLatin1String(format.suffix));
                const QString ourPath =
                        folder.filePath(QStringLiteral("ours.") + QLatin1String(format.suffix));
                // The floor of a covered picture starts from nothing, as a save does.
                const double reference = bestMilliseconds(runs, [&] {
                    const QImage picture =
                            scene.covered ? document->renderToPixmap(QRectF()).toImage() : bare;
                    return encodeToFile(picture, floorPath, format.name, format.quality);
                });
                const double ours = bestMilliseconds(
                        runs, [&] { return app.saveFile(ourPath, format.name, format.quality); });
                const QString row =
                        QStringLiteral("%1 MP %2, %3")
                                .arg(size.width() * size.height() / 1000000)
                                .arg(QLatin1String(format.name), QLatin1String(scene.name));
                if (ours <= 0 || reference <= 0) {
                    std::printf("%-30s failed: nothing measured\n", qPrintable(row));
                    ++failures;
                    continue;
                }
                std::printf("%-30s %10.1f %10.1f %-14s %6.2fx %5.2fx\n", qPrintable(row), ours,
                            reference, scene.reference, ours / reference, scene.goal);
            }
        }
    }
    document = nullptr;
    // The document goes before the view its scene is shown in.
    app.createDocument();
    return failures == 0 ? 0 : 1;
}
