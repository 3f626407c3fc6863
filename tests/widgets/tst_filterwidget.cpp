/*
 * Tests the filter tile widget and its preview child against a live application document.
 * initTestCase registers meta types and makes the dark style current; init gives each test but the
 * first a new view, document, render engine and project built from a gradient picture, and cleanup
 * replaces the document before dropping the view. Preview tests cover height-for-width sizing,
 * maximum-height limits and clipping over a checkerboard; tile tests cover strength rounding, the
 * slider, favourites, failure handling, the fading bar, undoable apply and screenshots. Helpers
 * find a tile's slider and buttons by type and read the document's picture.
 */
#include <QHBoxLayout>
#include <QPainter>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <limits>

#include "app/application.h"
#include "app/metatypes.h"
#include "canvas/workplaceview.h"
#include "core/utils.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "painting/orbgraphicsopacityeffect.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "theme/darkstyle.h"
#include "theme/style.h"
#include "widgets/filterwidget.h"
#include "widgets/orblabel.h"
#include "widgets/orbslider.h"

namespace {

// The two cell colours the checkerboard may show, so a sample is accepted on whichever cell it
// lands.
const QColor checkerWhite(Qt::white);
const QColor checkerGrey(0xB3, 0xB3, 0xB3);

// A picture whose left half is opaque red and right half transparent.
QImage halfTransparent(const QSize &size)
{
    // Premultiplied ARGB keeps the right half at alpha zero; for an odd width the red half is the
    // narrower, since width / 2 rounds down.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image;
}

QImage gradientPicture(const QSize &size)
{
    // Opaque picture where red rises with x, green with y and blue stays 180, so no two pixels
    // match; at 160 by 120, pixel (80, 60) is (127, 127, 180).
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 180));
    }
    return image;
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    // Auto-fill with the palette's Window colour paints a known backdrop, so tests can tell it
    // apart from what a preview draws.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// The colour at a logical point of a grabbed widget, at the grab's scale.
QColor shownAt(const QImage &shot, const QPointF &point)
{
    // Logical coordinates are scaled by the image's ratio and truncated, so (1.5, 1.5) at ratio 2
    // reads device pixel (3, 3).
    const qreal ratio = shot.devicePixelRatio();
    return shot.pixelColor(QPoint(int(point.x() * ratio), int(point.y() * ratio)));
}

GraphicsObject *filterNamed(Document *document, const QString &name)
{
    // Linear search by display name; the first match wins and nullptr means none, which callers
    // check with QVERIFY before use.
    const QList<GraphicsObject *> filters = document->filters();
    for (GraphicsObject *filter : filters) {
        if (filter->name() == name)
            return filter;
    }
    return nullptr;
}

OrbSlider *strengthOf(const FilterWidget &tile)
{
    // findChild returns the first OrbSlider among the tile's descendants.
    return tile.findChild<OrbSlider *>();
}

// The apply button, or the favourite button, the one checkable button of the tile.
OrbButton *partButton(const FilterWidget &tile, bool apply)
{
    // The slider's position handle is found among these buttons too and is skipped; then apply =
    // true picks the first non-checkable button and apply = false the first checkable one.
    const QList<OrbButton *> buttons = tile.findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        if (button != strengthOf(tile)->positionHandle() && button->isCheckable() != apply)
            return button;
    }
    return nullptr;
}

QImage picture(const Document *document)
{
    // qvariant_cast yields a null QImage when the root object's Image property holds no image.
    return qvariant_cast<QImage>(document->rootObject()->value(PropertyKey::Image));
}

} // namespace

class TestFilterWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Runs before any document exists.
    void previewWaitsForADocument();

    void heightFollowsWidth_data();
    void heightFollowsWidth();
    void maximumPreviewHeightHoldsTheWidth();
    void pictureIsClippedOverTheCheckerboard_data();
    void pictureIsClippedOverTheCheckerboard();
    void checkerboardOnlyUnderWholePixels_data();
    void checkerboardOnlyUnderWholePixels();

    void strengthLoadsRounded_data();
    void strengthLoadsRounded();
    void filterWithoutStrengthHidesTheSlider();
    void sliderStoresAndRenders();
    void outsideChangeMovesTheSliderSilently();
    void favouriteTogglesItsFlag();
    void failedPreviewHidesTheTile();
    void barFadesWithTheCheck();
    void applyIsUndoable();
    void applyIgnoresOtherObjects();
    void screenshots();

private:
    // A member, so the style registered in initTestCase outlives every test.
    DarkStyle m_style;
    // Null while the first test runs; cleanup uses that to know whether this test made a document.
    std::unique_ptr<WorkplaceView> m_view;
    // A 160 by 120 gradient handed to tiles as their Image property.
    QImage m_thumbnail = gradientPicture(QSize(160, 120));
};

void TestFilterWidget::initTestCase()
{
    // The whole run stops if the dark style cannot be made current.
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestFilterWidget::init()
{
    // The application keeps a document once one exists, so this test runs first and alone.
    if (QLatin1String(QTest::currentTestFunction()) == QLatin1String("previewWaitsForADocument"))
        return;
    // The view exists before the document so the render engine can be created against it; the
    // project then starts from a 120 by 80 gradient.
    m_view = std::make_unique<WorkplaceView>();
    Document *document = Application::instance()->createDocument();
    document->createRenderEngine(m_view.get());
    document->createProject(QStringLiteral("/tmp/filters.png"), gradientPicture(QSize(120, 80)),
                            false);
}

void TestFilterWidget::cleanup()
{
    // The next document replaces this one while the view still stands.
    if (m_view)
        Application::instance()->createDocument();
    // Resetting after the replacement also leaves m_view null for the next test.
    m_view.reset();
}

void TestFilterWidget::previewWaitsForADocument()
{
    // The skip guards a run where another test made a document first, since init never removes
    // one.
    if (Application::instance()->document())
        QSKIP("a document exists already");
    GraphicsObject filter(GraphicsObject::Filter, QStringLiteral("Early"));
    filter.setValue(PropertyKey::Category, int(FilterWidget::Popular));
    FilterWidget tile(&filter);
    tile.show();
    filter.setValue(PropertyKey::Image, m_thumbnail);
    // With no document, asking for a preview must leave the image null while the category and
    // visibility stay unchanged.
    tile.updatePreview();
    QVERIFY(tile.image().isNull());
    QCOMPARE(tile.category(), int(FilterWidget::Popular));
    QVERIFY(tile.isVisible());
}

// Height equals width times picture height over picture width, truncated: 300 * 500 / 1000 = 150,
// 100 * 2 / 3 = 66, and 300 * 10000 / 1 = 3000000 must not overflow; with no picture
// heightForWidth gives -1, Qt's value for no height-for-width.
void TestFilterWidget::heightFollowsWidth_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("wide picture") << QSize(1000, 500) << 300 << 150;
    QTest::newRow("tall picture") << QSize(500, 1000) << 300 << 600;
    QTest::newRow("integer division") << QSize(3, 2) << 100 << 66;
    QTest::newRow("one pixel wide, very tall") << QSize(1, 10000) << 300 << 3000000;
    QTest::newRow("no picture") << QSize() << 300 << -1;
}

void TestFilterWidget::heightFollowsWidth()
{
    QFETCH(QSize, picture);
    QFETCH(int, width);
    QFETCH(int, height);

    QWidget holder;
    auto *layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // Made without a parent; adding it to the layout reparents it to holder, which then deletes
    // it.
    auto *preview = new PreviewWidget(-1);
    layout->addWidget(preview);
    if (picture.isValid())
        preview->setImage(QImage(picture, QImage::Format_RGB32));
    QCOMPARE(preview->heightForWidth(width), height);
    // Layouts follow it too, whatever size policy the style gave.
    QCOMPARE(layout->hasHeightForWidth(), picture.isValid());
    if (picture.isValid())
        QCOMPARE(layout->heightForWidth(width), height);
}

