// The crop panel against a real document, through its widgets.
#include <QUndoStack>
#include <QtTest>

#include "app/application.h"
#include "app/metatypes.h"
#include "canvas/controlcrop.h"
#include "canvas/renderengine.h"
#include "canvas/resizepreview.h"
#include "canvas/rotatepreview.h"
#include "core/resolution.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsitem.h"
#include "painting/orbicon.h"
#include "styles/orbstylemanager.h"
#include "support/documentfixture.h"
#include "support/testenvironment.h"
#include "support/toolpanelhost.h"
#include "theme/darkstyle.h"
#include "toolpanels/aspectratio.h"
#include "toolpanels/cropimagetool.h"
#include "toolpanels/resizeimagetool.h"
#include "toolpanels/rotatefliptool.h"
#include "widgets/intselector.h"
#include "widgets/lmspinbox.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"

namespace {

// The panel's controls in the order the panel declares them.
template <typename T>
T *nth(QWidget *panel, int index)
{
    // Only direct children of the panel are counted, so spin boxes nested inside sub-widgets never
    // shift the index; an index past the end gives a null pointer from value() instead of
    // asserting.
    const QList<T *> found = panel->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
    return found.value(index);
}

// Wraps the ratio in a QVariant so that it can be used as a data column and compared with the
// ratio box's item data.
QVariant ratio(int width, int height)
{
    return QVariant::fromValue(AspectRatio(width, height));
}

// The scene's root item size, rounded to whole pixels by toSize(); after a crop or an undo this is
// the picture's current size.
QSize pictureSize(Document *document)
{
    return document->renderEngine()->rootItem()->size().toSize();
}

ControlCrop *cropControl(Document *document)
{
    // qobject_cast gives null if the control registered under ControlCropId is not a ControlCrop,
    // so callers that dereference it rely on the crop control being installed.
    return qobject_cast<ControlCrop *>(
            document->renderEngine()->control(RenderEngine::ControlCropId));
}

// Bundles a document with a crop panel hosted on it. The fixture is declared before the host, so
// it is built first and fixture.document() is valid in the host's initializer; it is also
// destroyed after the host.
struct CropPanel
{
    // The fixture starts at 8 x 8, but the size given to the host is the one the boxes and the
    // frame start from, as the tests read it back (400 x 300 after an undo, for example).
    explicit CropPanel(const QSize &size)
        : fixture(QSize(8, 8))
        , host(new CropImageTool, fixture.document(), size)
    {
        // Shown before the tool is selected; cropDoubleClickOnlyWhileVisible shows that the panel
        // acts on the scene only while its host is visible.
        host.show();
        host.selectTool();
    }

    // The static_cast holds because the host was built with a CropImageTool.
    CropImageTool *panel() const { return static_cast<CropImageTool *>(host.panel()); }
    // findChild searches recursively and returns the first match, so this relies on the panel
    // holding a single combo box.
    OrbComboBox *ratioBox() const { return panel()->findChild<OrbComboBox *>(); }
    LMSpinBox *widthBox() const { return nth<LMSpinBox>(panel(), 0); }
    LMSpinBox *heightBox() const { return nth<LMSpinBox>(panel(), 1); }
    OrbButton *lock() const
    {
        // The lock button swaps its icon between the locked and unlocked images, so it is looked
        // up under either; the result is null if neither is found.
        OrbButton *locked = buttonWithIcon(panel(), QStringLiteral(":/svg/lock.svg"));
        return locked ? locked : buttonWithIcon(panel(), QStringLiteral(":/svg/unlock.svg"));
    }
    OrbButton *apply() const { return buttonWithText(panel(), QStringLiteral("Apply")); }
    OrbButton *cancel() const { return buttonWithText(panel(), QStringLiteral("Cancel")); }
    // Both values are whole numbers, while frame() may carry fractions.
    QSize spins() const { return QSize(widthBox()->value(), heightBox()->value()); }
    // Read live from the scene's crop control, so it reflects moves made through setCropRect as
    // well as edits made through the boxes.
    QRectF frame() const { return cropControl(fixture.document())->cropRect(); }

