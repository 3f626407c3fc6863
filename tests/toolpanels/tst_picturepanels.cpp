// The panels that change the whole picture: crop, resize, rotate and flip, against a real
// document, through their widgets.
#include <QUndoStack>
#include <QtTest>

#include "app/application.h"
#include "app/metatypes.h"
#include "app/resolution.h"
#include "canvas/controlcrop.h"
#include "canvas/renderengine.h"
#include "canvas/resizepreview.h"
#include "canvas/rotatepreview.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsitem.h"
#include "painting/orbicon.h"
#include "styles/orbstylemanager.h"
#include "support/documentfixture.h"
#include "support/testenvironment.h"
#include "support/toolpanelhost.h"
#include "toolpanels/aspectratio.h"
#include "toolpanels/cropimagetool.h"
#include "toolpanels/resizeimagetool.h"
#include "toolpanels/rotatefliptool.h"
#include "widgets/darkstyle.h"
#include "widgets/intselector.h"
#include "widgets/lmspinbox.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"

namespace {

// The panel's controls in the order the panel declares them.
template <typename T>
T *nth(QWidget *panel, int index)
{
    // Only direct children of the panel count, in the order findChildren returns them; value()
    // gives nullptr for an index past the end instead of asserting.
    const QList<T *> found = panel->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
    return found.value(index);
}

// Searches every descendant, not only direct children, and returns the first button whose text
// matches exactly, or nullptr when none does.
OrbButton *buttonWithText(QWidget *panel, const QString &text)
{
    const QList<OrbButton *> buttons = panel->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// A text-only button has no icon, so icon() is checked before name(); the match is on the icon's
// name, here a resource path such as ":/svg/lock.svg".
OrbButton *buttonWithIcon(QWidget *panel, const QString &icon)
{
    const QList<OrbButton *> buttons = panel->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        if (button->icon() && button->icon()->name() == icon)
            return button;
    }
    return nullptr;
}

// Wraps an AspectRatio in a QVariant so it can be compared with the data each item of the ratio
// combo box carries, both in _data rows and in chooseItem calls.
QVariant ratio(int width, int height)
{
    return QVariant::fromValue(AspectRatio(width, height));
}

// The picture's size is the scene root item's floating size rounded to whole pixels by toSize().
QSize pictureSize(Document *document)
{
    return document->renderEngine()->rootItem()->size().toSize();
}

// qobject_cast gives nullptr if the control registered under ControlCropId is not a ControlCrop.
ControlCrop *cropControl(Document *document)
{
    return qobject_cast<ControlCrop *>(
            document->renderEngine()->control(RenderEngine::ControlCropId));
}

// Hosts a crop panel on a fixture document; the spin box checks in the tests show that the picture
// the panel works on has the size passed in, not the fixture's 8 x 8.
struct CropPanel
{
    // fixture is declared before host, so the document exists when host is built from it; in
    // reverse, host is destroyed first and the panel never outlives its document.
    explicit CropPanel(const QSize &size)
        : fixture(QSize(8, 8))
        , host(new CropImageTool, fixture.document(), size)
    {
        // The host is shown before the tool is selected; the double-click tests show a hidden
        // panel ignores the scene, so visibility matters here.
        host.show();
        host.selectTool();
    }

    // The static_cast holds because the constructor gave the host a CropImageTool.
    CropImageTool *panel() const { return static_cast<CropImageTool *>(host.panel()); }
    OrbComboBox *ratioBox() const { return panel()->findChild<OrbComboBox *>(); }
    LMSpinBox *widthBox() const { return nth<LMSpinBox>(panel(), 0); }
    LMSpinBox *heightBox() const { return nth<LMSpinBox>(panel(), 1); }
    // The lock button swaps its icon with its state, so it is looked up under either name, the
    // locked one first.
    OrbButton *lock() const
    {
        OrbButton *locked = buttonWithIcon(panel(), QStringLiteral(":/svg/lock.svg"));
        return locked ? locked : buttonWithIcon(panel(), QStringLiteral(":/svg/unlock.svg"));
    }
    OrbButton *apply() const { return buttonWithText(panel(), QStringLiteral("Apply")); }
    OrbButton *cancel() const { return buttonWithText(panel(), QStringLiteral("Cancel")); }
    // What the two boxes show, as integers, while frame() keeps fractions; the 9:16 rows show the
    // two differ.
    QSize spins() const { return QSize(widthBox()->value(), heightBox()->value()); }
    // The crop frame in picture coordinates, read from the scene's crop control.
    QRectF frame() const { return cropControl(fixture.document())->cropRect(); }