void TestFilterWidget::maximumPreviewHeightHoldsTheWidth()
{
    QWidget parent;
    auto *layout = new QHBoxLayout(&parent);
    auto *spacer = new QWidget;
    spacer->setFixedWidth(400);
    layout->addWidget(spacer);
    auto *preview = new PreviewWidget(-1, &parent);
    // A 2:1 picture, so the width the preview needs is twice its height.
    preview->setImage(QImage(1000, 500, QImage::Format_RGB32));

    // Wide enough for its height: nothing more than the height limit.
    preview->setMaximumPreviewHeight(1000);
    QCOMPARE(preview->maximumHeight(), 1000);
    QCOMPARE(preview->maximumWidth(), QWIDGETSIZE_MAX);

    // 100 high at most: the picture is then 200 wide.
    preview->setMaximumPreviewHeight(100);
    QCOMPARE(preview->maximumHeight(), 100);
    QCOMPARE(preview->maximumWidth(), 200);
}

void TestFilterWidget::pictureIsClippedOverTheCheckerboard_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("checkerboard");

    // Narrower than 100: the board's cells must not shrink to nothing.
    QTest::newRow("narrow tile") << 80 << true;
    QTest::newRow("wide tile") << 240 << true;
    QTest::newRow("no board") << 120 << false;
}

void TestFilterWidget::pictureIsClippedOverTheCheckerboard()
{
    QFETCH(int, width);
    QFETCH(bool, checkerboard);

    QWidget host;
    fillBackground(&host, Qt::blue);
    auto *preview = new PreviewWidget(-1, &host);
    preview->setPadding(OrbMargins(1));
    preview->setBorderWidths(OrbMargins(3));
    preview->setCornerRadii(OrbMargins(6));
    preview->setCheckerboardVisible(checkerboard);
    preview->setImage(halfTransparent(QSize(200, 100)));
    // Half as high as wide, matching the 200 by 100 picture.
    preview->setGeometry(0, 0, width, width / 2);

    const QImage shot = preview->grab().toImage();
    const QColor fill = currentStyle()->color(Style::CL_Window_Fill);
    // The content lies 4 pixels in on each side, padding 1 plus border 3; samples a quarter of its
    // width in from either side land in the red half and in the transparent half.
    const QRectF content = QRectF(preview->rect()).adjusted(4, 4, -4, -4);
    const double middleY = content.center().y();

    // Outside the content the surroundings take the window fill.
    QCOMPARE(shownAt(shot, QPointF(1.5, 1.5)), fill);
    // The opaque half shows the picture.
    QCOMPARE(shownAt(shot, QPointF(content.left() + content.width() / 4, middleY)),
             QColor(Qt::red));
    const QColor throughHole =
            shownAt(shot, QPointF(content.right() - content.width() / 4, middleY));
    if (checkerboard)
        QVERIFY2(throughHole == checkerWhite || throughHole == checkerGrey,
                 qPrintable(throughHole.name()));
    else
        QCOMPARE(throughHole, QColor(Qt::blue));
    // The hole has the button's rounded shape: its very corner is not the picture.
    QVERIFY(shownAt(shot, content.topLeft() + QPointF(0.5, 0.5)) != QColor(Qt::red));
    // The data tag names the file with spaces made hyphens, e.g. "preview-narrow-tile".
    saveScreenshot(shot, QStringLiteral("preview-%1")
                                 .arg(QTest::currentDataTag())
                                 .replace(QLatin1Char(' '), QLatin1Char('-')));
}

void TestFilterWidget::checkerboardOnlyUnderWholePixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("picture");

    // Odd widths put the right edge mid-pixel at a display scale of 1.5.
    QTest::newRow("201 wide") << 201 << QSize(333, 217);
    QTest::newRow("263 wide") << 263 << QSize(640, 480);
    QTest::newRow("wide picture") << 317 << QSize(1001, 333);
}

