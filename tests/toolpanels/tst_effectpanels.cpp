// The panels that work through the scene's layers: filters, image enhancement and the pen.
#include <QUndoStack>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/properties.h"
#include "core/settingsprovider.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsenhancementlayer.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicspenlayer.h"
#include "support/applicationdocument.h"
#include "support/dialogtestsetup.h"
#include "support/documentfixture.h"
#include "support/testenvironment.h"
#include "support/toolpanelhost.h"
#include "toolpanels/drawpentool.h"
#include "toolpanels/filtertool.h"
#include "toolpanels/imageenhancementtool.h"
#include "widgets/colorselector.h"
#include "widgets/filterwidget.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"

namespace {

// The tile's apply button: the one that is not checkable.
OrbButton *applyOf(FilterWidget *tile)
{
    // Found by its text among the tile's buttons; the result is null if the tile has none.
    return buttonWithText(tile, QStringLiteral("Apply"));
}

// The panel, hosted over an ApplicationDocument with one tile for each of the document's filters.
// The fixture is declared first, so it is built before the host's initializer calls
// fixture.document(), even though the initializer list does not name it.
struct FilterPanel
{
    FilterPanel()
        : panel(new FilterTool)
        , host(panel, fixture.document(), QSize(120, 80))
    {
        // Tiles are added before the host is shown, so every filter has a tile from the start;
        // filterTilesPerFilter checks that the counts are equal.
        for (GraphicsObject *filter : fixture.document()->filters())
            panel->addFilter(filter);
        host.show();
    }

    // Null if the document has no filters.
    GraphicsObject *firstFilter() const { return fixture.document()->filters().value(0); }

    ApplicationDocument fixture;
    FilterTool *panel;
    ToolPanelHost host;
};

} // namespace

class TestEffectPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void filterTilesPerFilter();
    void filterCategories_data();
    void filterCategories();
    void filterThumbnailsOnlyWhenThePictureChanged();
    void filterApplyRefreshesAndUndoes();

    void enhancementSlidersRoundTrip_data();
    void enhancementSlidersRoundTrip();
    void enhancementMergesAndBakes();
    void enhancementBeforeAnyPicture();
    void enhancementAutoButton();

    void penStoredSettings_data();
    void penStoredSettings();
    void penControlsReachTheLayer();
    void penSettingsSurviveARestart();

    void cleanupTestCase();

private:
    // Created in initTestCase and reset in cleanupTestCase, so the setup spans every test and ends
    // before the test object is destroyed.
    std::unique_ptr<DialogTestSetup> m_setup;
};

void TestEffectPanels::initTestCase()
{
    m_setup = std::make_unique<DialogTestSetup>();
}

void TestEffectPanels::cleanupTestCase()
{
    m_setup.reset();
}

void TestEffectPanels::filterTilesPerFilter()
{
    FilterPanel filters;
    const int count = filters.fixture.document()->filters().size();
    QVERIFY(count > 0);
    QCOMPARE(filters.panel->tiles().size(), count);
    // Objects that are no filter add nothing.
    GraphicsObject item(GraphicsObject::Item, QStringLiteral("Not a filter"));
    filters.panel->addFilter(&item);
    filters.panel->addFilter(nullptr);
    QCOMPARE(filters.panel->tiles().size(), count);
}

void TestEffectPanels::filterCategories_data()
{
    // Held as an int so that flag values can be combined and compared bitwise.
    QTest::addColumn<int>("category");
    QTest::newRow("all") << int(FilterWidget::None);
    QTest::newRow("popular") << int(FilterWidget::Popular);
    QTest::newRow("favorite") << int(FilterWidget::Favorite);
    QTest::newRow("color") << int(FilterWidget::Color);
    QTest::newRow("classic") << int(FilterWidget::Classic);
}