    DocumentFixture fixture;
    ToolPanelHost host;
};

struct ResizePanel
{
    explicit ResizePanel(const QSize &size)
        : fixture(QSize(8, 8))
        , host(new ResizeImageTool, fixture.document(), size)
    {
        host.show();
        host.selectTool();
    }

    // Returned as a plain QWidget since the resize tests only search its children.
    QWidget *panel() const { return host.panel(); }
    OrbComboBox *presetBox() const { return panel()->findChild<OrbComboBox *>(); }
    LMSpinBox *widthSpin() const { return nth<LMSpinBox>(panel(), 0); }
    LMSpinBox *heightSpin() const { return nth<LMSpinBox>(panel(), 1); }
    // Found by its label, so renaming the button breaks every resize test here.
    OrbButton *keepRatio() const
    {
        return buttonWithText(panel(), QStringLiteral("Keep original ratio"));
    }
    OrbButton *apply() const { return buttonWithText(panel(), QStringLiteral("Apply")); }
    QSize spins() const { return QSize(widthSpin()->value(), heightSpin()->value()); }
    // The part of the current picture that the new size keeps, in picture coordinates; a kept
    // ratio shades the whole picture.
    QRectF shaded() const
    {
        return qobject_cast<ResizePreview *>(
                       fixture.document()->renderEngine()->control(RenderEngine::ResizePreviewId))
                ->rect();
    }

    DocumentFixture fixture;
    ToolPanelHost host;
};

} // namespace

// Drives the crop, resize and rotate/flip panels through their widgets; each slot with a _data
// partner runs once per row.
class TestPicturePanels : public QObject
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

    void resizeKeptRatioEdits_data();
    void resizeKeptRatioEdits();
    void resizePresets_data();
    void resizePresets();
    void resizeSquareOnLandscapeCutsTheSides();
    void resizeTypedTextAndOutOfRange_data();
    void resizeTypedTextAndOutOfRange();
    void resizeApplyTwice();

    void rotateLeftThenRight();
    void straightenEnablesApply_data();
    void straightenEnablesApply();
    void straightenApplyAndDoubleClick();
    void rotatePreviewHidesThePicture();

private:
    // Kept as a member so the style outlives every test, since the style manager is given only its
    // address.
    DarkStyle m_style;
};

// Runs once before any test: registers the program's meta types, then makes the dark style
// current, failing the whole run if it cannot be set.
void TestPicturePanels::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

// Each row gives a picture, a preset ratio, the spin values and the exact frame expected once the
// preset is chosen.
void TestPicturePanels::cropPresetFitsThePicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QVariant>("choice");
    QTest::addColumn<QSize>("spins");
    QTest::addColumn<QRectF>("frame");

    // 16:9 on 4000 x 3000 fits the width: 4000 x 9 / 16 = 2250 high, centred with (3000 - 2250) /
    // 2 = 375 above.
    QTest::newRow("16:9 on 4:3") << QSize(4000, 3000) << ratio(16, 9) << QSize(4000, 2250)
                                 << QRectF(0, 375, 4000, 2250);
    // 168.75 wide: the boxes round, the frame keeps the fraction.
    QTest::newRow("9:16 on 4:3, small") << QSize(400, 300) << ratio(9, 16) << QSize(169, 300)
                                        << QRectF(115.625, 0, 168.75, 300);
    // 1687.5 wide: the boxes round half away from zero, the frame keeps the fraction.
    QTest::newRow("9:16 on 4:3") << QSize(4000, 3000) << ratio(9, 16) << QSize(1688, 3000)
                                 << QRectF(1156.25, 0, 1687.5, 3000);
    // 1:1 on 300 x 900 fits the width: 300 x 300, centred at (900 - 300) / 2 = 300.
    QTest::newRow("1:1 on a tall picture")
            << QSize(300, 900) << ratio(1, 1) << QSize(300, 300) << QRectF(0, 300, 300, 300);
    // The fitted frame is the whole picture, so Apply must stay disabled.
    QTest::newRow("preset equal to the picture")
            << QSize(1600, 900) << ratio(16, 9) << QSize(1600, 900) << QRectF(0, 0, 1600, 900);
}

