/*
 * Checks the icon layer through its public calls: the provider hands out one shared icon per name
 * and loads SVG, raster or code-drawn icons, and each icon turns a device ratio, a logical size, a
 * tint and a widget state into a pixmap. Test pictures are small solid-colour SVG and PNG files
 * written into a temporary directory, so the centre pixel of a result shows which file or tint was
 * drawn. Several tests read the count of the provider's pixmap cache before and after a request to
 * see whether a picture was stored. The provider keeps an icon per path for the whole run, so
 * tests that go through it use distinct file names.
 */
#include "painting/orbicon.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "animators/orbwidgetstateanimator.h"
#include "painting/orbiconsprovider.h"
#include "painting/orbnullicon.h"
#include "painting/orbpixmapcache.h"
#include "painting/orbpmcache.h"
#include "painting/orbqicon.h"
#include "painting/orbsvgicon.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"

namespace {

// Builds an SVG document holding one rectangle that fills the whole declared size. color.name()
// gives #rrggbb, so any alpha of the colour is dropped. A width and height of 0, or very large
// ones, give the degenerate documents that the broken-file rows need.
QByteArray solidSvg(const QColor &color, int width = 10, int height = 10)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"%3\"/></svg>")
            .arg(width)
            .arg(height)
            .arg(color.name())
            .toUtf8();
}

// Encodes a uniformly filled ARGB image as PNG bytes in memory through a QBuffer, so write() can
// put the result on disk. Unlike solidSvg, it keeps the colour's alpha.
QByteArray solidPng(const QColor &color, const QSize &size = QSize(10, 10))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Reads the pixel at the integer middle, e.g. (5, 5) for a 10x10 pixmap. The test pictures are
// solid, so this one pixel tells which file or tint was drawn, and it stays clear of antialiased
// edges.
QColor centreOf(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Finds the OrbPMCache that is a QObject child of the provider's pixmap cache; tests compare its
// count() before and after a request to tell stored pictures from ones that were only drawn.
OrbPMCache *iconCache()
{
    return iconsProvider()->pixmapCache()->findChild<OrbPMCache *>();
}

// A code-drawn icon of the kind the application registers: a name and no natural size.
class DrawnIcon : public OrbIcon
{
public:
    // Sets the name and natural size through the base setters; the default QSize() is invalid,
    // which is the no-natural-size case that registeringIcons paints.
    explicit DrawnIcon(const QString &name, const QSize &size = QSize())
    {
        setName(name);
        setSize1x(size);
    }
    // Reports valid unconditionally, so any refusal seen in registeringIcons comes from the null
    // pointer, the duplicate name or the missing size, not from validity.
    bool isValid() const override { return true; }
};

} // namespace

// QtTest runs the private slots in declaration order; a slot ending in _data supplies the rows for
// the slot of the same name without the suffix.
class TestOrbIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void providerLookups();
    void brokenFilesGiveInvalidIconsOnce_data();
    void brokenFilesGiveInvalidIconsOnce();
    void frameworkArtworkIsBuiltIn_data();
    void frameworkArtworkIsBuiltIn();
    void variantsFallBack_data();
    void variantsFallBack();
    void rasterVariantsAndNamesWithoutDot();
    void registeringIcons();
    void deviceSizes_data();
    void deviceSizes();
    void refusedSizes_data();
    void refusedSizes();
    void tintAndCacheKeys();
    void animatedPixmapBlendsStates_data();
    void animatedPixmapBlendsStates();
    void passingTintsAreNotKept();
    void paintLandsOnDevicePixels();

private:
    QString write(const QString &name, const QByteArray &bytes);

    // Holds every file the tests write and lives as long as the test object, so paths the provider
    // has remembered stay readable for the whole run.
    QTemporaryDir m_dir;
};

// Writes the bytes to a file of that name in the temporary directory, truncating any earlier file
// of the same name, and returns the full path. A failed open or a short write aborts the run
// through qFatal instead of letting a test read a missing file.
QString TestOrbIcons::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(path));
    return path;
}

void TestOrbIcons::initTestCase()
{
    // Every later test writes into m_dir, so an unusable temporary directory stops the run here.
    QVERIFY(m_dir.isValid());
}