void TestFilterWidget::checkerboardOnlyUnderWholePixels()
{
    QFETCH(int, width);
    QFETCH(QSize, picture);

    // A dark picture with an alpha channel, so the board is drawn under it.
    QWidget host;
    fillBackground(&host, Qt::black);
    auto *preview = new PreviewWidget(-1, &host);
    QImage dark(picture, QImage::Format_ARGB32_Premultiplied);
    dark.fill(QColor(10, 10, 60));
    preview->setImage(dark);
    // Height comes from heightForWidth, e.g. 201 wide over a 333 by 217 picture gives 43617 / 333
    // = 130 high, so the picture's edge need not fall on a whole pixel.
    preview->setGeometry(0, 0, width, preview->heightForWidth(width));
    // The 4 extra pixels leave a black border around the preview inside the grab.
    host.resize(preview->size() + QSize(4, 4));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // Where the picture covers a pixel in part, the rest is its surroundings, never a square.
    const QImage shot = host.grab().toImage();
    // Every pixel, backdrop and edges included, must keep red and green at or below 30: black and
    // the (10, 10, 60) picture pass, a white or grey checker cell would not.
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor colour = shot.pixelColor(x, y);
            QVERIFY2(colour.red() <= 30 && colour.green() <= 30,
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(colour.name()).arg(x).arg(y)));
        }
    }
}

// Fractions map to percent by rounding, clamped to 0..100, with NaN giving 0; 0.29 * 100 is
// 28.999... in doubles, which is where truncation loses a point.
void TestFilterWidget::strengthLoadsRounded_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("slider");

    QTest::newRow("0.35") << 0.35 << 35;
    // Truncation would turn a stored 29 % into 28 % and drift on every save.
    QTest::newRow("0.29 stays 29") << 0.29 << 29;
    QTest::newRow("0.57 stays 57") << 0.57 << 57;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("whole") << 1.0 << 100;
    QTest::newRow("negative") << -0.5 << 0;
    QTest::newRow("above one") << 1.7 << 100;
    QTest::newRow("huge") << 1e300 << 100;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
}

// The slider must stay shown whenever Percent is set, even to out-of-range values.
void TestFilterWidget::strengthLoadsRounded()
{
    QFETCH(double, percent);
    QFETCH(int, slider);

    GraphicsObject filter(GraphicsObject::Filter, QStringLiteral("Strong"));
    filter.setValue(PropertyKey::Percent, percent);
    FilterWidget tile(&filter);
    QCOMPARE(strengthOf(tile)->value(), slider);
    QVERIFY(!strengthOf(tile)->isHidden());

    // The same from a change made elsewhere.
    filter.setValue(PropertyKey::Percent, 0.5);
    filter.setValue(PropertyKey::Percent, percent);
    QCOMPARE(strengthOf(tile)->value(), slider);
}

// With no Percent the slider is hidden yet reads 100; once checked, the apply button must show
// "Apply" with its right edge 8 pixels in from the bar's edge, since geometry().right() is width -
// 1.
void TestFilterWidget::filterWithoutStrengthHidesTheSlider()
{
    GraphicsObject filter(GraphicsObject::Filter, QStringLiteral("Plain"));
    FilterWidget tile(&filter);
    tile.resize(240, 180);
    tile.setCheckable(true);
    tile.setChecked(true);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));

    OrbSlider *strength = strengthOf(tile);
    QVERIFY(strength->isHidden());
    QCOMPARE(strength->value(), 100);
    QTRY_VERIFY(partButton(tile, true)->isVisible());
    // The apply button sits at the right end of the bar.
    const OrbButton *apply = partButton(tile, true);
    const QWidget *bar = apply->parentWidget();
    QCOMPARE(apply->geometry().right(), bar->width() - 1 - 8);
    QCOMPARE(apply->text(), QStringLiteral("Apply"));
}

