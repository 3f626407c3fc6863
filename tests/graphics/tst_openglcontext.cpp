/*
 * Exercises OpenGLContext, which runs named shader programs, colour enhancement and texture
 * blending on the GPU and blurs either with a shader or on the processor. One engine is made in
 * initTestCase and made current again before every test by init. Most tests drive it through
 * applyFilter with filters built from GraphicsObject properties, and through the preview sequence
 * createFramebuffer, uploadTexture, applyEnhancement, releaseResources, with isPrepared telling
 * whether a framebuffer and uploaded input of a size are still held. LogCapture records Qt
 * messages so a test can tell which blur path ran, which error was reported and how often programs
 * were compiled or pictures uploaded. withoutOpenGL starts this executable again with
 * kNoOpenGLVariable set and no display, so the child makes no shared engine and checks what still
 * works without OpenGL.
 */
#include <QFile>
#include <QImageReader>
#include <QOffscreenSurface>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>

#include <cmath>
#include <functional>
#include <memory>

#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/imagesettings.h"
#include "graphics/openglcontext.h"
#include "support/testenvironment.h"
#include "support/testpictures.h"

namespace {

// Set in the child process that runs without any OpenGL.
constexpr char kNoOpenGLVariable[] = "LUMOGRAPH_TEST_NO_OPENGL";

// Collects every message logged while it lives.
class LogCapture
{
public:
    // Clears the lines of any earlier capture before installing its handler, so a capture holds
    // only messages logged during its own lifetime; the previous handler is kept for the
    // destructor to restore. As the lines are static, a second capture made while one lives clears
    // the first one's lines.
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }

    // Substring match, true when any captured line contains the text.
    bool contains(const QString &text) const
    {
        return std::any_of(s_lines.cbegin(), s_lines.cend(),
                           [&text](const QString &line) { return line.contains(text); });
    }
    // Counts lines, not occurrences: two matches within one message count once.
    int count(const QString &text) const
    {
        return int(std::count_if(s_lines.cbegin(), s_lines.cend(),
                                 [&text](const QString &line) { return line.contains(text); }));
    }
    // All captured lines in one string, for failure messages.
    QString all() const { return s_lines.join(QLatin1Char('\n')); }

private:
    // Qt's message handler is a plain function with no object, hence the static list; messages are
    // only stored, not passed to the previous handler, so they do not reach the output while
    // captured.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        s_lines << message;
    }

    static QStringList s_lines;
    QtMessageHandler m_previous;
};
QStringList LogCapture::s_lines;

// QColor::fromRgba keeps the alpha of the given QRgb, so filled can make translucent pictures too.
QImage filled(const QSize &size, QRgb colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(size, format);
    image.fill(QColor::fromRgba(colour));
    return image;
}

// A smooth picture with some colour in every channel, so a misplaced row or a swapped channel
// shows.
QImage gradient(const QSize &size, QImage::Format format = QImage::Format_ARGB32)
{
    // Drawn in ARGB32 so setPixel takes qRgb, then converted to the requested format.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Red runs 40..220 left to right, green 30..220 top to bottom, and blue falls from 180
            // to 90 as red rises; a width or height of 1 takes the constant 120 or 90 instead of
            // dividing by zero.
            const int red = size.width() > 1 ? 40 + 180 * x / (size.width() - 1) : 120;
            const int green = size.height() > 1 ? 30 + 190 * y / (size.height() - 1) : 90;
            image.setPixel(x, y, qRgb(red, green, 200 - red / 2));
        }
    }
    return image.convertToFormat(format);
}

// Reads through an ARGB32 conversion so pictures of any format, grey or premultiplied included,
// compare as plain QRgb; the whole picture is converted on each call.
QRgb pixelAt(const QImage &image, int x, int y)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

double meanLuminance(const QImage &image, const QRect &area)
{
    // A QRect's right and bottom are inclusive, so the loops cover width × height pixels, the
    // count divided by; {60, 35, 40, 20} averages 800 pixels.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(argb.pixel(x, y));
    }
    return sum / (area.width() * area.height());
}

// A filter naming the program both as its object name and in ShaderName.
std::unique_ptr<GraphicsObject> shaderFilter(const QString &program)
{
    auto filter = std::make_unique<GraphicsObject>(GraphicsObject::Filter, program);
    filter->setValue(PropertyKey::ShaderName, program);
    return filter;
}

// A filter with neither shader name nor texture, which applyFilter runs as the enhancement pass
// alone.
std::unique_ptr<GraphicsObject> colourFilter(const ImageSettings &settings)
{
    auto filter =
            std::make_unique<GraphicsObject>(GraphicsObject::Filter, QStringLiteral("Colour"));
    filter->setValue(PropertyKey::ImageSettings, QVariant::fromValue(settings));
    return filter;
}

// The colour filter with a texture blended in at percent, with its own settings for the texture;
// at 0.0 the texture adds nothing and at 1.0 it covers the picture, as the tests below check.
std::unique_ptr<GraphicsObject> textureFilter(const QImage &texture, double percent,
                                              const ImageSettings &settings = {},
                                              const ImageSettings &textureSettings = {})
{
    auto filter = colourFilter(settings);
    filter->setValue(PropertyKey::Texture, texture);
    filter->setValue(PropertyKey::Percent, percent);
    filter->setValue(PropertyKey::TextureSettings, QVariant::fromValue(textureSettings));
    return filter;
}

using BlurPath = OpenGLContext::BlurPath;

// The blur on one path; the engine chooses by itself again afterwards.
QImage blurOn(OpenGLContext *context, BlurPath path, const QImage &source, float strength)
{
    // Resetting to Automatic after the blur keeps a forced path from carrying into later tests.
    context->setBlurPath(path);
    const QImage result = context->blur(source, strength);
    context->setBlurPath(BlurPath::Automatic);
    return result;
}

// The edged scene with alpha rising from left to right.
QImage translucentScene(const QSize &size)
{
    // Alpha rises from 60 at x = 0 towards 250 at the right edge, replacing only the alpha byte of
    // each pixel.
    QImage image = TestPictures::edgedScene(size);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = 60 + 190 * x / image.width();
            image.setPixel(x, y, (image.pixel(x, y) & 0xffffff) | uint(alpha) << 24);
        }
    }
    return image;
}