void TestOrbIcons::providerLookups()
{
    OrbIconsProvider *provider = iconsProvider();
    QVERIFY(provider);
    // The provider is parented to the application, and a second call returns the same object.
    QCOMPARE(provider->parent(), qApp);
    QCOMPARE(iconsProvider(), provider);

    // An empty name yields an invalid icon without logging anything.
    MessageCapture messages;
    OrbIcon *empty = provider->icon(QString());
    QVERIFY(empty);
    QVERIFY(!empty->isValid());
    QVERIFY(messages.all().isEmpty());

    // A missing path logs a critical message and is remembered: asking again returns the same
    // pointer, which is also the invalid icon given for the empty name.
    OrbIcon *missing = provider->icon(":/orbui/no-such-icon.svg");
    QVERIFY(messages.contains(QtCriticalMsg, "OrbIcons: path not found:"));
    QCOMPARE(provider->icon(":/orbui/no-such-icon.svg"), missing);
    QCOMPARE(missing, empty);

    // The extension is compared without case.
    const QString upper = write("star.SVG", solidSvg(Qt::red));
    OrbIcon *star = provider->icon(upper);
    QVERIFY(star->isValid());
    QCOMPARE(star->size1x(), QSize(10, 10));
    QCOMPARE(star->name(), upper);
    // A null QSize asks for the natural 10x10 size and an invalid QColor for no tint, so the
    // centre is the file's own red.
    QCOMPARE(centreOf(star->pixmap(1.0, QSize(), QColor(), OrbPainting::Normal)), QColor(Qt::red));
}

// Each row gives a file name, its bytes and whether the loaded icon should be valid. The three
// binary inputs come from the test data directory. Only the PNG saved under a .jpg name is
// expected to load, so the row expects the content, not the extension, to decide the format.
void TestOrbIcons::brokenFilesGiveInvalidIconsOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");

    QFile pngWithJpgExtension(TestEnvironment::dataPath("png-with-jpg-extension.jpg"));
    QFile hugeDeclaredPng(TestEnvironment::dataPath("huge-declared-size.png"));
    QFile truncatedPng(TestEnvironment::dataPath("truncated.png"));
    QVERIFY(pngWithJpgExtension.open(QIODevice::ReadOnly));
    QVERIFY(hugeDeclaredPng.open(QIODevice::ReadOnly));
    QVERIFY(truncatedPng.open(QIODevice::ReadOnly));
    const QByteArray svg = solidSvg(Qt::blue);

    QTest::newRow("empty svg") << "empty.svg" << QByteArray() << false;
    // Half of the SVG text cuts the document off partway through.
    QTest::newRow("truncated svg") << "truncated.svg" << svg.left(svg.size() / 2) << false;
    QTest::newRow("text named svg") << "text.svg" << QByteArray("just some words\n") << false;
    // A declared size of 0x0 and one of 100000x100000 are both expected to be rejected, which
    // bounds what an SVG may ask to render.
    QTest::newRow("svg of 0x0") << "zero.svg" << solidSvg(Qt::blue, 0, 0) << false;
    QTest::newRow("svg of 100000x100000")
            << "vast.svg" << solidSvg(Qt::blue, 100000, 100000) << false;
    QTest::newRow("empty png") << "empty.png" << QByteArray() << false;
    QTest::newRow("truncated png") << "truncated.png" << truncatedPng.readAll() << false;
    QTest::newRow("png of a huge declared size")
            << "huge.png" << hugeDeclaredPng.readAll() << false;
    QTest::newRow("png named jpg") << "png.jpg" << pngWithJpgExtension.readAll() << true;
}

void TestOrbIcons::brokenFilesGiveInvalidIconsOnce()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);

    const QString path = write(name, bytes);
    OrbIconsProvider *provider = iconsProvider();
    OrbIcon *icon = provider->icon(path);
    QVERIFY(icon);
    QCOMPARE(icon->isValid(), valid);

    // The name is loaded once: a later lookup gives the very same icon, and the first pointer
    // stays usable.
    QCOMPARE(provider->icon(path), icon);
    MessageCapture messages;
    // At ratio 2 an invalid icon gives a null pixmap and logs a critical message. Its name is also
    // cleared, which matters because icons without a name are kept out of the cache.
    const QPixmap pixmap = icon->pixmap(2.0, QSize(), QColor(), OrbPainting::Normal);
    QCOMPARE(pixmap.isNull(), !valid);
    if (!valid) {
        QVERIFY(messages.contains(QtCriticalMsg, "Pixmap requested for invalid"));
        QVERIFY(icon->name().isEmpty());
    }
}