void TestPicturePanels::cropPresetFitsThePicture()
{
    QFETCH(QSize, picture);
    QFETCH(QVariant, choice);
    QFETCH(QSize, spins);
    QFETCH(QRectF, frame);

    CropPanel crop(picture);
    QVERIFY(crop.ratioBox()->items().contains(choice));
    // Checks the preset's button directly instead of going through chooseItem.
    auto *item = qobject_cast<OrbButton *>(crop.ratioBox()->items().value(choice));
    item->setChecked(true);
    // QTRY_COMPARE runs the event loop until the box reports the choice or QTest's timeout ends.
    QTRY_COMPARE(crop.ratioBox()->currentData(), choice);
    // Before the lock reports its change a turn later.
    QCOMPARE(crop.frame(), frame);
    QCOMPARE(crop.spins(), spins);
    // The maxima become the fitted size, so neither box can grow the frame past the preset's fit.
    QCOMPARE(crop.widthBox()->maximum(), spins.width());
    QCOMPARE(crop.heightBox()->maximum(), spins.height());
    // Choosing a preset checks the lock.
    QVERIFY(crop.lock()->isChecked());
    // The preset stays chosen once the lock has reported.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(crop.ratioBox()->currentData(), choice);
    // Apply is enabled only when the frame differs from the whole picture.
    QCOMPARE(crop.apply()->isEnabled(), spins != picture);
}

void TestPicturePanels::cropLockedEditsKeepTheRatio_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QVariant>("choice");
    QTest::addColumn<bool>("editWidth");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QSize>("spins");

    // 160 x 9 / 16 = 90 exactly.
    QTest::newRow("width 160 at 16:9")
            << QSize(400, 300) << ratio(16, 9) << true << "160" << QSize(160, 90);
    // A height of 1 is below the floor: 2 high and round(2 x 16 / 9) wide.
    QTest::newRow("width 2 at 16:9")
            << QSize(400, 300) << ratio(16, 9) << true << "2" << QSize(4, 2);
    // 90 x 16 / 9 = 160.
    QTest::newRow("height 90 at 16:9")
            << QSize(400, 300) << ratio(16, 9) << false << "90" << QSize(160, 90);
    // 2 x 9 / 16 = 1.125 is below the floor, so the width is 2 and the height round(2 x 16 / 9) =
    // round(3.56) = 4.
    QTest::newRow("height 2 at 9:16")
            << QSize(400, 300) << ratio(9, 16) << false << "2" << QSize(2, 4);
    // The text is refused and the preset's fit stays: 400 x 9 / 16 = 225 high.
    QTest::newRow("text is refused")
            << QSize(400, 300) << ratio(16, 9) << true << "abc" << QSize(400, 225);
    // 4:3 fits 400 x 300 exactly, and with 0 refused the boxes stay there.
    QTest::newRow("zero is refused")
            << QSize(400, 300) << ratio(4, 3) << true << "0" << QSize(400, 300);
}

void TestPicturePanels::cropLockedEditsKeepTheRatio()
{
    QFETCH(QSize, picture);
    QFETCH(QVariant, choice);
    QFETCH(bool, editWidth);
    QFETCH(QString, typed);
    QFETCH(QSize, spins);

    CropPanel crop(picture);
    // The lock is checked a turn after the preset, so it is awaited before typing.
    QVERIFY(chooseItem(crop.ratioBox(), choice));
    QTRY_VERIFY(crop.lock()->isChecked());
    typeValue(editWidth ? crop.widthBox() : crop.heightBox(), typed);
    QCOMPARE(crop.spins(), spins);
    // The frame, rounded, matches the boxes and lies wholly inside the picture.
    QCOMPARE(crop.frame().size().toSize(), spins);
    // QRectF::contains includes the edges, so a frame reaching the picture's border still passes.
    QVERIFY(QRectF(QPointF(0, 0), QSizeF(picture)).contains(crop.frame()));
}