// How far the shader's taps reach from a pixel, plus a pixel of its interpolation: it samples
// the picture as repeating, so only what lies this far inside the borders is comparable.
QRect blurInterior(const QSize &size, float strength)
{
    // The shader's radius is strength / 5000 of each side: 400x300 at strength 50 reaches ceil(4)
    // + 1 = 5 and ceil(3) + 1 = 4 pixels, leaving a 390x292 interior.
    const int reachX = int(std::ceil(size.width() * strength / 5000.0)) + 1;
    const int reachY = int(std::ceil(size.height() * strength / 5000.0)) + 1;
    return QRect(QPoint(0, 0), size).adjusted(reachX, reachY, -reachX, -reachY);
}

// Builds ImageSettings from pairs of a float member and its value, leaving the other fields at
// their defaults; settingsOf({{&ImageSettings::saturation, -1.0f}}) changes only saturation.
ImageSettings settingsOf(std::initializer_list<std::pair<float ImageSettings::*, float>> fields)
{
    ImageSettings settings;
    for (const auto &field : fields)
        settings.*(field.first) = field.second;
    return settings;
}

} // namespace

// Each test slot runs with the shared engine's context current, which init restores; the private
// members hold what the slots share.
class TestOpenGLContext : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void shaderResources_data();
    void shaderResources();
    void everyPassKeepsTheInputSize_data();
    void everyPassKeepsTheInputSize();
    void softwareRasterizers_data();
    void softwareRasterizers();
    void blurPathFollowsTheRenderer();
    void blurOfUniformPicture_data();
    void blurOfUniformPicture();
    void blurSpreadsAnEdge_data();
    void blurSpreadsAnEdge();
    void blurOfNullImageIsNull_data();
    void blurOfNullImageIsNull();
    void processorBlurMatchesShader_data();
    void processorBlurMatchesShader();
    void pictureBeyondTextureLimit();
    void filterKindChoosesThePass();
    void textureIsStretchedOverThePicture();
    void failedFiltersLeaveNothingBehind_data();
    void failedFiltersLeaveNothingBehind();
    void enhancementNeedsFramebufferAndInput();
    void previewUploadsAgainAfterOtherPasses();
    void previewRoundCompilesAndUploadsOnce();
    void changedInputIsUploadedAgain();
    void passesLeaveNoStateBound();
    void destructionFreesWithItsContextCurrent();
    void enhancementValues();
    void pixelateMakesOpaqueCells();
    void fishEyeKeepsCentreAndCorners();
    void oldMoviesIsFixedVignettedAndGrainy();
    void waterColourKeepsEdges();
    void withoutOpenGL();

private:
    // Runs a colour filter with default settings; the filter is freed as soon as applyFilter
    // returns.
    QImage neutral(const QImage &source);

    // Null in the child process that runs without OpenGL.
    std::unique_ptr<OpenGLContext> m_context;
    // The driver's GL_MAX_TEXTURE_SIZE, read once in initTestCase; pictures one pixel wider
    // exercise the refusal and fallback paths.
    int m_maxTextureSize = 0;
    // Owns filters made in a _data function, whose rows hold only raw pointers, until the test
    // object is destroyed.
    std::vector<std::unique_ptr<GraphicsObject>> m_rowObjects;
};

void TestOpenGLContext::initTestCase()
{
    // In the child no engine is made, leaving m_context null.
    if (qEnvironmentVariableIsSet(kNoOpenGLVariable))
        return;
    // The log of construction shows the shader programs came from the desktop folder and no OpenGL
    // error was reported; it is also the failure message when the engine is invalid.
    LogCapture log;
    m_context = std::make_unique<OpenGLContext>();
    QVERIFY2(m_context->isValid(), qPrintable(log.all()));
    QVERIFY2(!log.contains(QStringLiteral("OpenGL Error:")), qPrintable(log.all()));
    QVERIFY(log.contains(QStringLiteral(":/shaders/gl/")));
    QVERIFY(log.contains(QStringLiteral("Entering 'OpenGLContext init'")));
    // Queried through the engine's functions while its context is current after construction.
    m_context->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
}

void TestOpenGLContext::init()
{
    // An engine made by a test takes the thread's current context over, as the program's only
    // engine does.
    if (m_context)
        QVERIFY(m_context->makeCurrent(m_context->findChild<QOffscreenSurface *>()));
}

void TestOpenGLContext::cleanupTestCase()
{
    // Destroys the shared engine, with its GL objects, when the last test has run.
    m_context.reset();
}

QImage TestOpenGLContext::neutral(const QImage &source)
{
    return m_context->applyFilter(source, colourFilter({}).get());
}