// Paths under :/orbui/ are Qt resources built into the application; each row pairs one with its
// expected natural size.
void TestOrbIcons::frameworkArtworkIsBuiltIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    QTest::newRow("checkbox") << ":/orbui/checkbox.svg" << QSize(16, 16);
    QTest::newRow("radio") << ":/orbui/radio.svg" << QSize(16, 16);
    QTest::newRow("close") << ":/orbui/close-10.svg" << QSize(10, 10);
    QTest::newRow("minimize") << ":/orbui/titlebar-minimize.svg" << QSize(10, 10);
    QTest::newRow("maximize") << ":/orbui/titlebar-maximize.svg" << QSize(10, 10);
    QTest::newRow("restore") << ":/orbui/titlebar-restore.svg" << QSize(10, 10);
    QTest::newRow("title close") << ":/orbui/titlebar-close.svg" << QSize(10, 10);
}

void TestOrbIcons::frameworkArtworkIsBuiltIn()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    OrbIcon *icon = iconsProvider()->icon(name);
    QVERIFY(icon->isValid());
    QCOMPARE(icon->size1x(), size);
    // Tinted, every drawn pixel takes the tint.
    const QImage tinted = icon->pixmap(2.0, QSize(), Qt::green, OrbPainting::Normal).toImage();
    // Only fully opaque pixels are checked, since antialiased edges have partial alpha; requiring
    // drawn > 0 keeps an empty picture from passing.
    int drawn = 0;
    for (int y = 0; y < tinted.height(); ++y) {
        for (int x = 0; x < tinted.width(); ++x) {
            const QColor pixel = tinted.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                ++drawn;
                QCOMPARE(pixel, QColor(Qt::green));
            }
        }
    }
    QVERIFY(drawn > 0);
}

// Each row lists which suffixed files exist beside the base file, the state asked for, and whose
// colour should show; an empty string means the base file.
void TestOrbIcons::variantsFallBack_data()
{
    QTest::addColumn<QStringList>("variants");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("shown");

    const QStringList pressedOnly{"-pressed"};
    const QStringList checkedToo{"-pressed", "-checked"};
    QTest::newRow("hovered without file") << pressedOnly << int(OrbPainting::Hovered) << "";
    QTest::newRow("pressed") << pressedOnly << int(OrbPainting::Pressed) << "-pressed";
    QTest::newRow("checked falls to pressed")
            << pressedOnly << int(OrbPainting::Checked) << "-pressed";
    // With no checked file, CheckedHovered goes through checked to pressed.
    QTest::newRow("checked hovered falls to checked")
            << pressedOnly << int(OrbPainting::CheckedHovered) << "-pressed";
    // With no pressed file, the checked chain ends at the base file.
    QTest::newRow("checked without pressed falls to normal")
            << QStringList() << int(OrbPainting::Checked) << "";
    QTest::newRow("own checked") << checkedToo << int(OrbPainting::Checked) << "-checked";
    QTest::newRow("checked disabled falls to own checked")
            << checkedToo << int(OrbPainting::CheckedDisabled) << "-checked";
}