void TestPicturePanels::cropOriginalStaysChosen()
{
    CropPanel crop(QSize(400, 300));
    QVERIFY(chooseItem(crop.ratioBox(), ratio(16, 9)));
    QTRY_VERIFY(crop.lock()->isChecked());
    // Original unchecks and checks the lock at once; the late report of the first must not
    // turn the choice into Custom.
    QVERIFY(chooseItem(crop.ratioBox(), CropImageTool::OriginalRatio));
    // 20 ms lets the delayed report of the first lock change arrive before the choice is checked.
    QTest::qWait(20);
    QCOMPARE(crop.ratioBox()->currentData(), QVariant(CropImageTool::OriginalRatio));
    QVERIFY(crop.lock()->isChecked());
    typeValue(crop.widthBox(), QStringLiteral("200"));
    // Original holds the picture's 4:3: 200 x 300 / 400 = 150.
    QCOMPARE(crop.spins(), QSize(200, 150));

    // Unlocking by hand goes back to Custom and frees the sides.
    crop.lock()->setChecked(false);
    // The choice becomes Custom only once the lock reports, hence QTRY_COMPARE.
    QTRY_COMPARE(crop.ratioBox()->currentData(), QVariant(CropImageTool::CustomRatio));
    typeValue(crop.widthBox(), QStringLiteral("100"));
    // Unlocked, the height stays 150 while the width moves.
    QCOMPARE(crop.spins(), QSize(100, 150));
}

void TestPicturePanels::cropLockAtTheCeiling()
{
    // Locked by hand at 1:1 on a landscape picture: a width past the height's maximum stops at
    // that maximum instead of leaving a frame out of ratio.
    CropPanel crop(QSize(400, 300));
    // A 100 x 100 frame first, so locking captures 1:1.
    typeValue(crop.widthBox(), QStringLiteral("100"));
    typeValue(crop.heightBox(), QStringLiteral("100"));
    crop.lock()->setChecked(true);
    // The icon swap shows the lock change has been handled.
    QTRY_COMPARE(crop.lock()->icon()->name(), QStringLiteral(":/svg/lock.svg"));
    typeValue(crop.widthBox(), QStringLiteral("350"));
    // 350 is past the height's maximum of 300, the picture's height, so both sides stop at 300.
    QCOMPARE(crop.spins(), QSize(300, 300));
    QCOMPARE(crop.frame().size(), QSizeF(300, 300));
}

void TestPicturePanels::cropFrameGrowsBackInside()
{
    CropPanel crop(QSize(400, 300));
    // A 100 x 100 frame to move about.
    typeValue(crop.widthBox(), QStringLiteral("100"));
    typeValue(crop.heightBox(), QStringLiteral("100"));
    // Move the frame into the bottom right corner, then grow it: it moves back inside.
    ControlCrop *control = cropControl(crop.fixture.document());
    // Flush with the bottom right corner of the 400 x 300 picture.
    control->setCropRect(QRectF(300, 200, 100, 100));
    typeValue(crop.widthBox(), QStringLiteral("300"));
    // 300 wide from x 300 would end at 600, so the frame shifts to x = 400 - 300 = 100; y and the
    // height stay.
    QCOMPARE(crop.frame(), QRectF(100, 200, 300, 100));
    // Moving without resizing keeps the buttons as they are.
    control->setCropRect(QRectF(0, 0, 300, 100));
    // 300 x 100 is still smaller than the picture, so Apply stays enabled.
    QVERIFY(crop.apply()->isEnabled());
}

void TestPicturePanels::cropApplyAndUndo()
{
    CropPanel crop(QSize(400, 300));
    // Rendered before any change, to compare pixel for pixel after undo.
    const QImage before = crop.fixture.render();
    QUndoStack *stack = crop.fixture.history()->mainStack();
    // The count is recorded instead of assumed zero.
    const int steps = stack->count();
    // 1:1 on 400 x 300 fits 300 x 300.
    QVERIFY(chooseItem(crop.ratioBox(), ratio(1, 1)));
    QTRY_VERIFY(crop.apply()->isEnabled());
    QVERIFY(crop.cancel()->isEnabled());
    // Emitting clicked runs the panel's handler without a mouse event.
    emit crop.apply()->clicked();

    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(pictureSize(crop.fixture.document()), QSize(300, 300));
    // The boxes now hold the new picture's size, so the frame is the whole picture again and both
    // buttons go disabled.
    QCOMPARE(crop.spins(), QSize(300, 300));
    QVERIFY(!crop.apply()->isEnabled());
    QVERIFY(!crop.cancel()->isEnabled());
    // Apply again at once: nothing left to crop.
    emit crop.apply()->clicked();
    // The second apply finds nothing to crop and adds no step.
    QCOMPARE(stack->count(), steps + 1);

    stack->undo();
    // Undo restores the image and the boxes follow the picture size back.
    QCOMPARE(crop.fixture.render(), before);
    QCOMPARE(crop.spins(), QSize(400, 300));
}