void TestOpenGLContext::shaderResources_data()
{
    // Each of the seven programs must exist as vertex and fragment source in both the gl and the
    // es resource folders.
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"base", "blur", "shader", "pixelate", "fish_eye", "old_movies", "water_color"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestOpenGLContext::shaderResources()
{
    QFETCH(QString, name);
    const auto read = [&name](const QString &folder, const QString &suffix) {
        // A missing resource reads as an empty array, which the checks below then reject.
        QFile file(QStringLiteral(":/shaders/%1/%2.%3").arg(folder, name, suffix));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const QString &stage : {QStringLiteral("vert"), QStringLiteral("frag")}) {
        const QByteArray desktop = read(QStringLiteral("gl"), stage);
        const QByteArray embedded = read(QStringLiteral("es"), stage);
        // Desktop sources declare GLSL 1.20 on their first line.
        QVERIFY(desktop.startsWith("#version 120\n"));
        // Embedded sources carry no version line; one is prepended below before compiling.
        QVERIFY(!embedded.isEmpty() && !embedded.contains("#version"));
        if (stage == QLatin1String("frag"))
            QVERIFY(embedded.startsWith("#ifdef GL_ES\nprecision "));
    }

    // The embedded set compiles as GLSL ES 1.00, which Mesa accepts on desktop contexts too. Qt's
    // own shader class would add desktop defines, so the plain GL calls are used.
    QOpenGLFunctions *gl = m_context->functions();
    const GLuint program = gl->glCreateProgram();
    for (const auto &stage : {std::make_pair(GLenum(GL_VERTEX_SHADER), "vert"),
                              std::make_pair(GLenum(GL_FRAGMENT_SHADER), "frag")}) {
        // GLSL ES 1.00 needs its version line first, so it goes before the resource text.
        const QByteArray source = "#version 100\n" + read(QStringLiteral("es"), stage.second);
        const char *text = source.constData();
        const GLuint shader = gl->glCreateShader(stage.first);
        gl->glShaderSource(shader, 1, &text, nullptr);
        gl->glCompileShader(shader);
        GLint compiled = 0;
        gl->glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        char log[1024] = {};
        gl->glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        // The compile log becomes the failure message.
        QVERIFY2(compiled, log);
        gl->glAttachShader(program, shader);
        // Deleting an attached shader only marks it; it is freed with the program.
        gl->glDeleteShader(shader);
    }
    gl->glLinkProgram(program);
    GLint linked = 0;
    gl->glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Deleted before the check so a failed link does not leave the program behind.
    gl->glDeleteProgram(program);
    QVERIFY(linked);
}

void TestOpenGLContext::everyPassKeepsTheInputSize_data()
{
    QTest::addColumn<QImage>("input");

    // An 8-bit indexed picture using three colours in diagonal stripes.
    QImage indexed(24, 16, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(200, 40, 40), qRgb(40, 200, 40), qRgb(40, 40, 200)});
    for (int y = 0; y < indexed.height(); ++y) {
        for (int x = 0; x < indexed.width(); ++x)
            indexed.setPixel(x, y, uint((x + y) % 3));
    }
    QImage translucent = gradient({24, 16});
    for (int y = 0; y < translucent.height(); ++y) {
        for (int x = 0; x < translucent.width(); ++x)
            translucent.setPixel(x, y, (translucent.pixel(x, y) & 0xffffff) | (uint(x * 10) << 24));
    }

    QTest::newRow("1x1") << filled({1, 1}, qRgb(90, 120, 150));
    QTest::newRow("1x10000") << gradient({1, 10000});
    QTest::newRow("10000x1") << gradient({10000, 1});
    QTest::newRow("alpha") << translucent;
    QTest::newRow("premultiplied alpha")
            << translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("grey 8-bit") << gradient({24, 16}, QImage::Format_Grayscale8);
    QTest::newRow("grey 16-bit") << gradient({24, 16}, QImage::Format_Grayscale16);
    QTest::newRow("indexed") << indexed;
    QTest::newRow("16-bit colour") << gradient({24, 16}, QImage::Format_RGBA64);
    QTest::newRow("RGB888") << gradient({24, 16}, QImage::Format_RGB888);
    QTest::newRow("mono") << gradient({24, 16}, QImage::Format_Mono);
    // Qt 5 has no CMYK image format: the reader converts such files on the way in.
    QTest::newRow("CMYK file") << QImageReader(TestEnvironment::dataPath("cmyk.tif")).read();
}

void TestOpenGLContext::everyPassKeepsTheInputSize()
{
    QFETCH(QImage, input);
    QVERIFY(!input.isNull());
    // Pictures beyond the texture limit are refused by the filters, which
    // pictureBeyondTextureLimit checks on its own.
    QVERIFY(input.width() <= m_maxTextureSize && input.height() <= m_maxTextureSize);

    // Every colour of the input arrives unchanged: the neutral pass only brightens slightly.
    QVERIFY(TestPictures::largestDifference(neutral(input), input) <= 2);

    // A 7x5 texture, stretched over each input whatever its size and aspect.
    const QImage texture = gradient({7, 5});
    // Each pass is named for the failure message; every one must return a picture of the input's
    // size.
    const std::vector<std::pair<const char *, std::function<QImage()>>> passes = {
            {"blur on OpenGL",
             [&] {
                 // Strength 20 on both paths, each forced by blurOn.
                 return blurOn(m_context.get(), BlurPath::OpenGL, input, 20);
             }},
            {"blur on the processor",
             [&] {
                 return blurOn(m_context.get(), BlurPath::Processor, input, 20);
             }},
            {"pixelate",
             [&] {
                 return m_context->applyFilter(input, shaderFilter("pixelate").get());
             }},
            {"fish_eye",
             [&] {
                 return m_context->applyFilter(input, shaderFilter("fish_eye").get());
             }},
            {"old_movies",
             [&] {
                 return m_context->applyFilter(input, shaderFilter("old_movies").get());
             }},
            {"water_color",
             [&] {
                 return m_context->applyFilter(input, shaderFilter("water_color").get());
             }},
            {"colour",
             [&] {
                 return neutral(input);
             }},
            {"texture",
             [&] {
                 return m_context->applyFilter(input, textureFilter(texture, 0.5).get());
             }},
    };
    for (const auto &pass : passes) {
        const QImage result = pass.second();
        QVERIFY2(!result.isNull(), pass.first);
        QCOMPARE(result.size(), input.size());
    }
}

void TestOpenGLContext::softwareRasterizers_data()
{
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("software");

    // Only the name decides: software rasterizers match whatever their version text, while
    // hardware names, even those mentioning LLVM, do not.
    QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
    QTest::newRow("older llvmpipe")
            << QByteArray("Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)") << true;
    QTest::newRow("softpipe") << QByteArray("softpipe") << true;
    QTest::newRow("swrast") << QByteArray("Software Rasterizer") << true;
    QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    // Mesa's hardware drivers name their LLVM too.
    QTest::newRow("Radeon")
            << QByteArray("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)")
            << false;
    QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2") << false;
    // An empty renderer string counts as hardware.
    QTest::newRow("empty") << QByteArray() << false;
}

void TestOpenGLContext::softwareRasterizers()
{
    QFETCH(QByteArray, renderer);
    QFETCH(bool, software);
    QCOMPARE(OpenGLContext::isSoftwareRasterizer(renderer), software);
}

void TestOpenGLContext::blurPathFollowsTheRenderer()
{
    // The driver's renderer name decides what Automatic picks.
    const QByteArray renderer =
            reinterpret_cast<const char *>(m_context->functions()->glGetString(GL_RENDERER));
    const QImage picture = filled({64, 48}, qRgb(100, 100, 100));
    const struct
    {
        BlurPath path;
        bool processor;
    } cases[] = {{BlurPath::Automatic, OpenGLContext::isSoftwareRasterizer(renderer)},
                 {BlurPath::Processor, true},
                 {BlurPath::OpenGL, false}};
    for (const auto &each : cases) {
        LogCapture log;
        QCOMPARE(blurOn(m_context.get(), each.path, picture, 50).size(), picture.size());
        // The logged path name tells which way the blur went.
        QVERIFY2(log.contains(each.processor ? QStringLiteral("blur CPU")
                                             : QStringLiteral("blur GPU")),
                 qPrintable(log.all()));
    }
    // A picture beyond the largest texture has no other way.
    m_context->setBlurPath(BlurPath::OpenGL);
    // Even with OpenGL forced, a width one past GL_MAX_TEXTURE_SIZE reports the processor path.
    QVERIFY(m_context->blursOnProcessor({m_maxTextureSize + 1, 4}));
    m_context->setBlurPath(BlurPath::Automatic);
}