void TestEffectPanels::filterCategories()
{
    QFETCH(int, category);

    FilterPanel filters;
    filters.host.selectTool();
    // One tile whose preview failed: hidden everywhere.
    GraphicsObject broken(GraphicsObject::Filter, QStringLiteral("Broken"));
    broken.setValue(PropertyKey::Category,
                    int(FilterWidget::Popular | FilterWidget::Color | FilterWidget::Classic));
    broken.setValue(PropertyKey::ShaderName, QStringLiteral("no_such_shader"));
    filters.panel->addFilter(&broken);
    // The image is set after the tile exists, which triggers the preview that fails and turns the
    // tile's category into exactly Error.
    broken.setValue(PropertyKey::Image, QImage(16, 16, QImage::Format_RGB32));
    FilterWidget *failed = filters.panel->tiles().last();
    QCOMPARE(failed->category(), int(FilterWidget::Error));

    auto *box = filters.panel->findChild<OrbComboBox *>();
    QVERIFY(chooseItem(box, QVariant::fromValue(FilterWidget::Flag(category))));
    int shown = 0;
    for (FilterWidget *tile : filters.panel->tiles()) {
        // All shows every tile without the Error bit; any other choice shows only tiles that carry
        // every bit of the chosen category. The broken tile, now only Error, is hidden under every
        // choice.
        const bool expected = category == FilterWidget::None
                                      ? !(tile->category() & FilterWidget::Error)
                                      : (tile->category() & category) == category;
        QCOMPARE(tile->isVisibleTo(filters.panel), expected);
        // A bool adds 0 or 1.
        shown += expected;
    }
    QVERIFY(failed->isHidden());
    // No heart is on: the favourites are empty.
    if (category == FilterWidget::Favorite)
        QCOMPARE(shown, 0);
    else
        QVERIFY(shown > 0);
}

void TestEffectPanels::filterThumbnailsOnlyWhenThePictureChanged()
{
    FilterPanel filters;
    GraphicsObject *filter = filters.firstFilter();
    QSignalSpy thumbnails(filter, &DocObject::valueChanged);
    // Counts only the spied changes whose first argument is the Image key, ignoring changes to
    // other properties.
    auto imageChanges = [&thumbnails] {
        int count = 0;
        for (const QList<QVariant> &change : qAsConst(thumbnails))
            count += change.at(0).value<QLatin1String>() == PropertyKey::Image;
        return count;
    };
    filters.host.selectTool();
    // The first selection makes one thumbnail for the filter.
    QCOMPARE(imageChanges(), 1);
    filters.host.unselectTool();
    filters.host.selectTool();
    // Selecting again with the same picture makes none.
    QCOMPARE(imageChanges(), 1);
    // A new picture while the tool is current: made again.
    loadPicture(filters.fixture.document(), QSize(90, 60));
    QCOMPARE(imageChanges(), 2);
}

void TestEffectPanels::filterApplyRefreshesAndUndoes()
{
    FilterPanel filters;
    filters.host.selectTool();
    const QImage before = filters.fixture.render();
    GraphicsObject *filter = nullptr;
    // Looks the filter up by name; if two filters share it, the last one wins.
    for (GraphicsObject *candidate : filters.fixture.document()->filters()) {
        if (candidate->name() == QLatin1String("Black and white"))
            filter = candidate;
    }
    QVERIFY(filter);
    FilterWidget *tile =
            filters.panel->tiles().at(filters.fixture.document()->filters().indexOf(filter));
    // A second filter, different from the chosen one, to watch for thumbnail refreshes; index 1 is
    // used when the first filter is the chosen one.
    GraphicsObject *other = filters.firstFilter() == filter
                                    ? filters.fixture.document()->filters().at(1)
                                    : filters.firstFilter();
    QSignalSpy otherThumbnail(other, &DocObject::valueChanged);
    QUndoStack *stack = filters.fixture.history()->mainStack();
    const int steps = stack->count();

    emit applyOf(tile)->clicked();
    QCOMPARE(stack->count(), steps + 1);
    // One undo step is added and the render changes.
    QVERIFY(filters.fixture.render() != before);
    // Every tile previews the filtered picture.
    QVERIFY(!otherThumbnail.isEmpty());
    stack->undo();
    QCOMPARE(filters.fixture.render(), before);

    // Under another tool the root's changes make no thumbnails.
    filters.host.unselectTool();
    otherThumbnail.clear();
    stack->redo();
    QVERIFY(otherThumbnail.isEmpty());
}

void TestEffectPanels::enhancementSlidersRoundTrip_data()
{
    QTest::addColumn<int>("value");
    // 21 rows, from -10 to 10, each named by its value.
    for (int value = -10; value <= 10; ++value)
        QTest::addRow("%d", value) << value;
}