// The document's own "Rusty" filter renders a real preview; moving the slider writes Percent as
// value / 100, 100 to 1.0 and 35 to 0.35, and each new image must differ from the one before.
void TestFilterWidget::sliderStoresAndRenders()
{
    GraphicsObject *filter =
            filterNamed(Application::instance()->document(), QStringLiteral("Rusty"));
    QVERIFY(filter);
    filter->setValue(PropertyKey::Image, m_thumbnail);
    FilterWidget tile(filter);
    tile.updatePreview();
    const QImage before = tile.image();
    QVERIFY(!before.isNull());

    strengthOf(tile)->setValue(100);
    QCOMPARE(filter->value(PropertyKey::Percent).toDouble(), 1.0);
    const QImage full = tile.image();
    QVERIFY(full != before);

    strengthOf(tile)->setValue(35);
    QCOMPARE(filter->value(PropertyKey::Percent).toDouble(), 0.35);
    QVERIFY(tile.image() != full);
}

// An outside Percent change must move the slider to 80 without emitting valueChanged, and the
// stored 0.8 must still read 0.8 afterwards.
void TestFilterWidget::outsideChangeMovesTheSliderSilently()
{
    GraphicsObject filter(GraphicsObject::Filter, QStringLiteral("Strong"));
    filter.setValue(PropertyKey::Percent, 0.3);
    FilterWidget tile(&filter);
    QSignalSpy moved(strengthOf(tile), &OrbSlider::valueChanged);

    filter.setValue(PropertyKey::Percent, 0.8);
    QCOMPARE(strengthOf(tile)->value(), 80);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(filter.value(PropertyKey::Percent).toDouble(), 0.8);
}

// Checking the favourite adds Favorite and keeps Popular and Color, unchecking removes only that
// flag, and the text colour follows as green or black; QTRY_COMPARE allows the category to update
// after an event-loop turn.
void TestFilterWidget::favouriteTogglesItsFlag()
{
    GraphicsObject filter(GraphicsObject::Filter, QStringLiteral("Liked"));
    filter.setValue(PropertyKey::Category, int(FilterWidget::Popular | FilterWidget::Color));
    FilterWidget tile(&filter);
    OrbButton *favorite = partButton(tile, false);
    QVERIFY(favorite);

    favorite->setChecked(true);
    QTRY_COMPARE(tile.category(),
                 int(FilterWidget::Popular | FilterWidget::Color | FilterWidget::Favorite));
    QCOMPARE(favorite->textColors()[OrbStateColors::Normal], QColor(Qt::green));
    favorite->setChecked(false);
    QTRY_COMPARE(tile.category(), int(FilterWidget::Popular | FilterWidget::Color));
    QCOMPARE(favorite->textColors()[OrbStateColors::Normal], QColor(Qt::black));
}

// No updatePreview call is made: setting Image alone must trigger the attempt, and the unknown
// shader must leave the category as Error alone, drop Popular and Favorite, hide the shown tile
// and keep no image.
void TestFilterWidget::failedPreviewHidesTheTile()
{
    GraphicsObject filter(GraphicsObject::Filter, QStringLiteral("Broken"));
    filter.setValue(PropertyKey::Category, int(FilterWidget::Popular | FilterWidget::Favorite));
    filter.setValue(PropertyKey::ShaderName, QStringLiteral("no_such_shader"));
    FilterWidget tile(&filter);
    tile.show();

    filter.setValue(PropertyKey::Image, m_thumbnail);
    QCOMPARE(tile.category(), int(FilterWidget::Error));
    QVERIFY(tile.isHidden());
    QVERIFY(tile.image().isNull());
}