void TestOpenGLContext::blurOfUniformPicture_data()
{
    QTest::addColumn<BlurPath>("path");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<float>("strength");
    QTest::addColumn<QRgb>("expected");

    // 65 samples divided by 64, on both paths, whatever the reach.
    for (const BlurPath path : {BlurPath::OpenGL, BlurPath::Processor}) {
        const char *pathName = path == BlurPath::OpenGL ? "OpenGL" : "processor";
        // A uniform 100 becomes 100 × 65 / 64 = 101.6, so 102; in the translucent row 60, 120, 180
        // and alpha 128 become 61, 122, 183 and 130.
        QTest::addRow("opaque grey, %s", pathName)
                << path << qRgb(100, 100, 100) << 100.0f << qRgb(102, 102, 102);
        QTest::addRow("half transparent, %s", pathName)
                << path << qRgba(60, 120, 180, 128) << 100.0f << qRgba(61, 122, 183, 130);
        QTest::addRow("strength 0, %s", pathName)
                << path << qRgb(100, 100, 100) << 0.0f << qRgb(102, 102, 102);
        QTest::addRow("negative strength, %s", pathName)
                << path << qRgb(100, 100, 100) << -100.0f << qRgb(102, 102, 102);
        // Strengths of 0, below 0 and far beyond the 64x48 picture give the same brightening,
        // since every sample of a uniform picture is alike.
        QTest::addRow("beyond the picture, %s", pathName)
                << path << qRgb(100, 100, 100) << 1e7f << qRgb(102, 102, 102);
    }
}

void TestOpenGLContext::blurOfUniformPicture()
{
    QFETCH(BlurPath, path);
    QFETCH(QRgb, colour);
    QFETCH(float, strength);
    QFETCH(QRgb, expected);

    const QImage blurred = blurOn(m_context.get(), path, filled({64, 48}, colour), strength);
    // One level of difference absorbs rounding.
    QVERIFY(TestPictures::largestDifference(blurred, filled({64, 48}, expected)) <= 1);
}

void TestOpenGLContext::blurSpreadsAnEdge_data()
{
    QTest::addColumn<BlurPath>("path");
    QTest::newRow("OpenGL") << BlurPath::OpenGL;
    QTest::newRow("processor") << BlurPath::Processor;
}

void TestOpenGLContext::blurSpreadsAnEdge()
{
    QFETCH(BlurPath, path);
    QImage picture = filled({100, 100}, qRgb(0, 0, 0));
    // Left half black, right half white, the edge between columns 49 and 50.
    QPainter(&picture).fillRect(50, 0, 50, 100, Qt::white);

    // Radius 100 / 5000 of the width: two pixels on either side of the edge.
    const QImage blurred = blurOn(m_context.get(), path, picture, 100);
    // Column 49 touches the edge, so some white must reach it; columns 40 and 60 lie beyond the
    // reach and stay black or white within three levels.
    const int atEdge = qRed(pixelAt(blurred, 49, 50));
    QVERIFY2(atEdge > 20 && atEdge < 235, qPrintable(QString::number(atEdge)));
    QVERIFY(qRed(pixelAt(blurred, 40, 50)) < 3);
    QVERIFY(qRed(pixelAt(blurred, 60, 50)) > 252);
}

void TestOpenGLContext::blurOfNullImageIsNull_data()
{
    QTest::addColumn<BlurPath>("path");
    QTest::addColumn<QString>("message");
    // On the OpenGL path a null image is reported as an error; the processor path only logs that
    // it ran.
    QTest::newRow("OpenGL") << BlurPath::OpenGL << "Error Image isNULL";
    QTest::newRow("processor") << BlurPath::Processor << "blur CPU";
}

void TestOpenGLContext::blurOfNullImageIsNull()
{
    QFETCH(BlurPath, path);
    QFETCH(QString, message);
    LogCapture log;
    QVERIFY(blurOn(m_context.get(), path, QImage(), 10).isNull());
    QVERIFY(log.contains(message));
}

void TestOpenGLContext::processorBlurMatchesShader_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<float>("strength");

    // 400x300 and 240x420 scenes cover landscape and portrait; the translucent rows check that
    // alpha is blurred alike on both paths.
    const QImage scene = TestPictures::edgedScene({400, 300});
    const QImage translucent = translucentScene({400, 300});
    QTest::newRow("strength 50") << scene << 50.0f;
    QTest::newRow("strength 20") << scene << 20.0f;
    QTest::newRow("strength 100") << scene << 100.0f;
    QTest::newRow("portrait") << TestPictures::edgedScene({240, 420}) << 70.0f;
    // Wide enough for the processor to blur a reduced copy.
    QTest::newRow("large, strength 100") << TestPictures::edgedScene({1500, 1000}) << 100.0f;
    QTest::newRow("translucent") << translucent << 50.0f;
    QTest::newRow("premultiplied")
            << translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied) << 50.0f;
}

void TestOpenGLContext::processorBlurMatchesShader()
{
    QFETCH(QImage, picture);
    QFETCH(float, strength);

    // Borders are cut because the shader samples the picture as repeating; for 1500x1000 at
    // strength 100 the cut is 31 pixels left and right and 21 top and bottom.
    const QRect interior = blurInterior(picture.size(), strength);
    const QImage shader =
            blurOn(m_context.get(), BlurPath::OpenGL, picture, strength).copy(interior);
    const QImage processor =
            blurOn(m_context.get(), BlurPath::Processor, picture, strength).copy(interior);
    // The blur changed the picture far more than the paths differ.
    QVERIFY(TestPictures::meanDifference(shader, picture.copy(interior)) > 1.5);
    // The shader's ring of taps and the processor's Gaussian part by a few levels along hard
    // edges; a wrong spread, brightness or alpha handling shows in the mean.
    const int largest = TestPictures::largestDifference(shader, processor);
    const double mean = TestPictures::meanDifference(shader, processor);
    // Up to 18 levels on a single pixel and 0.4 on average allow the edge differences but not a
    // wrong spread.
    QVERIFY2(largest <= 18 && mean <= 0.4,
             qPrintable(QStringLiteral("largest %1, mean %2").arg(largest).arg(mean)));
}