void TestOrbIcons::variantsFallBack()
{
    QFETCH(QStringList, variants);
    QFETCH(int, state);
    QFETCH(QString, shown);

    // Every file of the set has its own colour.
    const QHash<QString, QColor> colors{
            {"", Qt::red}, {"-pressed", Qt::green}, {"-checked", Qt::blue}};
    // The file base comes from the data tag with spaces replaced, so each row reads only its own
    // set and no file from an earlier row leaks in. For example, the row "own checked" writes
    // variant-own_checked.svg, variant-own_checked-pressed.svg and
    // variant-own_checked-checked.svg.
    const QString base =
            QStringLiteral("variant-%1").arg(QTest::currentDataTag()).replace(' ', '_');
    const QString path = write(base + ".svg", solidSvg(colors.value("")));
    for (const QString &suffix : qAsConst(variants))
        write(base + suffix + ".svg", solidSvg(colors.value(suffix)));

    // Built directly rather than through the provider, so no icon is shared between rows.
    OrbSvgIcon icon(path);
    QVERIFY(icon.isValid());
    // The state is rebuilt from the int column because the table stores it as int.
    QCOMPARE(centreOf(icon.pixmap(1.0, QSize(8, 8), QColor(), OrbPainting::WidgetState(state))),
             colors.value(shown));
}

void TestOrbIcons::rasterVariantsAndNamesWithoutDot()
{
    // Raster variants use a suffix with no dash: the expected colours show starHigh.png serving
    // the hovered state and starOff.png the disabled state.
    const QString star = write("star.png", solidPng(Qt::red));
    write("starHigh.png", solidPng(Qt::blue));
    // A variant file that cannot be read leaves its state without a picture.
    write("starOff.png", QByteArray("not a picture"));
    OrbQIcon icon(star);
    QVERIFY(icon.isValid());
    QCOMPARE(icon.size1x(), QSize(10, 10));
    QCOMPARE(centreOf(icon.pixmap(1.0, QSize(), QColor(), OrbPainting::Hovered)), QColor(Qt::blue));
    // Checked falls back to pressed, which fell back to normal.
    QCOMPARE(centreOf(icon.pixmap(1.0, QSize(), QColor(), OrbPainting::Checked)), QColor(Qt::red));
    MessageCapture messages;
    // The unreadable starOff.png leaves Disabled with no picture at all, which gives a null pixmap
    // and a warning rather than a fall back to the base.
    QVERIFY(icon.pixmap(1.0, QSize(), QColor(), OrbPainting::Disabled).isNull());
    QVERIFY(messages.contains(QtWarningMsg, "Can't find qtIcon for:"));

    // Without a dot every variant is the file itself.
    const QString plain = write("plainname", solidPng(Qt::green));
    // plainname has no extension; the provider still loads it as a valid raster, and every state,
    // even CheckedPressed, draws that same file.
    OrbIcon *loaded = iconsProvider()->icon(plain);
    QVERIFY(loaded->isValid());
    QCOMPARE(centreOf(loaded->pixmap(1.0, QSize(), QColor(), OrbPainting::CheckedPressed)),
             QColor(Qt::green));
}

void TestOrbIcons::registeringIcons()
{
    OrbIconsProvider *provider = iconsProvider();
    MessageCapture messages;
    // A null pointer is refused and logs a warning.
    QVERIFY(!provider->registerIcon(nullptr));
    QVERIFY(messages.contains(QtWarningMsg, "Trying to register null icon"));

    // Created with new and never deleted here, because the provider keeps it once registered; the
    // refused duplicate can live on the stack.
    auto *first = new DrawnIcon("DrawnIcon");
    QVERIFY(!provider->contains(QStringLiteral("DrawnIcon")));
    QVERIFY(provider->registerIcon(first));
    QVERIFY(provider->contains(QStringLiteral("DrawnIcon")));
    DrawnIcon second("DrawnIcon");
    QVERIFY(!provider->registerIcon(&second));
    QVERIFY(messages.contains(QtWarningMsg, "is already registered in IconsProvider"));
    // A lookup by name still returns the first icon, so a duplicate never replaces it.
    QCOMPARE(provider->icon("DrawnIcon"), first);

    // An icon of no natural size painted at no size draws nothing and says why.
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A null size on an icon that has no natural size leaves nothing to draw, so the centre of the
    // transparent image must keep alpha 0.
    first->paint(&painter, image.rect(), Qt::AlignCenter, QSize(), QColor(), OrbPainting::Normal);
    // The painter is ended before the image is read, so no painting is still pending.
    painter.end();
    QVERIFY(messages.contains(QtWarningMsg, "Invalid size requested for icon"));
    QCOMPARE(image.pixelColor(10, 10).alpha(), 0);
}