void TestPicturePanels::cropApplyOnWholePictureAddsNoStep()
{
    CropPanel crop(QSize(400, 300));
    const int steps = crop.fixture.history()->mainStack()->count();
    QVERIFY(!crop.apply()->isEnabled());
    // Called directly, past the disabled button, to check the method itself refuses an unchanged
    // frame.
    crop.panel()->applyCrop();
    QCOMPARE(crop.fixture.history()->mainStack()->count(), steps);
}

void TestPicturePanels::cropCancelRestoresTheWholeFrame()
{
    CropPanel crop(QSize(400, 300));
    QVERIFY(chooseItem(crop.ratioBox(), ratio(1, 1)));
    QTRY_VERIFY(crop.cancel()->isEnabled());
    emit crop.cancel()->clicked();
    // Cancel returns the frame to the whole picture, the boxes to its size and the choice to
    // Custom.
    QCOMPARE(crop.frame(), QRectF(0, 0, 400, 300));
    QCOMPARE(crop.spins(), QSize(400, 300));
    QCOMPARE(crop.ratioBox()->currentData(), QVariant(CropImageTool::CustomRatio));
    // The lock unchecks a turn later, hence QTRY_VERIFY.
    QTRY_VERIFY(!crop.lock()->isChecked());
    QVERIFY(!crop.apply()->isEnabled());
}

void TestPicturePanels::cropTinyPicture()
{
    // The floor of 2 is above a 1 x 1 picture: the boxes hold the picture's own size.
    CropPanel crop(QSize(1, 1));
    QCOMPARE(crop.spins(), QSize(1, 1));
    // 5 is past the maximum of 1, so the box keeps 1.
    typeValue(crop.widthBox(), QStringLiteral("5"));
    QCOMPARE(crop.spins(), QSize(1, 1));
    // On a 1 x 1 picture the frame always equals the picture, so there is nothing to apply.
    QVERIFY(!crop.apply()->isEnabled());
    // A later, larger picture gets the floor back.
    loadPicture(crop.fixture.document(), QSize(50, 40));
    // Loading a new picture resets the boxes' range and values.
    QCOMPARE(crop.widthBox()->minimum(), 2);
    QCOMPARE(crop.spins(), QSize(50, 40));
}

void TestPicturePanels::cropDoubleClickOnlyWhileVisible()
{
    CropPanel crop(QSize(400, 300));
    QUndoStack *stack = crop.fixture.history()->mainStack();
    const int steps = stack->count();
    RenderEngine *scene = crop.fixture.document()->renderEngine();
    // Unchanged frame: Apply is disabled, a double click does nothing.
    emit scene->doubleClicked();
    // Unchanged frame: no step.
    QCOMPARE(stack->count(), steps);
    // A 200 wide frame makes the crop applicable.
    typeValue(crop.widthBox(), QStringLiteral("200"));
    crop.host.hide();
    // Hidden, the panel ignores the double click even with a change pending.
    emit scene->doubleClicked();
    QCOMPARE(stack->count(), steps);
    crop.host.show();
    emit scene->doubleClicked();
    // Visible, the double click crops like Apply: 200 wide and the unlocked height stays 300.
    QCOMPARE(stack->count(), steps + 1);
    QCOMPARE(pictureSize(crop.fixture.document()), QSize(200, 300));
}