void TestOpenGLContext::pictureBeyondTextureLimit()
{
    // One pixel wider than GL_MAX_TEXTURE_SIZE, so no texture can hold it.
    const QImage huge = filled({m_maxTextureSize + 1, 40}, qRgb(10, 200, 30));

    {
        LogCapture log;
        // Even when the shader is asked for.
        const QImage blurred = blurOn(m_context.get(), BlurPath::OpenGL, huge, 10);
        QVERIFY(log.contains(QStringLiteral("blur CPU")));
        // A uniform picture comes out as bright as the shader makes it, up to the borders.
        QVERIFY(TestPictures::largestDifference(blurred, filled(huge.size(), qRgb(10, 203, 30))) <=
                1);
    }
    {
        LogCapture log;
        // The shader and colour filters need a framebuffer of the picture's size, which cannot be
        // made, so both return null.
        QVERIFY(m_context->applyFilter(huge, shaderFilter("pixelate").get()).isNull());
        QVERIFY(neutral(huge).isNull());
        QVERIFY2(log.contains(QStringLiteral("fbo is Null")), qPrintable(log.all()));
    }
    // The refusal leaves the engine usable.
    QCOMPARE(neutral(gradient({8, 8})).size(), QSize(8, 8));
}

void TestOpenGLContext::filterKindChoosesThePass()
{
    const QImage picture = gradient({40, 30});
    // A temperature of 0.5 changes the picture visibly, which the enhancement check below relies
    // on.
    const ImageSettings warm = settingsOf({{&ImageSettings::temperature, 0.5f}});

    // A shader name wins over a texture.
    auto both = textureFilter(filled({4, 4}, qRgb(255, 255, 255)), 1.0, warm);
    both->setValue(PropertyKey::ShaderName, QStringLiteral("pixelate"));
    QCOMPARE(m_context->applyFilter(picture, both.get()),
             m_context->applyFilter(picture, shaderFilter("pixelate").get()));

    // Neither shader nor texture: the enhancement pass alone.
    m_context->createFramebuffer(picture.size());
    QVERIFY(m_context->uploadTexture(picture, 0));
    const QImage enhanced = m_context->applyEnhancement(warm);
    // Frees the framebuffer and the uploaded picture again before the colour filter runs.
    m_context->releaseResources();
    QCOMPARE(m_context->applyFilter(picture, colourFilter(warm).get()), enhanced);
    // More than 5 levels of change show that the equality above compares an enhanced picture, not
    // the input.
    QVERIFY(TestPictures::largestDifference(enhanced, picture) > 5);

    // A texture at 0 % adds nothing to the enhanced picture.
    const QImage untextured =
            m_context->applyFilter(picture, textureFilter(gradient({9, 9}), 0.0, warm).get());
    QVERIFY(TestPictures::largestDifference(untextured, enhanced) <= 1);

    // The filter's thumbnail is what the preview filters.
    auto preview = colourFilter(warm);
    // filterPreview takes its input from the Image property, not from an argument.
    preview->setValue(PropertyKey::Image, picture);
    QCOMPARE(m_context->filterPreview(preview.get()), enhanced);
}

void TestOpenGLContext::textureIsStretchedOverThePicture()
{
    QImage texture = filled({20, 10}, qRgb(255, 0, 0));
    QPainter(&texture).fillRect(10, 0, 10, 10, QColor(0, 255, 0));

    const QImage result = m_context->applyFilter(filled({40, 40}, qRgb(0, 0, 0)),
                                                 textureFilter(texture, 1.0).get());
    QCOMPARE(result.size(), QSize(40, 40));
    for (const QPoint &left : {QPoint(2, 2), QPoint(2, 37)})
        QVERIFY(TestPictures::largestDifference(result.copy(QRect(left, QSize(1, 1))),
                                                filled({1, 1}, qRgb(255, 0, 0))) <= 2);
    for (const QPoint &right : {QPoint(37, 2), QPoint(37, 37)})
        QVERIFY(TestPictures::largestDifference(result.copy(QRect(right, QSize(1, 1))),
                                                filled({1, 1}, qRgb(0, 255, 0))) <= 2);
}

void TestOpenGLContext::failedFiltersLeaveNothingBehind_data()
{
    QTest::addColumn<QImage>("source");
    QTest::addColumn<GraphicsObject *>("filter");
    QTest::addColumn<QString>("warning");

    // The rows point at filters that live as long as the test object.
    const auto keep = [this](std::unique_ptr<GraphicsObject> object) {
        m_rowObjects.push_back(std::move(object));
        return m_rowObjects.back().get();
    };
    const QImage picture = gradient({32, 32});

    QTest::newRow("null source") << QImage() << keep(shaderFilter("pixelate"))
                                 << "Error Image isNULL";
    // The cast gives the row a GraphicsObject pointer rather than a nullptr_t, matching the
    // column's type.
    QTest::newRow("no filter") << picture << static_cast<GraphicsObject *>(nullptr)
                               << "Filter isNULL";
    QTest::newRow("not a filter") << picture
                                  << keep(std::make_unique<GraphicsObject>(GraphicsObject::Item,
                                                                           QStringLiteral("A")))
                                  << "GraphicsObject is not filter";
    QTest::newRow("unknown program")
            << picture << keep(shaderFilter("no_such_program")) << "Error shader";
    // A texture filter whose texture is a null image.
    QTest::newRow("texture missing")
            << picture << keep(textureFilter(QImage(), 0.5)) << "Error texture bind";
}

void TestOpenGLContext::failedFiltersLeaveNothingBehind()
{
    QFETCH(QImage, source);
    QFETCH(GraphicsObject *, filter);
    QFETCH(QString, warning);

    {
        LogCapture log;
        // Each row's failure returns a null picture and logs its own warning.
        QVERIFY(m_context->applyFilter(source, filter).isNull());
        QVERIFY2(log.contains(warning), qPrintable(log.all()));
    }
    // Nothing of the failed pass stays to be taken for a preview's input or program.
    QVERIFY(!m_context->isPrepared(QSize(32, 32)));
    const QImage picture = gradient({32, 32});
    // A fresh 32x32 picture must come through as itself, not as what the failed pass left
    // uploaded.
    QVERIFY(TestPictures::largestDifference(neutral(picture), picture) <= 2);
}

