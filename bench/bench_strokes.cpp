// Blur and pen strokes against a plain QPainter stroke on an image of the same size: the cost of
// each mouse move and of each stroke end, as the canvas's event filter drives the layers. The blur
// pass that a stroke needs is set against OpenCV's GaussianBlur of the same radius.
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <cstdio>
#include <functional>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "app/application.h"
#include "canvas/workplaceview.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicsblurlayer.h"
#include "graphics/graphicspenlayer.h"
#include "graphics/openglcontext.h"
#include "medianms.h"

namespace {

constexpr int benchMoves = 400;
constexpr int benchStrokes = 5;
// The blur pass may take at most this many times the reference blur.
constexpr double benchBlurGoal = 3.0;
// Keeps the reference blur from being optimised away.
volatile int benchSink = 0;

void report(const char *name, double ours, double reference)
{
    std::printf("%-46s ours %9.3f ms   reference %9.3f ms   ratio %7.2fx\n", name, ours, reference,
                ours / reference);
}

// A photo-like picture: smooth gradients with fine detail.
QImage benchPicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), (x ^ y) & 0xFF);
    }
    return image;
}

// The pointer's path: a wave across the middle of the picture.
QPointF benchPoint(const QSize &size, int i)
{
    const double t = double(i) / benchMoves;
    return QPointF(size.width() * (0.1 + 0.8 * t),
                   size.height() * (0.5 + 0.3 * std::sin(t * 6 * M_PI)));
}

bool benchMouse(QObject *layer, QEvent::Type type, const QPointF &pos, Qt::MouseButton button)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(pos);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : button);
    return layer->event(&event);
}

struct StrokeTimes
{
    double perMove = 0;
    double perEnd = 0;
};

// Drives whole strokes through a layer; the optional repaint stands for the view's paint after
// each move.
StrokeTimes timeStrokes(QObject *layer, const QSize &size, Qt::MouseButton button,
                        const std::function<void(const QPointF &, const QPointF &)> &repaint)
{
    StrokeTimes times;
    QElapsedTimer timer;
    for (int s = 0; s < benchStrokes; ++s) {
        benchMouse(layer, QEvent::GraphicsSceneMousePress, benchPoint(size, 0), button);
        timer.start();
        for (int i = 1; i <= benchMoves; ++i) {
            benchMouse(layer, QEvent::GraphicsSceneMouseMove, benchPoint(size, i), button);
            if (repaint)
                repaint(benchPoint(size, i - 1), benchPoint(size, i));
        }
        times.perMove += timer.nsecsElapsed() / 1e6 / benchMoves;
        timer.start();
        benchMouse(layer, QEvent::GraphicsSceneMouseRelease, benchPoint(size, benchMoves), button);
        times.perEnd += timer.nsecsElapsed() / 1e6;
    }
    times.perMove /= benchStrokes;
    times.perEnd /= benchStrokes;
    return times;
}