// Rows give a ratio and a logical size, with the expected pixel size of the SVG pixmap and of the
// bare canvas from createPixmap. At 1.25 and 9x9, 11.25 rounds to 11 for the SVG but up to 12 for
// the canvas. At 1.5 and 7x5, 10.5 and 7.5 give 11x8 either way.
void TestOrbIcons::deviceSizes_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("svgPixels");
    QTest::addColumn<QSize>("canvasPixels");

    // SVG pixmaps round the device size, the canvas rounds up.
    QTest::newRow("1.25, 9x9") << 1.25 << QSize(9, 9) << QSize(11, 11) << QSize(12, 12);
    QTest::newRow("1.5, 9x9") << 1.5 << QSize(9, 9) << QSize(14, 14) << QSize(14, 14);
    QTest::newRow("1.5, 7x5") << 1.5 << QSize(7, 5) << QSize(11, 8) << QSize(11, 8);
    QTest::newRow("2, 9x9") << 2.0 << QSize(9, 9) << QSize(18, 18) << QSize(18, 18);
    // A null or negative size falls back to the natural 10x10, so at ratio 2 it gives 20x20.
    QTest::newRow("natural size") << 1.0 << QSize() << QSize(10, 10) << QSize(10, 10);
    QTest::newRow("negative means natural")
            << 2.0 << QSize(-4, -4) << QSize(20, 20) << QSize(20, 20);
}

void TestOrbIcons::deviceSizes()
{
    QFETCH(double, ratio);
    QFETCH(QSize, size);
    QFETCH(QSize, svgPixels);
    QFETCH(QSize, canvasPixels);

    OrbSvgIcon svg(write("sized.svg", solidSvg(Qt::red)));
    const QPixmap pixmap = svg.pixmap(ratio, size, QColor(), OrbPainting::Normal);
    QCOMPARE(pixmap.size(), svgPixels);
    QCOMPARE(pixmap.devicePixelRatioF(), ratio);
    QCOMPARE(svg.createPixmap(ratio, size).size(), canvasPixels);

    // A raster pixmap follows the canvas size rather than the SVG rounding, and both kinds keep
    // the requested ratio.
    OrbQIcon raster(write("sized.png", solidPng(Qt::red)));
    const QPixmap rendered = raster.pixmap(ratio, size, QColor(), OrbPainting::Normal);
    QCOMPARE(rendered.size(), canvasPixels);
    QCOMPARE(rendered.devicePixelRatioF(), ratio);
}

// Both icon kinds and createPixmap must refuse every row: zero in either dimension, a size beyond
// any icon, a device size that overflows int at ratio 2 (2000000000 * 2 exceeds 2147483647), a
// zero ratio and a NaN ratio.
void TestOrbIcons::refusedSizes_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("size");

    QTest::newRow("0x0") << 1.0 << QSize(0, 0);
    QTest::newRow("0 wide") << 1.0 << QSize(0, 10);
    QTest::newRow("beyond any icon") << 1.0 << QSize(100000, 100000);
    QTest::newRow("int overflow") << 2.0 << QSize(2000000000, 2000000000);
    QTest::newRow("ratio 0") << 0.0 << QSize(10, 10);
    QTest::newRow("ratio NaN") << std::nan("") << QSize(10, 10);
}

void TestOrbIcons::refusedSizes()
{
    QFETCH(double, ratio);
    QFETCH(QSize, size);

    OrbSvgIcon svg(write("refused.svg", solidSvg(Qt::red)));
    OrbQIcon raster(write("refused.png", solidPng(Qt::red)));
    // Each refusing path logs its own warning text, so the three messages also show which path
    // rejected the request.
    MessageCapture messages;
    QVERIFY(svg.pixmap(ratio, size, QColor(), OrbPainting::Normal).isNull());
    QVERIFY(messages.contains(QtWarningMsg, "Invalid size requested for OrbSvgIcon:"));
    QVERIFY(raster.pixmap(ratio, size, QColor(), OrbPainting::Normal).isNull());
    QVERIFY(messages.contains(QtWarningMsg, "Invalid size requested for OrbQIcon:"));
    QVERIFY(svg.createPixmap(ratio, size).isNull());
    QVERIFY(messages.contains(QtWarningMsg, "Invalid size requested for icon"));
}