void TestPicturePanels::cropBeforeAnyDocument()
{
    // Built with no document set; the test passes only if none of the calls below crash.
    auto *panelObject = new CropImageTool;
    ToolPanelHost host(panelObject);
    auto &panel = *panelObject;
    host.show();
    QVERIFY(chooseItem(panel.findChild<OrbComboBox *>(), ratio(16, 9)));
    typeValue(nth<LMSpinBox>(&panel, 0), QStringLiteral("50"));
    panel.applyCrop();
    panel.cancelCrop();
    panel.onSelectedTool();
    // The document is cleared while the tool is selected, then the tool is unselected.
    panel.setDocument(nullptr);
    panel.onUnselectedTool();
    // The title shows the panel still answers after every call.
    QCOMPARE(panel.title(), QStringLiteral("Crop"));
}

void TestPicturePanels::resizeKeptRatioEdits_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("editWidth");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QSize>("spins");

    // 200 x 300 / 400 = 150.
    QTest::newRow("width halves") << QSize(400, 300) << true << 200 << QSize(200, 150);
    // 60 x 400 / 300 = 80.
    QTest::newRow("height") << QSize(400, 300) << false << 60 << QSize(80, 60);
    // A height under 30 becomes 30 and the width follows.
    QTest::newRow("width under the floor") << QSize(400, 300) << true << 31 << QSize(40, 30);
    // 200 x 300 / 4000 = 15 is under 30, so the width is 30 and the height 30 x 4000 / 300 = 400.
    QTest::newRow("height under the floor") << QSize(300, 4000) << false << 200 << QSize(30, 400);
    // And at the ceiling: the other side stops at 10000, the edited one gives way.
    QTest::newRow("width past the ceiling") << QSize(200, 8000) << true << 300 << QSize(250, 10000);
    // 300 x 8000 / 200 = 12000 passes 10000, so the width is 10000 and the height 10000 x 200 /
    // 8000 = 250.
    QTest::newRow("height past the ceiling")
            << QSize(8000, 200) << false << 300 << QSize(10000, 250);
}

void TestPicturePanels::resizeKeptRatioEdits()
{
    QFETCH(QSize, picture);
    QFETCH(bool, editWidth);
    QFETCH(int, typed);
    QFETCH(QSize, spins);

    ResizePanel resize(picture);
    // Keep original ratio starts checked.
    QVERIFY(resize.keepRatio()->isChecked());
    typeValue(editWidth ? resize.widthSpin() : resize.heightSpin(), QString::number(typed));
    QCOMPARE(resize.spins(), spins);
    // Typed sizes leave the preset box on its item with data 0.
    QCOMPARE(resize.presetBox()->currentData(), QVariant(0));
    QVERIFY(resize.apply()->isEnabled());
    // Kept ratio: nothing is cut.
    QCOMPARE(resize.shaded(), QRectF(QPointF(0, 0), QSizeF(picture)));

    const int steps = resize.fixture.history()->mainStack()->count();
    emit resize.apply()->clicked();
    QCOMPARE(resize.fixture.history()->mainStack()->count(), steps + 1);
    // The picture takes exactly the spin values.
    QCOMPARE(pictureSize(resize.fixture.document()), spins);
}

void TestPicturePanels::resizePresets_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("preset");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("applicable");
    QTest::addColumn<QRectF>("shaded");

    // A preset with the picture's own ratio keeps it, and 1920 x 1080 differs from 3840 x 2160, so
    // Apply is enabled.
    QTest::newRow("16:9 preset on a 16:9 picture")
            << QSize(3840, 2160) << QSize(1920, 1080) << true << true << QRectF(0, 0, 3840, 2160);
    // The ratio changes, so keeping is off; the kept part is 400 wide and 400 x 9 / 16 = 225 high,
    // centred at (300 - 225) / 2 = 37.5.
    QTest::newRow("16:9 preset on a 4:3 picture")
            << QSize(400, 300) << QSize(1920, 1080) << false << true << QRectF(0, 37.5, 400, 225);
    // Same size as the picture: nothing to apply.
    QTest::newRow("preset equal to the picture")
            << QSize(1366, 768) << QSize(1366, 768) << true << false << QRectF(0, 0, 1366, 768);
}

void TestPicturePanels::resizePresets()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, preset);
    QFETCH(bool, kept);
    QFETCH(bool, applicable);
    QFETCH(QRectF, shaded);

    ResizePanel resize(picture);
    // The preset is matched by its Resolution wrapped in a QVariant, as the box stores it.
    QVERIFY(chooseItem(resize.presetBox(), QVariant::fromValue(Resolution(preset))));
    // The keep-ratio button follows the preset a turn later, hence QTRY_COMPARE.
    QTRY_COMPARE(resize.keepRatio()->isChecked(), kept);
    QCOMPARE(resize.spins(), preset);
    QCOMPARE(resize.apply()->isEnabled(), applicable);
    QCOMPARE(resize.shaded(), shaded);
}