void TestEffectPanels::enhancementSlidersRoundTrip()
{
    QFETCH(int, value);

    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new ImageEnhancementTool, fixture.document(), QSize(60, 40));
    host.show();
    host.selectTool();
    const QList<IntSelector *> sliders = host.panel()->findChildren<IntSelector *>();
    // Relies on findChildren returning the seven sliders in the same order as the
    // Enums::ImageEnhancement kinds, since the index doubles as the kind.
    QCOMPARE(sliders.size(), 7);
    GraphicsEnhancementLayer *layer = fixture.document()->renderEngine()->enhancementLayer();
    // Each kind through the layer and back: the slider shows what it set.
    for (int kind = 0; kind < 7; ++kind) {
        IntSelector *slider = sliders.at(kind);
        // Sets a different value first, so that setting the row's value is always a real change (1
        // when the row is 0, otherwise 0).
        slider->setValue(value == 0 ? 1 : 0);
        slider->setValue(value);
        // The layer stores a tenth of the slider's value: -7 becomes -0.7f. QCOMPARE on floats is
        // fuzzy.
        QCOMPARE(layer->value(Enums::ImageEnhancement(kind)), float(value) / 10.0f);
        QCOMPARE(slider->value(), value);
    }
}

void TestEffectPanels::enhancementMergesAndBakes()
{
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new ImageEnhancementTool, fixture.document(), QSize(60, 40));
    host.show();
    QUndoStack *stack = fixture.history()->mainStack();
    const int steps = stack->count();
    const QImage before = fixture.render();
    RenderEngine *scene = fixture.document()->renderEngine();

    // Leaving without a move adds nothing.
    host.selectTool();
    // While the tool is selected, the enhancement layer is shown in place of the root item, and
    // unselecting swaps them back.
    QVERIFY(scene->enhancementLayer()->isVisible());
    QVERIFY(!scene->rootItem()->isVisible());
    host.unselectTool();
    QCOMPARE(stack->count(), steps);
    QVERIFY(scene->rootItem()->isVisible());
    QVERIFY(!scene->enhancementLayer()->isVisible());

    host.selectTool();
    const QList<IntSelector *> sliders = host.panel()->findChildren<IntSelector *>();
    // Two moves of the same slider merge into one undo step.
    sliders.at(0)->setValue(2);
    sliders.at(0)->setValue(5);
    QCOMPARE(stack->count(), steps + 1);
    // A move of another slider is a separate step.
    sliders.at(1)->setValue(-3);
    QCOMPARE(stack->count(), steps + 2);
    host.unselectTool();
    // Unselecting shows the frame layer again, and the render now differs from before.
    QVERIFY(scene->frameLayer()->isVisible());
    QVERIFY(fixture.render() != before);
    // Rewinding to the baseline undoes both steps.
    stack->setIndex(steps);
    QCOMPARE(fixture.render(), before);
}

void TestEffectPanels::enhancementBeforeAnyPicture()
{
    DocumentFixture fixture(QSize(8, 8));
    // Attached after the picture arrived: the panel knows no layer.
    auto *panel = new ImageEnhancementTool;
    // Built without a size, so no picture is loaded after the panel is attached; selecting the
    // tool then leaves the root item showing and the enhancement layer hidden.
    ToolPanelHost host(panel, fixture.document());
    host.show();
    RenderEngine *scene = fixture.document()->renderEngine();
    host.selectTool();
    QVERIFY(scene->rootItem()->isVisible());
    QVERIFY(!scene->enhancementLayer()->isVisible());
    host.unselectTool();
    QVERIFY(scene->rootItem()->isVisible());
}

void TestEffectPanels::enhancementAutoButton()
{
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new ImageEnhancementTool, fixture.document(), QSize(60, 40));
    host.show();
    host.selectTool();
    OrbButton *autoButton = buttonWithText(host.panel(), QStringLiteral("Auto Enhance"));
    QUndoStack *stack = fixture.history()->mainStack();
    emit autoButton->clicked();
    // The button is disabled once used, re-enabled by undo, disabled again by redo and re-enabled
    // by a new picture.
    QVERIFY(!autoButton->isEnabled());
    stack->undo();
    QVERIFY(autoButton->isEnabled());
    stack->redo();
    QVERIFY(!autoButton->isEnabled());
    loadPicture(fixture.document(), QSize(50, 40));
    QVERIFY(autoButton->isEnabled());
}

