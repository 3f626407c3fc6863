// Times the effect passes on a 1600x1200 photo-like picture against a CPU reference: Qt's own
// blur for the blur pass, and for the shader passes the format round trip that any full-picture
// CPU effect pays at least. Then the enhancement step and the automatic enhancement on a
// 6000x4000 and a 1600x1200 picture against OpenCV. Needs an X server (xvfb-run -a).
#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/imagesettings.h"
#include "graphics/openglcontext.h"
#include "tools/opencv_tools/opencvtools.h"

void qt_blurImage(QPainter *painter, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                  int transposed);

namespace {

constexpr int kRuns = 7;
// Keeps the reference work from being optimised away.
volatile qint64 benchSink = 0;

QImage photoLikePicture(const QSize &size = QSize(1600, 1200))
{
    QImage picture(size, QImage::Format_ARGB32);
    QPainter painter(&picture);
    // Laid out on a 1600x1200 grid and scaled, so every size shows the same scene.
    painter.scale(size.width() / 1600.0, size.height() / 1200.0);
    const QRect scene(0, 0, 1600, 1200);
    QLinearGradient sky(0, 0, 0, 1200);
    sky.setColorAt(0, QColor(90, 140, 210));
    sky.setColorAt(0.6, QColor(230, 200, 160));
    sky.setColorAt(1, QColor(60, 80, 40));
    painter.fillRect(scene, sky);
    for (int i = 0; i < 40; ++i) {
        QRadialGradient blob(QPointF(97 * i % 1600, 53 * i % 1200), 60 + i * 3);
        blob.setColorAt(0, QColor::fromHsv(i * 37 % 360, 160, 220, 200));
        blob.setColorAt(1, Qt::transparent);
        painter.fillRect(scene, blob);
    }
    return picture;
}

double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One slider step of the enhancement preview (the picture uploaded once, then one draw and one
// read-back) and the automatic enhancement, against OpenCV's own per-pixel work on the same
// picture: a scale and offset of every channel (convertTo), and the channel reorder plus the
// scale that the automatic enhancement needs at the least (cvtColor, convertTo).
void printEnhancementTimings(OpenGLContext &context, const QSize &size)
{
    QImage picture = photoLikePicture(size);
    ImageSettings step;
    step.contrast = 0.3f;
    step.saturation = 0.2f;
    context.createFramebuffer(picture.size());
    context.uploadTexture(picture, 0);
    const double ours = medianMs([&] { benchSink = context.applyEnhancement(step).cacheKey(); });
    context.releaseResources();

    const cv::Mat pixels(picture.height(), picture.width(), CV_8UC4, picture.bits(),
                         size_t(picture.bytesPerLine()));
    const double convertTo = medianMs([&] {
        cv::Mat scaled;
        pixels.convertTo(scaled, -1, 1.3, -20);
        benchSink = scaled.at<uchar>(0, 0);
    });
    const double autoEnhance = medianMs([&] { benchSink = autoEnhanceImage(picture).cacheKey(); });
    const double cvtColor = medianMs([&] {
        cv::Mat bgr;
        cv::cvtColor(pixels, bgr, cv::COLOR_BGRA2BGR);
        bgr.convertTo(bgr, -1, 1.3, -20);
        benchSink = bgr.at<uchar>(0, 0);
    });

    const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    std::printf("%-24s %10.1f %14.1f %10.2f  reference: convertTo\n",
                qPrintable(name + " enhance step"), ours, convertTo, ours / convertTo);
    std::printf("%-24s %10.1f %14.1f %10.2f  reference: cvtColor + convertTo\n",
                qPrintable(name + " auto-enhance"), autoEnhance, cvtColor, autoEnhance / cvtColor);
}

std::unique_ptr<GraphicsObject> filter(const char *name)
{
    auto object = std::make_unique<GraphicsObject>(GraphicsObject::Filter, QString());
    object->setValue(PropertyKey::ShaderName, QString::fromLatin1(name));
    return object;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));

    OpenGLContext context;
    if (!context.isValid()) {
        std::fprintf(stderr, "No OpenGL context\n");
        return 1;
    }
    const QImage picture = photoLikePicture();
    const auto roundTrip = [&picture] {
        const QImage converted = picture.convertToFormat(QImage::Format_RGBA8888);
        benchSink = converted.convertToFormat(QImage::Format_ARGB32).cacheKey();
    };

    ImageSettings warm;
    warm.saturation = 0.1f;
    warm.temperature = 0.5f;
    warm.tint = 0.1f;
    auto colour = std::make_unique<GraphicsObject>(GraphicsObject::Filter, QString());
    colour->setValue(PropertyKey::ImageSettings, QVariant::fromValue(warm));
    auto texture = std::make_unique<GraphicsObject>(GraphicsObject::Filter, QString());
    texture->setValue(PropertyKey::ImageSettings, QVariant::fromValue(warm));
    texture->setValue(PropertyKey::Percent, 0.3);
    texture->setValue(PropertyKey::Texture, QImage(QStringLiteral(":/filter/filter.png")));
    const auto pixelate = filter("pixelate");
    const auto fishEye = filter("fish_eye");
    const auto oldMovies = filter("old_movies");
    const auto waterColour = filter("water_color");

    struct Case
    {
        const char *name;
        std::function<void()> ours;
        std::function<void()> reference;
        const char *referenceName;
    };
    const std::vector<Case> cases = {
            {"blur 40", [&] { context.blur(picture, 40); },
             [&] {
                 QImage copy = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                 QImage out(picture.size(), QImage::Format_ARGB32_Premultiplied);
                 QPainter painter(&out);
                 qt_blurImage(&painter, copy, 20, true, false, 0);
             },
             "qt_blurImage"},
            {"colour (Hot)", [&] { context.applyFilter(picture, colour.get()); }, roundTrip,
             "round trip"},
            {"texture (Rusty)", [&] { context.applyFilter(picture, texture.get()); }, roundTrip,
             "round trip"},
            {"pixelate", [&] { context.applyFilter(picture, pixelate.get()); }, roundTrip,
             "round trip"},
            {"fish_eye", [&] { context.applyFilter(picture, fishEye.get()); }, roundTrip,
             "round trip"},
            {"old_movies", [&] { context.applyFilter(picture, oldMovies.get()); }, roundTrip,
             "round trip"},
            {"water_color", [&] { context.applyFilter(picture, waterColour.get()); }, roundTrip,
             "round trip"},
    };

    std::printf("%-16s %10s %14s %10s  (1600x1200, median of %d)\n", "pass", "ours ms",
                "reference ms", "ratio", kRuns);
    for (const Case &c : cases) {
        const double ours = medianMs(c.ours);
        const double reference = medianMs(c.reference);
        std::printf("%-16s %10.1f %14.1f %10.2f  reference: %s\n", c.name, ours, reference,
                    ours / reference, c.referenceName);
    }

    std::printf("\n%-24s %10s %14s %10s  (median of %d)\n", "enhancement", "ours ms",
                "reference ms", "ratio", kRuns);
    for (const QSize &size : {QSize(6000, 4000), QSize(1600, 1200)})
        printEnhancementTimings(context, size);
    return 0;
}