void TestPicturePanels::resizeSquareOnLandscapeCutsTheSides()
{
    ResizePanel resize(QSize(400, 300));
    const QImage before = resize.fixture.render();
    // Unchecked so the two sides can be typed independently.
    resize.keepRatio()->setChecked(false);
    QTRY_VERIFY(!resize.keepRatio()->isChecked());
    typeValue(resize.widthSpin(), QStringLiteral("200"));
    typeValue(resize.heightSpin(), QStringLiteral("200"));
    // A square on 400 x 300 keeps the full height, 300 x 300, starting at (400 - 300) / 2 = 50.
    QCOMPARE(resize.spins(), QSize(200, 200));
    // Equal bands left and right.
    QCOMPARE(resize.shaded(), QRectF(50, 0, 300, 300));

    QUndoStack *stack = resize.fixture.history()->mainStack();
    emit resize.apply()->clicked();
    QCOMPARE(pictureSize(resize.fixture.document()), QSize(200, 200));
    // The spins now equal the new picture, so there is nothing to apply.
    QVERIFY(!resize.apply()->isEnabled());
    stack->undo();
    QCOMPARE(resize.fixture.render(), before);
}

void TestPicturePanels::resizeTypedTextAndOutOfRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QSize>("spins");

    QTest::newRow("text") << "abc" << QSize(400, 300);
    QTest::newRow("zero") << "0" << QSize(400, 300);
    // 1234 x 300 / 400 = 925.5, shown as 926.
    QTest::newRow("past the range") << "123456" << QSize(1234, 926);
}

void TestPicturePanels::resizeTypedTextAndOutOfRange()
{
    QFETCH(QString, typed);
    QFETCH(QSize, spins);

    ResizePanel resize(QSize(400, 300));
    typeValue(resize.widthSpin(), typed);
    QCOMPARE(resize.spins(), spins);
    // Apply is enabled only when the size differs from the picture.
    QCOMPARE(resize.apply()->isEnabled(), spins != QSize(400, 300));
}

void TestPicturePanels::resizeApplyTwice()
{
    ResizePanel resize(QSize(400, 300));
    QUndoStack *stack = resize.fixture.history()->mainStack();
    const int steps = stack->count();
    typeValue(resize.widthSpin(), QStringLiteral("200"));
    emit resize.apply()->clicked();
    // The second click adds no step: after the first, the size no longer differs.
    emit resize.apply()->clicked();
    QCOMPARE(stack->count(), steps + 1);
    // A double click under another panel: this one is hidden.
    resize.host.hide();
    // A new width would make the resize applicable, so only hiding keeps the double click from
    // applying.
    typeValue(resize.widthSpin(), QStringLiteral("100"));
    emit resize.fixture.document()->renderEngine()->doubleClicked();
    QCOMPARE(stack->count(), steps + 1);
}

void TestPicturePanels::rotateLeftThenRight()
{
    DocumentFixture fixture(QSize(8, 8));
    // The host's size, 60 x 40, is the picture's.
    ToolPanelHost host(new RotateFlipTool, fixture.document(), QSize(60, 40));
    host.show();
    host.selectTool();
    const QImage before = fixture.render();
    QUndoStack *stack = fixture.history()->mainStack();
    const int steps = stack->count();

    emit buttonWithIcon(host.panel(), QStringLiteral(":/svg/rotate/left.svg"))->clicked();
    // Rotating left swaps the sides to 40 x 60.
    QCOMPARE(pictureSize(fixture.document()), QSize(40, 60));
    const QImage left = fixture.render();
    emit buttonWithIcon(host.panel(), QStringLiteral(":/svg/rotate/right.svg"))->clicked();
    QCOMPARE(stack->count(), steps + 2);
    // Left then right gives back the same pixels, as two undo steps.
    QCOMPARE(fixture.render(), before);
    stack->undo();
    // Undo goes back one step at a time, first to the left-rotated image.
    QCOMPARE(fixture.render(), left);
    stack->undo();
    QCOMPARE(fixture.render(), before);

    emit buttonWithIcon(host.panel(), QStringLiteral(":/svg/flip/horizon.svg"))->clicked();
    // The flips start from the original picture, since both rotations were undone.
    QCOMPARE(fixture.render(), before.mirrored(true, false));
    emit buttonWithIcon(host.panel(), QStringLiteral(":/svg/flip/vertical.svg"))->clicked();
    // The vertical flip adds to the horizontal one, mirroring both axes.
    QCOMPARE(fixture.render(), before.mirrored(true, true));
}