void TestOpenGLContext::enhancementNeedsFramebufferAndInput()
{
    // Starts without a framebuffer, whatever earlier tests left.
    m_context->releaseResources();
    {
        LogCapture log;
        QVERIFY(m_context->applyEnhancement({}).isNull());
        QVERIFY(log.contains(QStringLiteral("fbo is Null")));
    }

    // A framebuffer of another size drops the uploaded input.
    m_context->createFramebuffer({16, 16});
    QVERIFY(m_context->uploadTexture(gradient({16, 16}), 0));
    QVERIFY(m_context->isPrepared({16, 16}));
    m_context->createFramebuffer({20, 16});
    QVERIFY(!m_context->isPrepared({20, 16}));
    {
        LogCapture log;
        // With a framebuffer but no input, the pass reports a failed texture bind.
        QVERIFY(m_context->applyEnhancement({}).isNull());
        QVERIFY(log.contains(QStringLiteral("Error texture bind")));
    }
    // An upload to unit 2 is refused, even at the framebuffer's size.
    QVERIFY(!m_context->uploadTexture(gradient({20, 16}), 2));
    // Freed so later tests start without a framebuffer.
    m_context->releaseResources();
}

void TestOpenGLContext::previewUploadsAgainAfterOtherPasses()
{
    const QImage picture = gradient({48, 32});
    const ImageSettings settings = settingsOf({{&ImageSettings::saturation, -1.0f}});
    // What the enhancement preview does on every change.
    const auto render = [&] {
        if (!m_context->isPrepared(picture.size())) {
            m_context->createFramebuffer(picture.size());
            m_context->uploadTexture(picture, 0);
        }
        return m_context->applyEnhancement(settings);
    };

    const QImage first = render();
    QVERIFY(!first.isNull());
    QCOMPARE(render(), first);

    // A magenta picture of the same 48x32 size: if a pass left it as the held input, render would
    // show it.
    const QImage other = filled(picture.size(), qRgb(255, 0, 255));
    const std::vector<std::function<void()>> interruptions = {
            [&] { blurOn(m_context.get(), BlurPath::OpenGL, other, 30); },
            [&] {
                // A blur at another size in between.
                blurOn(m_context.get(), BlurPath::OpenGL, filled({7, 7}, qRgb(1, 2, 3)), 30);
            },
            [&] { m_context->applyFilter(other, shaderFilter("no_such_program").get()); },
            [&] { m_context->applyFilter(other, colourFilter({}).get()); },
    };
    for (const auto &interrupt : interruptions) {
        interrupt();
        // After each interruption the preview must give the first result again, whether it still
        // holds the picture or uploads it anew.
        QCOMPARE(render(), first);
    }
    m_context->releaseResources();
}

void TestOpenGLContext::previewRoundCompilesAndUploadsOnce()
{
    // An engine of its own: programs compiled by the tests before would hide the first round's.
    OpenGLContext engine;
    const QImage thumbnail = gradient({260, 146});
    std::vector<std::unique_ptr<GraphicsObject>> filters;
    // Four shader programs and two colour filters, all previewing the same 260x146 thumbnail.
    for (const char *program : {"pixelate", "fish_eye", "old_movies", "water_color"})
        filters.push_back(shaderFilter(program));
    filters.push_back(colourFilter(settingsOf({{&ImageSettings::saturation, -1.0f}})));
    filters.push_back(colourFilter(settingsOf({{&ImageSettings::temperature, 0.5f}})));
    for (const auto &filter : filters)
        filter->setValue(PropertyKey::Image, thumbnail);
    const auto round = [&] {
        QVector<QImage> previews;
        for (const auto &filter : filters)
            previews << engine.filterPreview(filter.get());
        return previews;
    };

    QVector<QImage> first;
    {
        LogCapture log;
        first = round();
        // Five compilations for six filters, the four shader programs and one shared by both
        // colour filters, and a single upload of the shared thumbnail.
        QCOMPARE(log.count(QStringLiteral("init shader: ")), 5);
        QCOMPARE(log.count(QStringLiteral("Texture id: ")), 1);
    }
    {
        LogCapture log;
        // A second round gives the same pixels without compiling or uploading anything.
        QCOMPARE(round(), first);
        QCOMPARE(log.count(QStringLiteral("init shader: ")), 0);
        QCOMPARE(log.count(QStringLiteral("Texture id: ")), 0);
    }
    // The same pixels as passes that upload a copy of their own.
    for (size_t i = 0; i < filters.size(); ++i)
        QCOMPARE(engine.applyFilter(thumbnail.copy(), filters[i].get()), first[int(i)]);
}

void TestOpenGLContext::changedInputIsUploadedAgain()
{
    const auto grey = colourFilter(settingsOf({{&ImageSettings::saturation, -1.0f}}));
    QImage picture = gradient({64, 48});
    // Uploads the picture, so each change below checks whether the engine notices its input
    // differs from what it holds.
    QVERIFY(!m_context->applyFilter(picture, grey.get()).isNull());

    const std::vector<std::pair<const char *, std::function<QImage()>>> changes = {
            {"painted over in place",
             [&] {
                 // Painting changes the pixels of the same QImage the engine saw before.
                 QPainter(&picture).fillRect(10, 10, 20, 20, Qt::red);
                 return picture;
             }},
            {"another picture of the size",
             [&] {
                 // Different pixels at the size of the held input.
                 return filled(picture.size(), qRgb(0, 90, 200));
             }},
            {"a pass of another size between",
             [&] {
                 // A 30x20 pass in between replaces the held framebuffer and input.
                 m_context->applyFilter(gradient({30, 20}), grey.get());
                 return picture;
             }},
    };
    for (const auto &change : changes) {
        const QImage changed = change.second();
        const QImage result = m_context->applyFilter(changed, grey.get());
        // A deep copy has never been uploaded.
        QVERIFY2(result == m_context->applyFilter(changed.copy(), grey.get()), change.first);
    }
}