    DocumentFixture fixture;
    ToolPanelHost host;
};

} // namespace

class TestCropPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void cropPresetFitsThePicture_data();
    void cropPresetFitsThePicture();
    void cropLockedEditsKeepTheRatio_data();
    void cropLockedEditsKeepTheRatio();
    void cropOriginalStaysChosen();
    void cropLockAtTheCeiling();
    void cropFrameGrowsBackInside();
    void cropApplyAndUndo();
    void cropApplyOnWholePictureAddsNoStep();
    void cropCancelRestoresTheWholeFrame();
    void cropTinyPicture();
    void cropDoubleClickOnlyWhileVisible();
    void cropBeforeAnyDocument();

private:
    // A member, so the style object lives as long as every test, since its address is handed to
    // the style manager.
    DarkStyle m_style;
};

// Runs once before every test, so each panel is built under the dark style; if that style cannot
// be made current, the run stops here.
void TestCropPanel::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

// Each row gives the frame the panel should fit for a preset: the largest rectangle of that ratio
// inside the picture, centred. For 16:9 on 4000 x 3000 the width stays 4000, the height becomes
// 4000 x 9 / 16 = 2250 and y becomes (3000 - 2250) / 2 = 375. For 9:16 on 400 x 300 the height
// stays 300, the width becomes 168.75 and x becomes (400 - 168.75) / 2 = 115.625.
void TestCropPanel::cropPresetFitsThePicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QVariant>("choice");
    QTest::addColumn<QSize>("spins");
    QTest::addColumn<QRectF>("frame");

    QTest::newRow("16:9 on 4:3") << QSize(4000, 3000) << ratio(16, 9) << QSize(4000, 2250)
                                 << QRectF(0, 375, 4000, 2250);
    // 168.75 wide: the boxes round, the frame keeps the fraction.
    QTest::newRow("9:16 on 4:3, small") << QSize(400, 300) << ratio(9, 16) << QSize(169, 300)
                                        << QRectF(115.625, 0, 168.75, 300);
    // 1687.5 wide: the boxes round half away from zero, the frame keeps the fraction.
    QTest::newRow("9:16 on 4:3") << QSize(4000, 3000) << ratio(9, 16) << QSize(1688, 3000)
                                 << QRectF(1156.25, 0, 1687.5, 3000);
    // A tall picture is limited by its width: 300 x 300 at y = (900 - 300) / 2 = 300.
    QTest::newRow("1:1 on a tall picture")
            << QSize(300, 900) << ratio(1, 1) << QSize(300, 300) << QRectF(0, 300, 300, 300);
    // The preset fits exactly, so the frame covers the whole picture and Apply stays disabled.
    QTest::newRow("preset equal to the picture")
            << QSize(1600, 900) << ratio(16, 9) << QSize(1600, 900) << QRectF(0, 0, 1600, 900);
}

void TestCropPanel::cropPresetFitsThePicture()
{
    QFETCH(QSize, picture);
    QFETCH(QVariant, choice);
    QFETCH(QSize, spins);
    QFETCH(QRectF, frame);

    CropPanel crop(picture);
    QVERIFY(crop.ratioBox()->items().contains(choice));
    // items() maps each item's data to its button; checking the button is how the preset gets
    // chosen.
    auto *item = qobject_cast<OrbButton *>(crop.ratioBox()->items().value(choice));
    item->setChecked(true);
    // QTRY_COMPARE keeps the event loop running until the combo box reports the choice.
    QTRY_COMPARE(crop.ratioBox()->currentData(), choice);
    // The exact frame until the lock's late report arrives; after it, the whole-pixel frame of
    // the boxes, centred. Both reports can come in one event-loop pass.
    const QRectF rounded(QPointF((picture.width() - spins.width()) / 2.0,
                                 (picture.height() - spins.height()) / 2.0),
                         QSizeF(spins));
    // Accepts either the exact frame or the rounded one. For 9:16 on 400 x 300 the rounded frame
    // is 169 x 300 at x = (400 - 169) / 2 = 115.5. On failure the message prints the frame that
    // was actually found.
    QVERIFY2(crop.frame() == frame || crop.frame() == rounded,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(crop.frame().x())
                                .arg(crop.frame().y())
                                .arg(crop.frame().width())
                                .arg(crop.frame().height())));
    QCOMPARE(crop.spins(), spins);
    // While the ratio is locked, the maxima of the boxes equal the fitted size and not the
    // picture's size.
    QCOMPARE(crop.widthBox()->maximum(), spins.width());
    QCOMPARE(crop.heightBox()->maximum(), spins.height());
    QVERIFY(crop.lock()->isChecked());
    // The preset stays chosen once the lock has reported.
    QTest::qWait(0);
    // Flushes any report that is still queued before the choice is checked again.
    QCoreApplication::processEvents();
    QCOMPARE(crop.ratioBox()->currentData(), choice);
    // Apply is enabled only when the fitted size differs from the picture, so the last row expects
    // it to be disabled.
    QCOMPARE(crop.apply()->isEnabled(), spins != picture);
}