void TestPicturePanels::straightenEnablesApply_data()
{
    // The angle set and the angle expected once the selector clamps it to -45 through 45.
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("shown");

    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("minus one") << -1 << -1;
    QTest::newRow("past the maximum") << 60 << 45;
    QTest::newRow("past the minimum") << -90 << -45;
}

void TestPicturePanels::straightenEnablesApply()
{
    QFETCH(int, angle);
    QFETCH(int, shown);

    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new RotateFlipTool, fixture.document(), QSize(60, 40));
    host.show();
    host.selectTool();
    auto *selector = host.panel()->findChild<IntSelector *>();
    // Starting from 7 makes every row, zero included, a change from a non-zero angle.
    selector->setValue(7);
    selector->setValue(angle);
    QCOMPARE(selector->value(), shown);
    // Apply is enabled only for a non-zero angle.
    QCOMPARE(buttonWithText(host.panel(), QStringLiteral("Apply"))->isEnabled(), shown != 0);
    auto *preview = qobject_cast<RotatePreview *>(
            fixture.document()->renderEngine()->control(RenderEngine::RotatePreviewId));
    // The preview shows the same angle, as a double.
    QCOMPARE(preview->angle(), double(shown));
}

void TestPicturePanels::straightenApplyAndDoubleClick()
{
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new RotateFlipTool, fixture.document(), QSize(60, 40));
    host.show();
    host.selectTool();
    auto *selector = host.panel()->findChild<IntSelector *>();
    OrbButton *apply = buttonWithText(host.panel(), QStringLiteral("Apply"));
    QUndoStack *stack = fixture.history()->mainStack();
    const int steps = stack->count();
    const QImage before = fixture.render();

    // Hidden: a double click under another panel does nothing.
    selector->setValue(10);
    // Hidden, the panel ignores the double click with 10 degrees pending.
    host.hide();
    emit fixture.document()->renderEngine()->doubleClicked();
    QCOMPARE(stack->count(), steps);
    host.show();
    // Visible, the double click applies the straighten as one step.
    emit fixture.document()->renderEngine()->doubleClicked();
    QCOMPARE(stack->count(), steps + 1);
    QVERIFY(stack->text(stack->count() - 1).endsWith(QStringLiteral("Straighten")));
    // After applying, the angle returns to 0 and Apply goes disabled.
    QCOMPARE(selector->value(), 0);
    QVERIFY(!apply->isEnabled());
    // Straightening by 10 degrees changes the render.
    QVERIFY(fixture.render() != before);
    stack->undo();
    QCOMPARE(fixture.render(), before);
}

void TestPicturePanels::rotatePreviewHidesThePicture()
{
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new RotateFlipTool, fixture.document(), QSize(60, 40));
    host.show();
    RenderEngine *scene = fixture.document()->renderEngine();
    auto *selector = host.panel()->findChild<IntSelector *>();
    // An angle set before the tool is selected.
    selector->setValue(12);
    host.selectTool();
    // Selecting again drops the unapplied angle.
    QCOMPARE(selector->value(), 0);
    QVERIFY(scene->control(RenderEngine::RotatePreviewId)->isVisible());
    QVERIFY(!scene->rootItem()->isVisible());
    QVERIFY(!scene->frameLayer()->isVisible());
    // Unselecting hides the preview and brings back the picture and frame layer.
    host.unselectTool();
    QVERIFY(!scene->control(RenderEngine::RotatePreviewId)->isVisible());
    QVERIFY(scene->rootItem()->isVisible());
    QVERIFY(scene->frameLayer()->isVisible());
}

LUMOGRAPH_TEST_MAIN_APP(TestPicturePanels, Application)

#include "tst_picturepanels.moc"