void TestOpenGLContext::passesLeaveNoStateBound()
{
    QOpenGLFunctions *gl = m_context->functions();
    const auto integer = [gl](GLenum name) {
        GLint value = -1;
        gl->glGetIntegerv(name, &value);
        return value;
    };
    // What other GL code finds after a pass: this context current, the default framebuffer
    // bound, no program in use and no texture on the first two units, the first one active.
    const auto state = [&] {
        // The active unit is read first and restored after units 0 and 1 are inspected, so the
        // check itself leaves the state as it found it.
        const GLint activeUnit = integer(GL_ACTIVE_TEXTURE);
        QStringList textures;
        for (const GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
            gl->glActiveTexture(unit);
            textures << QString::number(integer(GL_TEXTURE_BINDING_2D));
        }
        gl->glActiveTexture(GLenum(activeUnit));
        return QStringLiteral("current %1, framebuffer %2, program %3, unit %4, textures %5")
                .arg(QOpenGLContext::currentContext() == m_context.get())
                .arg(integer(GL_FRAMEBUFFER_BINDING))
                .arg(integer(GL_CURRENT_PROGRAM))
                .arg(activeUnit - GL_TEXTURE0)
                .arg(textures.join(QLatin1Char(' ')));
    };
    // The default framebuffer is whatever the context reports, which for an offscreen surface need
    // not be 0.
    const QString clean =
            QStringLiteral("current 1, framebuffer %1, program 0, unit 0, textures 0 0")
                    .arg(m_context->defaultFramebufferObject());

    const QImage picture = gradient({40, 30});
    const std::vector<std::pair<const char *, std::function<void()>>> passes = {
            {"blur",
             [&] {
                 blurOn(m_context.get(), BlurPath::OpenGL, picture, 30);
             }},
            {"shader filter",
             [&] {
                 m_context->applyFilter(picture, shaderFilter("pixelate").get());
             }},
            {"colour filter",
             [&] {
                 neutral(picture);
             }},
            {"texture filter",
             [&] {
                 m_context->applyFilter(picture, textureFilter(gradient({9, 9}), 0.5).get());
             }},
            {"failed filter",
             [&] {
                 // A failed pass must leave the state clean as well.
                 m_context->applyFilter(picture, shaderFilter("no_such_program").get());
             }},
            {"enhancement preview",
             [&] {
                 m_context->createFramebuffer(picture.size());
                 m_context->uploadTexture(picture, 0);
                 m_context->applyEnhancement({});
                 m_context->releaseResources();
             }},
    };
    for (const auto &pass : passes) {
        pass.second();
        // Checked after each pass in turn.
        QCOMPARE(state(), clean);
    }
}

void TestOpenGLContext::destructionFreesWithItsContextCurrent()
{
    // Programs, a framebuffer and the input stay with the engine after a preview.
    auto engine = std::make_unique<OpenGLContext>();
    auto preview = shaderFilter("pixelate");
    preview->setValue(PropertyKey::Image, gradient({26, 14}));
    // The preview leaves programs, a framebuffer and the input held in the engine.
    QVERIFY(!engine->filterPreview(preview.get()).isNull());

    // Makes the shared context current again, so the engine is destroyed while another context is
    // current and must make its own current to free its objects.
    init();
    {
        LogCapture log;
        engine.reset();
        // Qt's warnings when a GL object is freed without its context.
        QVERIFY2(!log.contains(QStringLiteral("context")), qPrintable(log.all()));
    }
    // Destruction leaves the shared context current for the thread.
    QCOMPARE(QOpenGLContext::currentContext(), m_context.get());
}

void TestOpenGLContext::enhancementValues()
{
    // Four pixels: a cool mid tone, a warm light tone, dark grey 40 and light grey 215.
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgb(60, 80, 100));
    picture.setPixel(1, 0, qRgb(200, 150, 100));
    picture.setPixel(2, 0, qRgb(40, 40, 40));
    picture.setPixel(3, 0, qRgb(215, 215, 215));
    const auto apply = [&](const ImageSettings &settings) {
        return m_context->applyFilter(picture, colourFilter(settings).get())
                .convertToFormat(QImage::Format_ARGB32);
    };
    const QImage plain = apply({});

    const QImage grey = apply(settingsOf({{&ImageSettings::saturation, -1.0f}}));
    for (int x = 0; x < 4; ++x) {
        const QRgb p = grey.pixel(x, 0);
        // Saturation -1 leaves each pixel grey, its channels within 2 levels.
        QVERIFY(std::abs(qRed(p) - qGreen(p)) <= 2 && std::abs(qGreen(p) - qBlue(p)) <= 2);
    }

    // The desktop program clamps the exposure to 1.1.
    const QImage overexposed = apply(settingsOf({{&ImageSettings::exposure, 2.0f}}));
    QCOMPARE(overexposed, apply(settingsOf({{&ImageSettings::exposure, 1.1f}})));
    // Exposure 0.5 stays below the clamp and gives a different picture.
    QVERIFY(TestPictures::largestDifference(
                    overexposed, apply(settingsOf({{&ImageSettings::exposure, 0.5f}}))) > 5);
    QVERIFY(qGray(overexposed.pixel(0, 0)) > qGray(plain.pixel(0, 0)));
    const QImage dark = apply(settingsOf({{&ImageSettings::exposure, -0.5f}}));
    QVERIFY(qGray(dark.pixel(1, 0)) < qGray(plain.pixel(1, 0)));

    // Only the mean of shadows and highlights counts.
    const QImage lifted = apply(settingsOf({{&ImageSettings::highlights, 0.4f}}));
    QCOMPARE(apply(settingsOf({{&ImageSettings::shadows, 0.4f}})), lifted);
    // 0.2 and 0.2 have the same mean as 0.4 and 0, so the result differs by at most a level.
    QVERIFY(TestPictures::largestDifference(apply(settingsOf({{&ImageSettings::highlights, 0.2f},
                                                              {&ImageSettings::shadows, 0.2f}})),
                                            lifted) <= 1);
    QVERIFY(qGray(lifted.pixel(2, 0)) > qGray(plain.pixel(2, 0)));

    // Red minus blue of the light grey pixel, 0 in the input.
    const auto warmth = [](const QImage &image) {
        return qRed(image.pixel(3, 0)) - qBlue(image.pixel(3, 0));
    };
    QVERIFY(warmth(apply(settingsOf({{&ImageSettings::temperature, 0.5f}}))) > warmth(plain) + 5);
    QVERIFY(warmth(apply(settingsOf({{&ImageSettings::temperature, -0.5f}}))) < warmth(plain) - 5);

    const QImage contrasty = apply(settingsOf({{&ImageSettings::contrast, 1.0f}}));
    // Contrast 1 darkens the dark grey and brightens the light grey.
    QVERIFY(qGray(contrasty.pixel(2, 0)) < qGray(plain.pixel(2, 0)));
    QVERIFY(qGray(contrasty.pixel(3, 0)) > qGray(plain.pixel(3, 0)));
}

void TestOpenGLContext::pixelateMakesOpaqueCells()
{
    // Cells of 4x4 pixels on a 400x400 picture: pixelating it again changes nothing. (Cells of
    // odd sizes show seams where the mip map level jumps between cells.)
    QImage cells(400, 400, QImage::Format_ARGB32);
    for (int y = 0; y < cells.height(); ++y) {
        for (int x = 0; x < cells.width(); ++x) {
            // Cell index y / 4 × 100 + x / 4 is unique among the 100 × 100 cells, so each cell
            // gets its own colour, repeatable since the generator is seeded with it.
            const quint32 cell = quint32(y / 4 * 100 + x / 4);
            // The mask leaves alpha 0, yet the result must match the opaque RGB32 version, so the
            // program makes every cell opaque.
            cells.setPixel(x, y, QRandomGenerator(cell).generate() & 0x00ffffff);
        }
    }
    const QImage result = m_context->applyFilter(cells, shaderFilter("pixelate").get());
    QImage opaque = cells.convertToFormat(QImage::Format_RGB32);
    QVERIFY(TestPictures::largestDifference(result, opaque) <= 1);
}

