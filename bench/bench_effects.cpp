// Times the effects on a generated photo-like picture of 6000x4000 and of 1600x1200: the ten
// filters of the document's catalogue as the editor applies them (Document::applyFilter), the
// engine's blur pass at three strengths, one enhancement step and the automatic enhancement, each
// next to OpenCV doing comparable pixel work on the same picture. Then the resident memory that ten
// filter steps on the picture cost, with the part the undo history holds and its budget. Needs an X
// server (xvfb-run -a); --quick times every row once.
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPainter>
#include <QRadialGradient>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "app/application.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/picturestore.h"
#include "document/undohistory.h"
#include "graphics/imagesettings.h"
#include "graphics/openglcontext.h"
#include "medianms.h"
#include "photoscene.h"
#include "residentmemory.h"
#include "tools/opencv_tools/opencvtools.h"

namespace {

// Keeps the reference work from being optimised away.
volatile qint64 benchSink = 0;

constexpr double bytesPerMB = 1024.0 * 1024.0;

// Released pages are handed back first, so the figure is what the process holds.
qint64 trimmedResidentBytes()
{
    malloc_trim(0);
    return residentBytes();
}

// OpenCV's work on the same pixels that one of our passes is set against. Like our passes it
// writes into a fresh buffer every time; above 32 MB those are new mappings whose first touch
// costs as much as the arithmetic on some machines.
struct EffectsReference
{
    QString name;
    std::function<void(const cv::Mat &)> work;
};

void effectsScaleOffset(const cv::Mat &pixels)
{
    cv::Mat scaled;
    pixels.convertTo(scaled, -1, 1.3, -20);
    benchSink = scaled.at<uchar>(0, 0);
}

void effectsGrey(const cv::Mat &pixels)
{
    cv::Mat grey;
    cv::cvtColor(pixels, grey, cv::COLOR_BGRA2GRAY);
    benchSink = grey.at<uchar>(0, 0);
}

void effectsDropAlpha(const cv::Mat &pixels)
{
    cv::Mat bgr;
    cv::cvtColor(pixels, bgr, cv::COLOR_BGRA2BGR);
    benchSink = bgr.at<uchar>(0, 0);
}

// The channel reorder and the scale that the automatic enhancement needs at the least.
void effectsReorderAndScale(const cv::Mat &pixels)
{
    cv::Mat bgr;
    cv::cvtColor(pixels, bgr, cv::COLOR_BGRA2BGR);
    bgr.convertTo(bgr, -1, 1.3, -20);
    benchSink = bgr.at<uchar>(0, 0);
}

EffectsReference effectsGaussian(const QString &name, cv::Size kernel, double sigmaX, double sigmaY)
{
    return {name, [=](const cv::Mat &pixels) {
                cv::Mat blurred;
                cv::GaussianBlur(pixels, blurred, kernel, sigmaX, sigmaY);
                benchSink = blurred.at<uchar>(0, 0);
            }};
}

// The least a CPU does for the same effect: the colour, texture and film filters scale and offset
// every channel, black and white is a grey conversion, pixelate and fish eye read and write every
// pixel once, water colour averages a 5x5 neighbourhood.
EffectsReference filterReference(const QString &filterName)
{
    if (filterName == QLatin1String("Black and white"))
        return {QStringLiteral("cvtColor to grey"), effectsGrey};
    if (filterName == QLatin1String("Pixelate") || filterName == QLatin1String("Fish Eye"))
        return {QStringLiteral("cvtColor to BGR"), effectsDropAlpha};
    if (filterName == QLatin1String("Water color"))
        return effectsGaussian(QStringLiteral("GaussianBlur 5x5"), cv::Size(5, 5), 0, 0);
    return {QStringLiteral("convertTo"), effectsScaleOffset};
}

// One picture opened in a document as the editor opens it, timed operation by operation.
class EffectsBench
{
public:
    EffectsBench(OpenGLContext *engine, const QSize &size, int runs)
        : m_engine(engine)
        , m_picture(photoLikePicture(size))
        // Read only: the references write into buffers of their own.
        , m_pixels(size.height(), size.width(), CV_8UC4, const_cast<uchar *>(m_picture.constBits()),
                   size_t(m_picture.bytesPerLine()))
        , m_runs(runs)
    {
        m_document.createRenderEngine(&m_view);
        m_document.createProject(QStringLiteral("/tmp/bench_effects.png"), m_picture, false);
    }

    bool isOpen() const { return m_document.rootObject() != nullptr; }

    QString sizeName() const
    {
        return QStringLiteral("%1x%2").arg(m_picture.width()).arg(m_picture.height());
    }

    void timeFilters()
    {
        // Every run starts from the picture, not from the previous run's result.
        const auto restore = [this] {
            m_document.setImage(m_picture, false);
        };
        for (GraphicsObject *filter : m_document.filters()) {
            const double ours = medianMs(
                    m_runs, [&] { return m_document.applyFilter(filter); }, restore);
            printRow(QStringLiteral("filter ") + filter->name(), ours,
                     filterReference(filter->name()));
        }
        restore();
    }

    // The shader spreads its taps out to strength / 5000 of each side; a Gaussian with half that
    // distance as sigma blurs about as far.
    void timeBlur(float strength)
    {
        // The blur layer hands the engine a premultiplied picture.
        const QImage input = m_picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const double ours =
                medianMs(m_runs, [&] { return !m_engine->blur(input, strength).isNull(); });
        const double sigmaX = m_picture.width() * strength / 5000.0 / 2;
        const double sigmaY = m_picture.height() * strength / 5000.0 / 2;
        printRow(QStringLiteral("blur %1").arg(double(strength)), ours,
                 effectsGaussian(QStringLiteral("GaussianBlur sigma %1x%2")
                                         .arg(sigmaX, 0, 'f', 1)
                                         .arg(sigmaY, 0, 'f', 1),
                                 cv::Size(), sigmaX, sigmaY));
    }