// The bar holding the slider is hidden while unchecked; checking shows it and fades its opacity
// effect to 1.0, and unchecking must reach 0.0 by the time the bar hides, the QTRY_ waits letting
// the fade run on the event loop.
void TestFilterWidget::barFadesWithTheCheck()
{
    GraphicsObject filter(GraphicsObject::Filter, QStringLiteral("Faded"));
    filter.setValue(PropertyKey::Percent, 0.5);
    FilterWidget tile(&filter);
    tile.resize(240, 180);
    tile.setCheckable(true);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    QWidget *bar = strengthOf(tile)->parentWidget();
    QVERIFY(bar->isHidden());

    tile.setChecked(true);
    QTRY_VERIFY(bar->isVisible());
    auto *effect = qobject_cast<OrbGraphicsOpacityEffect *>(bar->graphicsEffect());
    QVERIFY(effect);
    QTRY_COMPARE(effect->opacity(), 1.0);

    tile.setChecked(false);
    QTRY_VERIFY(bar->isHidden());
    QCOMPARE(effect->opacity(), 0.0);
}

// Emitting clicked skips mouse handling; apply must push exactly one step on the main undo stack
// and change the picture, and one undo must restore it exactly.
void TestFilterWidget::applyIsUndoable()
{
    Document *document = Application::instance()->document();
    GraphicsObject *filter = filterNamed(document, QStringLiteral("Black and white"));
    QVERIFY(filter);
    FilterWidget tile(filter);
    const QImage before = picture(document);
    QUndoStack *stack = document->undoHistory()->mainStack();
    const int steps = stack->count();

    emit partButton(tile, true)->clicked();
    QCOMPARE(stack->count(), steps + 1);
    QVERIFY(picture(document) != before);
    stack->undo();
    QCOMPARE(picture(document), before);
}

// The tile wraps an Item, not a Filter, and its apply must push nothing onto the undo stack.
void TestFilterWidget::applyIgnoresOtherObjects()
{
    Document *document = Application::instance()->document();
    GraphicsObject item(GraphicsObject::Item, QStringLiteral("Not a filter"));
    FilterWidget tile(&item);
    const int steps = document->undoHistory()->mainStack()->count();
    emit partButton(tile, true)->clicked();
    QCOMPARE(document->undoHistory()->mainStack()->count(), steps);
}

// Three real filters at a fixed 240 by 180, the first checked and the second marked favourite; the
// grab waits until the bar shows, the flag is set and the fade reaches full opacity, so the
// screenshot holds settled states.
void TestFilterWidget::screenshots()
{
    Document *document = Application::instance()->document();
    QWidget panel;
    auto *layout = new QHBoxLayout(&panel);
    const QStringList names = {QStringLiteral("Rusty"), QStringLiteral("Black and white"),
                               QStringLiteral("Hot")};
    QList<FilterWidget *> tiles;
    for (const QString &name : names) {
        GraphicsObject *filter = filterNamed(document, name);
        QVERIFY(filter);
        filter->setValue(PropertyKey::Image, m_thumbnail);
        auto *tile = new FilterWidget(filter, &panel);
        tile->setCheckable(true);
        tile->setFixedSize(240, 180);
        tile->updatePreview();
        layout->addWidget(tile);
        tiles.append(tile);
    }
    tiles[0]->setChecked(true);
    partButton(*tiles[1], false)->setChecked(true);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTRY_VERIFY(strengthOf(*tiles[0])->parentWidget()->isVisible());
    QTRY_COMPARE(tiles[1]->category() & FilterWidget::Favorite, int(FilterWidget::Favorite));
    const auto *effect = qobject_cast<OrbGraphicsOpacityEffect *>(
            strengthOf(*tiles[0])->parentWidget()->graphicsEffect());
    QTRY_COMPARE(effect->opacity(), 1.0);
    saveScreenshot(panel.grab().toImage(), QStringLiteral("filter-tiles"));
}

// The moc file included below holds the meta-object code for the Q_OBJECT class declared in this
// source file.
LUMOGRAPH_TEST_MAIN_APP(TestFilterWidget, Application)

#include "tst_filterwidget.moc"