void TestOpenGLContext::fishEyeKeepsCentreAndCorners()
{
    // 101x101 puts the centre exactly at pixel 50.
    const QImage picture = gradient({101, 101});
    const QImage result = m_context->applyFilter(picture, shaderFilter("fish_eye").get());

    // The centre and the four corners stay within 6 levels.
    for (const QPoint &fixed :
         {QPoint(50, 50), QPoint(0, 0), QPoint(100, 0), QPoint(0, 100), QPoint(100, 100)}) {
        const QRect one(fixed, QSize(1, 1));
        QVERIFY2(TestPictures::largestDifference(result.copy(one), picture.copy(one)) <= 6,
                 qPrintable(QStringLiteral("%1,%2").arg(fixed.x()).arg(fixed.y())));
    }
    // Magnified towards the centre: a point left of it shows what lies nearer the centre.
    QVERIFY(qRed(pixelAt(result, 25, 50)) > qRed(pixelAt(picture, 25, 50)) + 10);
    QVERIFY(qGreen(pixelAt(result, 50, 75)) < qGreen(pixelAt(picture, 50, 75)) - 10);
}

void TestOpenGLContext::oldMoviesIsFixedVignettedAndGrainy()
{
    const QImage picture = filled({160, 90}, qRgba(180, 170, 150, 200));
    const auto oldMovies = shaderFilter("old_movies");
    const QImage result = m_context->applyFilter(picture, oldMovies.get());

    // Running it again gives the same result, so the grain does not vary between passes.
    QCOMPARE(m_context->applyFilter(picture, oldMovies.get()), result);
    // The input's alpha 200 is kept at the centre.
    QCOMPARE(qAlpha(pixelAt(result, 80, 45)), 200);
    const double centre = meanLuminance(result, {60, 35, 40, 20});
    QVERIFY(centre > 40);
    // The top row and the left column are under half as bright as the centre, the vignette.
    QVERIFY(meanLuminance(result, {0, 0, 160, 1}) < centre * 0.5);
    QVERIFY(meanLuminance(result, {0, 0, 1, 90}) < centre * 0.5);

    QSet<QRgb> colours;
    for (int x = 60; x < 100; ++x)
        colours.insert(pixelAt(result, x, 45));
    // More than 5 colours along the middle of a uniform picture show the grain.
    QVERIFY(colours.size() > 5);
}

void TestOpenGLContext::waterColourKeepsEdges()
{
    // 640x360 makes the program's window steps exactly one pixel.
    const QRgb left = qRgb(200, 30, 30);
    const QRgb right = qRgb(30, 30, 200);
    QImage picture = filled({640, 360}, left);
    // Red left half, blue right half, meeting between columns 319 and 320.
    QPainter(&picture).fillRect(320, 0, 320, 360, QColor(right));

    const QImage result = m_context->applyFilter(picture, shaderFilter("water_color").get())
                                  .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(result.size(), picture.size());
    // Every seventh row, every column: red and blue within a level of that side's colour and full
    // alpha, right up to the edge.
    for (int y = 0; y < 360; y += 7) {
        for (int x = 0; x < 640; ++x) {
            const QRgb expected = x < 320 ? left : right;
            const QRgb got = result.pixel(x, y);
            QVERIFY2(std::abs(qRed(got) - qRed(expected)) <= 1 &&
                             std::abs(qBlue(got) - qBlue(expected)) <= 1 && qAlpha(got) == 255,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

void TestOpenGLContext::withoutOpenGL()
{
    // In the parent, only starts the child and checks that it exits normally with code 0.
    if (!qEnvironmentVariableIsSet(kNoOpenGLVariable)) {
        // Runs this very test again in a process where no OpenGL context can be created.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kNoOpenGLVariable, QStringLiteral("1"));
        // The offscreen platform without GLX and no DISPLAY leave Qt no way to make a GL context.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QPA_OFFSCREEN_NO_GLX"), QStringLiteral("1"));
        environment.remove(QStringLiteral("DISPLAY"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Naming the slot runs only withoutOpenGL in the child, besides initTestCase and
        // cleanupTestCase, which QtTest runs in any case.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("withoutOpenGL")});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());
        return;
    }

    LogCapture log;
    OpenGLContext context;
    // The engine is made but reports itself invalid, logging why.
    QVERIFY(!context.isValid());
    QVERIFY2(log.contains(QStringLiteral("OpenGL Error: Can't create GL context.")),
             qPrintable(log.all()));

    // Blur still works, on the CPU: strength 200 reaches 1.6 pixels on either side of the edge.
    QImage picture = filled({40, 30}, qRgb(0, 0, 0), QImage::Format_Grayscale8);
    QPainter(&picture).fillRect(20, 0, 20, 30, Qt::white);
    const QImage blurred = context.blur(picture, 200);
    QVERIFY(log.contains(QStringLiteral("blur CPU")));
    QCOMPARE(blurred.size(), picture.size());
    // Column 19 touches the edge, so it lies strictly between black and white.
    const int atEdge = qRed(blurred.pixel(19, 15));
    QVERIFY(atEdge > 10 && atEdge < 245);
    // A null picture gives null on the processor path too.
    QVERIFY(context.blur(QImage(), 8).isNull());

    // Everything that needs the GPU refuses instead of crashing.
    QVERIFY(context.applyFilter(picture, shaderFilter("pixelate").get()).isNull());
    QVERIFY(context.applyFilter(picture, colourFilter({}).get()).isNull());
    QVERIFY(context.applyFilter(picture, textureFilter(picture, 0.5).get()).isNull());
    // The framebuffer cannot be made, so the upload fails and nothing counts as prepared.
    context.createFramebuffer(picture.size());
    QVERIFY(!context.uploadTexture(picture, 0));
    QVERIFY(!context.isPrepared(picture.size()));
    QVERIFY(context.applyEnhancement({}).isNull());
    QVERIFY(log.contains(QStringLiteral("fbo is Null")));
}

LUMOGRAPH_TEST_MAIN(TestOpenGLContext)
#include "tst_openglcontext.moc"