// Typing into one box while the ratio is locked sets the other box from the ratio. Width 160 at
// 16:9 gives 160 x 9 / 16 = 90; height 2 at 9:16 would give a width of 1.125, which is below the
// floor, so the width becomes 2 and the height becomes round(2 x 16 / 9) = 4. Rejected input
// leaves the fitted preset as it was: 400 x 225 at 16:9, and 400 x 300 at 4:3.
void TestCropPanel::cropLockedEditsKeepTheRatio_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QVariant>("choice");
    QTest::addColumn<bool>("editWidth");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QSize>("spins");

    QTest::newRow("width 160 at 16:9")
            << QSize(400, 300) << ratio(16, 9) << true << "160" << QSize(160, 90);
    // A height of 1 is below the floor: 2 high and round(2 x 16 / 9) wide.
    QTest::newRow("width 2 at 16:9")
            << QSize(400, 300) << ratio(16, 9) << true << "2" << QSize(4, 2);
    QTest::newRow("height 90 at 16:9")
            << QSize(400, 300) << ratio(16, 9) << false << "90" << QSize(160, 90);
    QTest::newRow("height 2 at 9:16")
            << QSize(400, 300) << ratio(9, 16) << false << "2" << QSize(2, 4);
    QTest::newRow("text is refused")
            << QSize(400, 300) << ratio(16, 9) << true << "abc" << QSize(400, 225);
    QTest::newRow("zero is refused")
            << QSize(400, 300) << ratio(4, 3) << true << "0" << QSize(400, 300);
}

void TestCropPanel::cropLockedEditsKeepTheRatio()
{
    QFETCH(QSize, picture);
    QFETCH(QVariant, choice);
    QFETCH(bool, editWidth);
    QFETCH(QString, typed);
    QFETCH(QSize, spins);

    CropPanel crop(picture);
    QVERIFY(chooseItem(crop.ratioBox(), choice));
    // Waits for the lock's late report, so that typing starts from the settled locked state.
    QTRY_VERIFY(crop.lock()->isChecked());
    typeValue(editWidth ? crop.widthBox() : crop.heightBox(), typed);
    QCOMPARE(crop.spins(), spins);
    // The frame's size rounds to the boxes, and the frame stays inside the picture.
    QCOMPARE(crop.frame().size().toSize(), spins);
    QVERIFY(QRectF(QPointF(0, 0), QSizeF(picture)).contains(crop.frame()));
}