void TestOrbIcons::tintAndCacheKeys()
{
    // Going through the provider gives named icons, which are the ones that get stored in the
    // cache.
    OrbIcon *svg = iconsProvider()->icon(write("keyed.svg", solidSvg(Qt::red)));
    OrbIcon *raster = iconsProvider()->icon(write("keyed.png", solidPng(Qt::red)));
    OrbPMCache *cache = iconCache();

    const QColor opaque(0, 0, 255);
    const QColor half(0, 0, 255, 128);
    // The count is read before each step because the cache is shared and earlier tests have
    // already filled it.
    int before = cache->count();
    const QPixmap first = svg->pixmap(1.0, QSize(), opaque, OrbPainting::Normal);
    QCOMPARE(centreOf(first), opaque);
    QCOMPARE(cache->count(), before + 1);
    // The same request is a hit; another alpha of the tint is another SVG picture.
    QCOMPARE(svg->pixmap(1.0, QSize(), opaque, OrbPainting::Normal).cacheKey(), first.cacheKey());
    // The half-alpha tint renders a separate SVG picture whose centre alpha is 128, allowing one
    // step for rounding.
    const QPixmap faded = svg->pixmap(1.0, QSize(), half, OrbPainting::Normal);
    QCOMPARE(cache->count(), before + 2);
    QVERIFY(qAbs(centreOf(faded).alpha() - 128) <= 1);

    // A raster icon keeps its own alpha: both tints share one picture.
    before = cache->count();
    const QPixmap rasterFirst = raster->pixmap(1.0, QSize(), opaque, OrbPainting::Normal);
    QCOMPARE(raster->pixmap(1.0, QSize(), half, OrbPainting::Normal).cacheKey(),
             rasterFirst.cacheKey());
    QCOMPARE(cache->count(), before + 1);
    // The tint replaces the raster's red, while the picture keeps the PNG's own full alpha.
    QCOMPARE(centreOf(rasterFirst), opaque);

    // An icon without a name is never cached.
    OrbSvgIcon unnamedFailure(m_dir.filePath("absent.svg"));
    // A path that does not exist leaves the icon without a name, which is the condition that keeps
    // it out of the cache.
    QVERIFY(unnamedFailure.name().isEmpty());
}

void TestOrbIcons::animatedPixmapBlendsStates_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<double>("hovered");
    QTest::addColumn<QColor>("tint");
    QTest::addColumn<QColor>("expected");

    // Base red, hovered variant blue, pressed green, checked white.
    QTest::newRow("normal") << false << false << false << 0.0 << QColor() << QColor(Qt::red);
    QTest::newRow("hovered fully")
            << false << false << false << 1.0 << QColor() << QColor(Qt::blue);
    QTest::newRow("pressed") << false << true << false << 1.0 << QColor() << QColor(Qt::green);
    QTest::newRow("checked base") << true << false << false << 0.0 << QColor() << QColor(Qt::white);
    // A disabled icon ignores full hover progress and shows the red base.
    QTest::newRow("disabled shows no hover")
            << false << false << true << 1.0 << QColor() << QColor(Qt::red);
    // With a tint, only the base shape is drawn, recoloured black, so the pressed green never
    // appears.
    QTest::newRow("tinted: the base alone")
            << false << true << false << 1.0 << QColor(Qt::black) << QColor(Qt::black);
}