void TestEffectPanels::penStoredSettings_data()
{
    // The stored value is a QVariant, so rows can hold something that is not Properties at all.
    // Defaults are an opacity of 100, a size of 25 and black. The size is clamped to 1..99 (-5
    // becomes 1, 100000 becomes 99), unusable entries fall back to the defaults, and a colour name
    // string is parsed.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("color");

    Properties good{{PropertyKey::Opacity, 40},
                    {PropertyKey::Size, 12},
                    {PropertyKey::FillColor, QColor(Qt::red)}};
    QTest::newRow("stored") << QVariant::fromValue(good) << 40 << 12 << QColor(Qt::red);
    QTest::newRow("no properties")
            << QVariant(QStringLiteral("junk")) << 100 << 25 << QColor(Qt::black);
    Properties small{{PropertyKey::Size, -5}};
    QTest::newRow("size -5") << QVariant::fromValue(small) << 100 << 1 << QColor(Qt::black);
    Properties big{{PropertyKey::Size, 100000}};
    QTest::newRow("size 100000") << QVariant::fromValue(big) << 100 << 99 << QColor(Qt::black);
    Properties text{{PropertyKey::Size, QStringLiteral("abc")},
                    {PropertyKey::FillColor, QStringLiteral("no colour")}};
    QTest::newRow("size and colour not usable")
            << QVariant::fromValue(text) << 100 << 25 << QColor(Qt::black);
    Properties named{{PropertyKey::FillColor, QStringLiteral("#00ff00")}};
    QTest::newRow("colour by name") << QVariant::fromValue(named) << 100 << 25 << QColor(Qt::green);
}

void TestEffectPanels::penStoredSettings()
{
    QFETCH(QVariant, stored);
    QFETCH(int, opacity);
    QFETCH(int, size);
    QFETCH(QColor, color);

    SettingsProvider *settings = SettingsProvider::instance();
    QVERIFY(settings);
    // Written before the panel is built, since the panel reads the stored settings when it is
    // constructed; no show or select is needed for that.
    settings->setValue(QStringLiteral("PenSettings"), stored);
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new DrawPenTool, fixture.document(), QSize(60, 40));
    const QList<IntSelector *> selectors = host.panel()->findChildren<IntSelector *>();
    QCOMPARE(selectors.at(0)->value(), opacity);
    QCOMPARE(selectors.at(1)->value(), size);
    QCOMPARE(host.panel()->findChild<ColorSelector *>()->color(), color);
    GraphicsObject *pen = fixture.document()->renderEngine()->penLayer()->object();
    // The colour also reaches the pen layer's object, and not only the selector.
    QCOMPARE(pen->value(PropertyKey::FillColor).value<QColor>(), color);
}

void TestEffectPanels::penControlsReachTheLayer()
{
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new DrawPenTool, fixture.document(), QSize(60, 40));
    host.show();
    GraphicsObject *pen = fixture.document()->renderEngine()->penLayer()->object();
    const int steps = fixture.history()->mainStack()->count();
    host.selectTool();
    // Drawing is allowed only while the pen tool is selected; unselecting turns it off again.
    QCOMPARE(pen->value(PropertyKey::PenAllowed).toBool(), true);

    const QList<IntSelector *> selectors = host.panel()->findChildren<IntSelector *>();
    selectors.at(0)->setValue(30);
    // 150 clamps to 99, and 0 clamps to 1.
    selectors.at(1)->setValue(150);
    QCOMPARE(pen->value(PropertyKey::Opacity).toInt(), 30);
    QCOMPARE(pen->value(PropertyKey::Size).toInt(), 99);
    selectors.at(1)->setValue(0);
    QCOMPARE(pen->value(PropertyKey::Size).toInt(), 1);
    host.panel()->findChild<ColorSelector *>()->selectColor(Qt::blue);
    QCOMPARE(pen->value(PropertyKey::FillColor).value<QColor>(), QColor(Qt::blue));
    // Settings of the pen are no picture edits.
    QCOMPARE(fixture.history()->mainStack()->count(), steps);

    host.unselectTool();
    QCOMPARE(pen->value(PropertyKey::PenAllowed).toBool(), false);
}

void TestEffectPanels::penSettingsSurviveARestart()
{
    SettingsProvider *settings = SettingsProvider::instance();
    // Removes the key first, so that settings stored by earlier tests cannot leak in.
    settings->remove(QStringLiteral("PenSettings"));
    {
        DocumentFixture fixture(QSize(8, 8));
        ToolPanelHost host(new DrawPenTool, fixture.document(), QSize(60, 40));
        const QList<IntSelector *> selectors = host.panel()->findChildren<IntSelector *>();
        selectors.at(0)->setValue(55);
        selectors.at(1)->setValue(7);
        host.panel()->findChild<ColorSelector *>()->selectColor(QColor(10, 20, 30));
    }
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new DrawPenTool, fixture.document(), QSize(60, 40));
    const QList<IntSelector *> selectors = host.panel()->findChildren<IntSelector *>();
    QCOMPARE(selectors.at(0)->value(), 55);
    QCOMPARE(selectors.at(1)->value(), 7);
    QCOMPARE(host.panel()->findChild<ColorSelector *>()->color(), QColor(10, 20, 30));
}

LUMOGRAPH_TEST_MAIN_APP(TestEffectPanels, Application)

#include "tst_effectpanels.moc"