void TestCropPanel::cropOriginalStaysChosen()
{
    CropPanel crop(QSize(400, 300));
    QVERIFY(chooseItem(crop.ratioBox(), ratio(16, 9)));
    QTRY_VERIFY(crop.lock()->isChecked());
    // Original unchecks and checks the lock at once; the late report of the first must not
    // turn the choice into Custom.
    QVERIFY(chooseItem(crop.ratioBox(), CropImageTool::OriginalRatio));
    QTest::qWait(20);
    QCOMPARE(crop.ratioBox()->currentData(), QVariant(CropImageTool::OriginalRatio));
    QVERIFY(crop.lock()->isChecked());
    // Original is the picture's 4:3 ratio, so a width of 200 gives 200 x 3 / 4 = 150.
    typeValue(crop.widthBox(), QStringLiteral("200"));
    QCOMPARE(crop.spins(), QSize(200, 150));

    // Unlocking by hand goes back to Custom and frees the sides.
    crop.lock()->setChecked(false);
    QTRY_COMPARE(crop.ratioBox()->currentData(), QVariant(CropImageTool::CustomRatio));
    typeValue(crop.widthBox(), QStringLiteral("100"));
    // The height keeps 150 once the sides are free.
    QCOMPARE(crop.spins(), QSize(100, 150));
}

void TestCropPanel::cropLockAtTheCeiling()
{
    // Locked by hand at 1:1 on a landscape picture: a width past the height's maximum stops at
    // that maximum instead of leaving a frame out of ratio.
    CropPanel crop(QSize(400, 300));
    typeValue(crop.widthBox(), QStringLiteral("100"));
    typeValue(crop.heightBox(), QStringLiteral("100"));
    crop.lock()->setChecked(true);
    // The swap to the lock icon is the sign that the lock has taken effect.
    QTRY_COMPARE(crop.lock()->icon()->name(), QStringLiteral(":/svg/lock.svg"));
    typeValue(crop.widthBox(), QStringLiteral("350"));
    // 350 is past the height box's maximum of 300, so at 1:1 both sides stop at 300.
    QCOMPARE(crop.spins(), QSize(300, 300));
    QCOMPARE(crop.frame().size(), QSizeF(300, 300));
}

void TestCropPanel::cropFrameGrowsBackInside()
{
    CropPanel crop(QSize(400, 300));
    typeValue(crop.widthBox(), QStringLiteral("100"));
    typeValue(crop.heightBox(), QStringLiteral("100"));
    // Move the frame into the bottom right corner, then grow it: it moves back inside.
    ControlCrop *control = cropControl(crop.fixture.document());
    // A 100 x 100 frame flush with the bottom right corner of the 400 x 300 picture.
    control->setCropRect(QRectF(300, 200, 100, 100));
    typeValue(crop.widthBox(), QStringLiteral("300"));
    // Widening to 300 from x = 300 would reach 600, so the frame moves left to x = 400 - 300 = 100
    // and keeps its y.
    QCOMPARE(crop.frame(), QRectF(100, 200, 300, 100));
    // Moving without resizing keeps the buttons as they are.
    control->setCropRect(QRectF(0, 0, 300, 100));
    // The frame's size still differs from the picture, so Apply stays enabled.
    QVERIFY(crop.apply()->isEnabled());
}

void TestCropPanel::cropApplyAndUndo()
{
    CropPanel crop(QSize(400, 300));
    const QImage before = crop.fixture.render();
    QUndoStack *stack = crop.fixture.history()->mainStack();
    // A baseline, because the fixture's stack may already hold steps.
    const int steps = stack->count();
    QVERIFY(chooseItem(crop.ratioBox(), ratio(1, 1)));
    QTRY_VERIFY(crop.apply()->isEnabled());
    QVERIFY(crop.cancel()->isEnabled());
    // Emitting the signal runs the slot directly, without a mouse click.
    emit crop.apply()->clicked();

    QCOMPARE(stack->count(), steps + 1);
    // 1:1 on 400 x 300 fits a 300 x 300 square, and that square becomes the new picture.
    QCOMPARE(pictureSize(crop.fixture.document()), QSize(300, 300));
    QCOMPARE(crop.spins(), QSize(300, 300));
    // The frame now matches the new picture, so both buttons turn off.
    QVERIFY(!crop.apply()->isEnabled());
    QVERIFY(!crop.cancel()->isEnabled());
    // Apply again at once: nothing left to crop.
    emit crop.apply()->clicked();
    QCOMPARE(stack->count(), steps + 1);

    stack->undo();
    // Undo restores the picture pixel for pixel and resets the boxes to the old size.
    QCOMPARE(crop.fixture.render(), before);
    QCOMPARE(crop.spins(), QSize(400, 300));
}