// The plain form: the same pointer path stroked segment by segment on an image of the size, then
// once as a whole.
StrokeTimes timePlainStrokes(const QSize &imageSize, const QSize &pathSize, double width,
                             QPainter::CompositionMode mode)
{
    QImage image(imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double scale = double(imageSize.height()) / pathSize.height();
    const auto point = [&](int i) {
        return benchPoint(pathSize, i) * scale;
    };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(mode);
    painter.setPen(QPen(Qt::red, width * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    StrokeTimes times;
    QElapsedTimer timer;
    for (int s = 0; s < benchStrokes; ++s) {
        QPainterPath path(point(0));
        timer.start();
        for (int i = 1; i <= benchMoves; ++i) {
            painter.drawLine(point(i - 1), point(i));
            path.lineTo(point(i));
        }
        times.perMove += timer.nsecsElapsed() / 1e6 / benchMoves;
        timer.start();
        painter.drawPath(path);
        times.perEnd += timer.nsecsElapsed() / 1e6;
    }
    times.perMove /= benchStrokes;
    times.perEnd /= benchStrokes;
    return times;
}

void benchBlur(const QSize &size)
{
    GraphicsItem root(new GraphicsObject(GraphicsObject::Root, QStringLiteral("Picture")), nullptr);
    root.object()->setValue(PropertyKey::Image, benchPicture(size));
    root.setRect(QRectF(QPointF(0, 0), size));
    GraphicsBlurLayer layer(nullptr);
    layer.setRootItem(&root);
    const int brush = size.width() / 40;
    layer.object()->setValue(PropertyKey::Size, brush);
    layer.object()->setValue(PropertyKey::Strength, 60);
    layer.object()->setValue(PropertyKey::BlurAllowed, true);

    const StrokeTimes ours = timeStrokes(&layer, size, Qt::LeftButton, nullptr);
    const StrokeTimes plain =
            timePlainStrokes(size, size, brush, QPainter::CompositionMode_SourceOver);
    const QByteArray name =
            QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
    report(("blur " + name + ", per move").constData(), ours.perMove, plain.perMove);
    report(("blur " + name + ", per stroke end").constData(), ours.perEnd, plain.perEnd);

    // The stroke after a finished one needs the picture blurred again: that pass alone, next to
    // a Gaussian whose sigma is half the shader's reach (strength / 5000 of each side), which
    // blurs about as far.
    OpenGLContext *engine = Application::instance()->openGLContext();
    const QImage composition = layer.image();
    const double pass =
            medianMs(benchStrokes, [&] { return !engine->blur(composition, 50).isNull(); });
    const cv::Mat pixels(composition.height(), composition.width(), CV_8UC4,
                         const_cast<uchar *>(composition.constBits()),
                         size_t(composition.bytesPerLine()));
    const double sigmaX = size.width() * 50 / 5000.0 / 2;
    const double sigmaY = size.height() * 50 / 5000.0 / 2;
    const double gaussian = medianMs(benchStrokes, [&] {
        cv::Mat blurred;
        cv::GaussianBlur(pixels, blurred, cv::Size(), sigmaX, sigmaY);
        benchSink = blurred.at<uchar>(0, 0);
        return true;
    });
    report(("  of which the blur pass " + name).constData(), pass, gaussian);
    std::printf("%-46s goal <= %.2fx: %s (reference: GaussianBlur sigma %.1fx%.1f; ours on %s)\n",
                "", benchBlurGoal, pass <= benchBlurGoal * gaussian ? "met" : "missed", sigmaX,
                sigmaY, engine->blursOnProcessor(size) ? "the processor" : "OpenGL");
}

void benchPen(Qt::MouseButton button, const char *moveName, const char *endName)
{
    const QSize size(1000, 500);
    GraphicsPenLayer layer(nullptr);
    layer.setCanvasSize(size);
    layer.object()->setValue(PropertyKey::Size, 8);
    layer.object()->setValue(PropertyKey::FillColor, QColor(Qt::blue));
    layer.object()->setValue(PropertyKey::PenAllowed, true);

    // The view repaints what the move exposed, at 100 %.
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionGraphicsItem option;
    const auto repaint = [&](const QPointF &from, const QPointF &to) {
        const QRectF dirty = QRectF(from, to).normalized().adjusted(-8, -8, 8, 8);
        QPainter painter(&frame);
        painter.setClipRect(dirty);
        option.exposedRect = dirty;
        layer.paint(&painter, &option, nullptr);
    };
    const StrokeTimes ours = timeStrokes(&layer, size, button, repaint);
    const StrokeTimes plain =
            timePlainStrokes(layer.canvas().size(), size, 8,
                             button == Qt::RightButton ? QPainter::CompositionMode_Clear
                                                       : QPainter::CompositionMode_SourceOver);
    report(moveName, ours.perMove, plain.perMove);
    report(endName, ours.perEnd, plain.perEnd);
}

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    app.createOpenGLContext();
    std::printf("%d moves per stroke, %d strokes; ratio = ours / reference\n", benchMoves,
                benchStrokes);
    benchBlur(QSize(1600, 1200));
    benchBlur(QSize(6000, 4000));
    benchPen(Qt::LeftButton, "pen 1000x500 (canvas 8000x4000), per move",
             "pen 1000x500, per stroke end");
    benchPen(Qt::RightButton, "eraser 1000x500 (canvas 8000x4000), per move",
             "eraser 1000x500, per stroke end");
    delete WorkplaceView::instance();
    return 0;
}