    // One slider step of the enhancement preview: the picture uploaded once, then one draw and
    // one read-back per step.
    void timeEnhancementStep()
    {
        ImageSettings step;
        step.contrast = 0.3f;
        step.saturation = 0.2f;
        m_engine->createFramebuffer(m_picture.size());
        const bool uploaded = m_engine->uploadTexture(m_picture, 0);
        const double ours = medianMs(
                m_runs, [&] { return uploaded && !m_engine->applyEnhancement(step).isNull(); });
        m_engine->releaseResources();
        printRow(QStringLiteral("enhance step"), ours,
                 {QStringLiteral("convertTo"), effectsScaleOffset});
    }

    void timeAutoEnhance()
    {
        const double ours = medianMs(m_runs, [&] { return !autoEnhanceImage(m_picture).isNull(); });
        printRow(QStringLiteral("auto-enhance"), ours,
                 {QStringLiteral("cvtColor to BGR + convertTo"), effectsReorderAndScale});
    }

    // Resident memory before and after one step with every catalogue filter. The steps go through
    // the undo history when it records filter steps, as the editor records them; otherwise
    // they are applied to the document directly.
    void measureFilterSteps()
    {
        // One step first, left out of the count: the GL driver keeps buffers sized after the last
        // pass, and the document then holds a picture of its own, as one read from a file. What
        // the counted steps add to the resident set is then what they keep.
        const QList<GraphicsObject *> filters = m_document.filters();
        m_document.setImage(m_picture, false);
        m_document.applyFilter(filters.first());
        UndoHistory *history = m_document.undoHistory();
        const qint64 before = trimmedResidentBytes();

        // The history applies a filter when it records its step; without the step it does neither.
        const int depth = history->mainStack()->count();
        history->pushAddFilter(filters.first());
        const bool throughHistory = history->mainStack()->count() > depth;
        for (int i = throughHistory ? 1 : 0; i < filters.size(); ++i) {
            if (throughHistory)
                history->pushAddFilter(filters.at(i));
            else
                m_document.applyFilter(filters.at(i));
        }

        const qint64 after = trimmedResidentBytes();
        const double rawMB = double(m_picture.sizeInBytes()) / bytesPerMB;
        const PictureStore *pictures = history->pictures();
        std::printf("%-28s %7.1f MB before, %7.1f MB after: %6.1f MB per step, raw picture "
                    "%5.1f MB, history %6.1f MB of a %6.1f MB budget  (%s)\n",
                    qPrintable(QStringLiteral("memory, %1 filter steps").arg(filters.size())),
                    double(before) / bytesPerMB, double(after) / bytesPerMB,
                    double(after - before) / bytesPerMB / filters.size(), rawMB,
                    double(pictures->residentBytes()) / bytesPerMB,
                    double(pictures->budget()) / bytesPerMB,
                    throughHistory ? "through the undo history"
                                   : "Document::applyFilter: no filter undo step in this build");
        history->clear();
    }

private:
    void printRow(const QString &name, double oursMs, const EffectsReference &reference)
    {
        const double referenceMs = medianMs(m_runs, [&] {
            reference.work(m_pixels);
            return true;
        });
        if (oursMs < 0) {
            std::printf("%-28s %10s %14.1f %8s  reference: %s\n", qPrintable(name), "failed",
                        referenceMs, "-", qPrintable(reference.name));
            return;
        }
        std::printf("%-28s %10.1f %14.1f %8.2f  reference: %s\n", qPrintable(name), oursMs,
                    referenceMs, oursMs / referenceMs, qPrintable(reference.name));
    }

    OpenGLContext *m_engine;
    const QImage m_picture;
    const cv::Mat m_pixels;
    const int m_runs;
    // Declared before the document, which uses it until its end.
    WorkplaceView m_view;
    Document m_document;
};

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const bool quick = app.arguments().contains(QLatin1String("--quick"));

    // The document's filters run on this engine too.
    app.createOpenGLContext();
    OpenGLContext *engine = app.openGLContext();
    if (!engine->isValid()) {
        std::fprintf(stderr, "No OpenGL context\n");
        return 1;
    }

    // The large picture gets fewer runs: a software renderer takes seconds for some of its passes.
    const struct
    {
        QSize size;
        int runs;
    } pictures[] = {{QSize(6000, 4000), quick ? 1 : 3}, {QSize(1600, 1200), quick ? 1 : 7}};
    for (const auto &picture : pictures) {
        EffectsBench bench(engine, picture.size, picture.runs);
        if (!bench.isOpen()) {
            std::fprintf(stderr, "Could not open the %s picture\n", qPrintable(bench.sizeName()));
            return 1;
        }
        std::printf("\n%-28s %10s %14s %8s  (median of %d)\n",
                    qPrintable(bench.sizeName() + QStringLiteral(" picture")), "ours ms",
                    "reference ms", "ratio", picture.runs);
        bench.timeFilters();
        for (const float strength : {10.0f, 50.0f, 100.0f})
            bench.timeBlur(strength);
        bench.timeEnhancementStep();
        bench.timeAutoEnhance();
        bench.measureFilterSteps();
    }
    return 0;
}