void TestCropPanel::cropApplyOnWholePictureAddsNoStep()
{
    CropPanel crop(QSize(400, 300));
    const int steps = crop.fixture.history()->mainStack()->count();
    QVERIFY(!crop.apply()->isEnabled());
    // Called directly, which gets past the disabled button; the panel itself still adds no step
    // when the frame is the whole picture.
    crop.panel()->applyCrop();
    QCOMPARE(crop.fixture.history()->mainStack()->count(), steps);
}

void TestCropPanel::cropCancelRestoresTheWholeFrame()
{
    CropPanel crop(QSize(400, 300));
    QVERIFY(chooseItem(crop.ratioBox(), ratio(1, 1)));
    QTRY_VERIFY(crop.cancel()->isEnabled());
    emit crop.cancel()->clicked();
    QCOMPARE(crop.frame(), QRectF(0, 0, 400, 300));
    QCOMPARE(crop.spins(), QSize(400, 300));
    QCOMPARE(crop.ratioBox()->currentData(), QVariant(CropImageTool::CustomRatio));
    // QTRY because the lock reports its change late.
    QTRY_VERIFY(!crop.lock()->isChecked());
    QVERIFY(!crop.apply()->isEnabled());
}

void TestCropPanel::cropTinyPicture()
{
    // The floor of 2 is above a 1 x 1 picture: the boxes hold the picture's own size.
    CropPanel crop(QSize(1, 1));
    // Below the floor of 2, the minimum and the maximum collapse to the picture's own size.
    QCOMPARE(crop.spins(), QSize(1, 1));
    typeValue(crop.widthBox(), QStringLiteral("5"));
    // 5 is beyond the maximum of 1, so the box stays at 1.
    QCOMPARE(crop.spins(), QSize(1, 1));
    QVERIFY(!crop.apply()->isEnabled());
    // A later, larger picture gets the floor back.
    loadPicture(crop.fixture.document(), QSize(50, 40));
    // The box limits follow the newly loaded picture.
    QCOMPARE(crop.widthBox()->minimum(), 2);
    QCOMPARE(crop.spins(), QSize(50, 40));
}

void TestCropPanel::cropDoubleClickOnlyWhileVisible()
{
    CropPanel crop(QSize(400, 300));
    QUndoStack *stack = crop.fixture.history()->mainStack();
    const int steps = stack->count();
    RenderEngine *scene = crop.fixture.document()->renderEngine();
    // Unchanged frame: Apply is disabled, a double click does nothing.
    emit scene->doubleClicked();
    QCOMPARE(stack->count(), steps);
    typeValue(crop.widthBox(), QStringLiteral("200"));
    // Hidden, the panel ignores double clicks even though there is a change to apply.
    crop.host.hide();
    emit scene->doubleClicked();
    QCOMPARE(stack->count(), steps);
    crop.host.show();
    emit scene->doubleClicked();
    QCOMPARE(stack->count(), steps + 1);
    // The width edit of 200 is applied to the 400 x 300 picture, and the height stays 300.
    QCOMPARE(pictureSize(crop.fixture.document()), QSize(200, 300));
}

// With no document attached, each entry point has nothing to act on; the test passes if none of
// them crashes and the panel keeps its title.
void TestCropPanel::cropBeforeAnyDocument()
{
    auto *panelObject = new CropImageTool;
    ToolPanelHost host(panelObject);
    auto &panel = *panelObject;
    host.show();
    QVERIFY(chooseItem(panel.findChild<OrbComboBox *>(), ratio(16, 9)));
    typeValue(nth<LMSpinBox>(&panel, 0), QStringLiteral("50"));
    panel.applyCrop();
    panel.cancelCrop();
    panel.onSelectedTool();
    panel.setDocument(nullptr);
    panel.onUnselectedTool();
    QCOMPARE(panel.title(), QStringLiteral("Crop"));
}

LUMOGRAPH_TEST_MAIN_APP(TestCropPanel, Application)

#include "tst_croppanel.moc"