void TestOrbIcons::animatedPixmapBlendsStates()
{
    QFETCH(bool, checked);
    QFETCH(bool, pressed);
    QFETCH(bool, disabled);
    QFETCH(double, hovered);
    QFETCH(QColor, tint);
    QFETCH(QColor, expected);

    const QString path = write("states.svg", solidSvg(Qt::red));
    write("states-hover.svg", solidSvg(Qt::blue));
    write("states-pressed.svg", solidSvg(Qt::green));
    write("states-checked.svg", solidSvg(Qt::white));
    OrbSvgIcon icon(path);

    // Every state is set before the pixmap is taken, and the pixmap is read at once, so the
    // expected colours assume the states apply without waiting for an animation.
    OrbWidgetStateAnimator animator(0);
    animator.setDisabledOpacity(0.0);
    animator.setChecked(checked, false);
    animator.setPressed(pressed, false);
    animator.setDisabledState(disabled, false);
    animator.setHoveredProgress(hovered);
    const QPixmap pixmap = icon.animatedPixmap(1.0, QSize(), tint, &animator);
    QCOMPARE(centreOf(pixmap), expected);

    // Half-way through a hover the two pictures blend.
    if (!checked && !pressed && !disabled && !tint.isValid()) {
        animator.setHoveredProgress(0.5);
        const QColor blend = centreOf(icon.animatedPixmap(1.0, QSize(), tint, &animator));
        QVERIFY2(blend.red() > 100 && blend.blue() > 100, qPrintable(blend.name()));
    }
}

void TestOrbIcons::passingTintsAreNotKept()
{
    OrbIcon *icon = iconsProvider()->icon(write("passing.svg", solidSvg(Qt::red)));
    OrbPMCache *cache = iconCache();
    OrbWidgetStateAnimator animator(0);
    const QColor tint(10, 20, 30);

    // Half-way through a hover the tint is one the animation passes once: drawn, not kept.
    int before = cache->count();
    animator.setHoveredProgress(0.5);
    QCOMPARE(centreOf(icon->animatedPixmap(1.0, QSize(), tint, &animator)), tint);
    QCOMPARE(cache->count(), before);
    // At rest it is kept.
    animator.setHoveredProgress(1.0);
    icon->animatedPixmap(1.0, QSize(), tint, &animator);
    QCOMPARE(cache->count(), before + 1);

    // Untinted state pictures come back every frame and are kept while passing too.
    before = cache->count();
    animator.setHoveredProgress(0.5);
    icon->animatedPixmap(1.0, QSize(), QColor(), &animator);
    // An untinted request in mid-hover stores two pictures, one for each state picture that the
    // frame uses.
    QCOMPARE(cache->count(), before + 2);
    // Plain requests keep caching afterwards.
    icon->pixmap(1.0, QSize(), QColor(40, 50, 60), OrbPainting::Normal);
    // A plain pixmap request after an animated one is stored again, so passing frames leave no
    // lasting effect on caching.
    QCOMPARE(cache->count(), before + 3);
}

void TestOrbIcons::paintLandsOnDevicePixels()
{
    // Uses the application's real ratio, so the expected edges below follow the screen the test
    // runs on.
    const double ratio = qApp->devicePixelRatio();
    OrbIcon *icon = iconsProvider()->icon(write("grid.svg", solidSvg(Qt::red)));
    // The image has ratio times 40 device pixels but 40 logical pixels, which matches the logical
    // rect painted into.
    QImage image(QSize(40, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // At 1.5 the logical left edge 5 falls on device pixel 7.5.
        icon->paint(&painter, QRect(5, 7, 30, 30), Qt::AlignLeft | Qt::AlignTop, QSize(), QColor(),
                    OrbPainting::Normal);
    }
    // Expected edges in device pixels. At ratio 1.5 the 10-pixel icon spans 15, std::round(7.5)
    // puts the left edge at 8, and std::round(10.5) puts the top at 11.
    const int side = qRound(10 * ratio);
    const int left = int(std::round(5 * ratio));
    const int top = int(std::round(7 * ratio));
    // Whole device pixels: the edges are either fully red or untouched.
    for (int x = 0; x < image.width(); ++x) {
        // Scans the row through the icon's middle: pixels inside the expected span must be fully
        // opaque and those outside untouched, so a half-covered edge pixel fails.
        const QColor pixel = image.pixelColor(x, top + side / 2);
        const bool inside = x >= left && x < left + side;
        QCOMPARE(pixel.alpha(), inside ? 255 : 0);
    }
    // Does the same check down the column through the icon's middle.
    for (int y = 0; y < image.height(); ++y) {
        const bool inside = y >= top && y < top + side;
        QCOMPARE(image.pixelColor(left + side / 2, y).alpha(), inside ? 255 : 0);
    }
}

LUMOGRAPH_TEST_MAIN(TestOrbIcons)
#include "tst_orbicons.moc"
