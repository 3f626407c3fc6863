// The resize and the rotate and flip panels against a real document, through their widgets.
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
    // Direct children only, in findChildren order; an index past the end gives nullptr.
    const QList<T *> found = panel->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly);
    return found.value(index);
}

// The scene root item's size rounded to whole pixels.
QSize pictureSize(Document *document)
{
    return document->renderEngine()->rootItem()->size().toSize();
}

// Hosts a resize panel on a fixture document; the picture takes the size passed in, not the
// fixture's 8 x 8.
struct ResizePanel
{
    // fixture is declared before host, so the document exists when the host is built, and the host
    // is destroyed first.
    explicit ResizePanel(const QSize &size)
        : fixture(QSize(8, 8))
        , host(new ResizeImageTool, fixture.document(), size)
    {
        // Shown before selecting, since a hidden panel ignores double clicks.
        host.show();
        host.selectTool();
    }

    QWidget *panel() const { return host.panel(); }
    OrbComboBox *presetBox() const { return panel()->findChild<OrbComboBox *>(); }
    LMSpinBox *widthSpin() const { return nth<LMSpinBox>(panel(), 0); }
    LMSpinBox *heightSpin() const { return nth<LMSpinBox>(panel(), 1); }
    OrbButton *keepRatio() const
    {
        // Found by its label, so renaming the button breaks these tests.
        return buttonWithText(panel(), QStringLiteral("Keep original ratio"));
    }
    OrbButton *apply() const { return buttonWithText(panel(), QStringLiteral("Apply")); }
    QSize spins() const { return QSize(widthSpin()->value(), heightSpin()->value()); }
    // The part of the picture the new size keeps, in picture coordinates.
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

// Drives the resize and rotate/flip panels through their widgets; slots with a _data partner run
// once per row.
class TestResizeRotatePanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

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
    // A member, so the style outlives every test; the manager is given only its address.
    DarkStyle m_style;
};

// Runs once: registers meta types, then makes the dark style current or fails the run.
void TestResizeRotatePanels::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestResizeRotatePanels::resizeKeptRatioEdits_data()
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

void TestResizeRotatePanels::resizeKeptRatioEdits()
{
    QFETCH(QSize, picture);
    QFETCH(bool, editWidth);
    QFETCH(int, typed);
    QFETCH(QSize, spins);

    ResizePanel resize(picture);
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

void TestResizeRotatePanels::resizePresets_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("preset");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("applicable");
    QTest::addColumn<QRectF>("shaded");

    QTest::newRow("16:9 preset on a 16:9 picture")
            << QSize(3840, 2160) << QSize(1920, 1080) << true << true << QRectF(0, 0, 3840, 2160);
    // The kept part is 400 wide and 400 x 9 / 16 = 225 high, centred at (300 - 225) / 2 = 37.5.
    QTest::newRow("16:9 preset on a 4:3 picture")
            << QSize(400, 300) << QSize(1920, 1080) << false << true << QRectF(0, 37.5, 400, 225);
    QTest::newRow("preset equal to the picture")
            << QSize(1366, 768) << QSize(1366, 768) << true << false << QRectF(0, 0, 1366, 768);
}

void TestResizeRotatePanels::resizePresets()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, preset);
    QFETCH(bool, kept);
    QFETCH(bool, applicable);
    QFETCH(QRectF, shaded);

    ResizePanel resize(picture);
    // Matched by its Resolution wrapped in a QVariant.
    QVERIFY(chooseItem(resize.presetBox(), QVariant::fromValue(Resolution(preset))));
    // The keep-ratio button follows the preset a turn later.
    QTRY_COMPARE(resize.keepRatio()->isChecked(), kept);
    QCOMPARE(resize.spins(), preset);
    QCOMPARE(resize.apply()->isEnabled(), applicable);
    QCOMPARE(resize.shaded(), shaded);
}

void TestResizeRotatePanels::resizeSquareOnLandscapeCutsTheSides()
{
    ResizePanel resize(QSize(400, 300));
    const QImage before = resize.fixture.render();
    resize.keepRatio()->setChecked(false);
    QTRY_VERIFY(!resize.keepRatio()->isChecked());
    typeValue(resize.widthSpin(), QStringLiteral("200"));
    typeValue(resize.heightSpin(), QStringLiteral("200"));
    // A square on 400 x 300 keeps 300 x 300, starting at (400 - 300) / 2 = 50.
    QCOMPARE(resize.spins(), QSize(200, 200));
    // Equal bands left and right.
    QCOMPARE(resize.shaded(), QRectF(50, 0, 300, 300));

    QUndoStack *stack = resize.fixture.history()->mainStack();
    emit resize.apply()->clicked();
    QCOMPARE(pictureSize(resize.fixture.document()), QSize(200, 200));
    // The spins equal the new picture, so nothing is left to apply.
    QVERIFY(!resize.apply()->isEnabled());
    stack->undo();
    QCOMPARE(resize.fixture.render(), before);
}

void TestResizeRotatePanels::resizeTypedTextAndOutOfRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QSize>("spins");

    QTest::newRow("text") << "abc" << QSize(400, 300);
    QTest::newRow("zero") << "0" << QSize(400, 300);
    // 1234 x 300 / 400 = 925.5, shown as 926.
    QTest::newRow("past the range") << "123456" << QSize(1234, 926);
}

void TestResizeRotatePanels::resizeTypedTextAndOutOfRange()
{
    QFETCH(QString, typed);
    QFETCH(QSize, spins);

    ResizePanel resize(QSize(400, 300));
    typeValue(resize.widthSpin(), typed);
    QCOMPARE(resize.spins(), spins);
    // Apply only when the size differs from the picture.
    QCOMPARE(resize.apply()->isEnabled(), spins != QSize(400, 300));
}

void TestResizeRotatePanels::resizeApplyTwice()
{
    ResizePanel resize(QSize(400, 300));
    QUndoStack *stack = resize.fixture.history()->mainStack();
    const int steps = stack->count();
    typeValue(resize.widthSpin(), QStringLiteral("200"));
    emit resize.apply()->clicked();
    // The second click adds no step, since the size no longer differs.
    emit resize.apply()->clicked();
    QCOMPARE(stack->count(), steps + 1);
    // A double click under another panel: this one is hidden.
    resize.host.hide();
    // A pending change, so only hiding keeps the double click from applying.
    typeValue(resize.widthSpin(), QStringLiteral("100"));
    emit resize.fixture.document()->renderEngine()->doubleClicked();
    QCOMPARE(stack->count(), steps + 1);
}

void TestResizeRotatePanels::rotateLeftThenRight()
{
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new RotateFlipTool, fixture.document(), QSize(60, 40));
    host.show();
    host.selectTool();
    const QImage before = fixture.render();
    QUndoStack *stack = fixture.history()->mainStack();
    const int steps = stack->count();

    emit buttonWithIcon(host.panel(), QStringLiteral(":/svg/rotate/left.svg"))->clicked();
    // Rotating left swaps 60 x 40 to 40 x 60.
    QCOMPARE(pictureSize(fixture.document()), QSize(40, 60));
    const QImage left = fixture.render();
    emit buttonWithIcon(host.panel(), QStringLiteral(":/svg/rotate/right.svg"))->clicked();
    QCOMPARE(stack->count(), steps + 2);
    // Left then right restores the pixels, as two undo steps.
    QCOMPARE(fixture.render(), before);
    stack->undo();
    QCOMPARE(fixture.render(), left);
    stack->undo();
    QCOMPARE(fixture.render(), before);

    emit buttonWithIcon(host.panel(), QStringLiteral(":/svg/flip/horizon.svg"))->clicked();
    // The flips start from the original, both rotations having been undone.
    QCOMPARE(fixture.render(), before.mirrored(true, false));
    emit buttonWithIcon(host.panel(), QStringLiteral(":/svg/flip/vertical.svg"))->clicked();
    // The vertical flip adds to the horizontal one.
    QCOMPARE(fixture.render(), before.mirrored(true, true));
}

void TestResizeRotatePanels::straightenEnablesApply_data()
{
    // The angle set and the angle after clamping to -45 through 45.
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("shown");

    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("minus one") << -1 << -1;
    QTest::newRow("past the maximum") << 60 << 45;
    QTest::newRow("past the minimum") << -90 << -45;
}

void TestResizeRotatePanels::straightenEnablesApply()
{
    QFETCH(int, angle);
    QFETCH(int, shown);

    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new RotateFlipTool, fixture.document(), QSize(60, 40));
    host.show();
    host.selectTool();
    auto *selector = host.panel()->findChild<IntSelector *>();
    // Starting from 7 makes every row a change from a non-zero angle.
    selector->setValue(7);
    selector->setValue(angle);
    QCOMPARE(selector->value(), shown);
    // Apply only for a non-zero angle.
    QCOMPARE(buttonWithText(host.panel(), QStringLiteral("Apply"))->isEnabled(), shown != 0);
    auto *preview = qobject_cast<RotatePreview *>(
            fixture.document()->renderEngine()->control(RenderEngine::RotatePreviewId));
    QCOMPARE(preview->angle(), double(shown));
}

void TestResizeRotatePanels::straightenApplyAndDoubleClick()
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
    // Hidden, the double click is ignored with 10 degrees pending.
    host.hide();
    emit fixture.document()->renderEngine()->doubleClicked();
    QCOMPARE(stack->count(), steps);
    host.show();
    // Visible, it applies the straighten as one step.
    emit fixture.document()->renderEngine()->doubleClicked();
    QCOMPARE(stack->count(), steps + 1);
    QVERIFY(stack->text(stack->count() - 1).endsWith(QStringLiteral("Straighten")));
    // The angle resets and Apply goes disabled.
    QCOMPARE(selector->value(), 0);
    QVERIFY(!apply->isEnabled());
    QVERIFY(fixture.render() != before);
    stack->undo();
    QCOMPARE(fixture.render(), before);
}

void TestResizeRotatePanels::rotatePreviewHidesThePicture()
{
    DocumentFixture fixture(QSize(8, 8));
    ToolPanelHost host(new RotateFlipTool, fixture.document(), QSize(60, 40));
    host.show();
    RenderEngine *scene = fixture.document()->renderEngine();
    auto *selector = host.panel()->findChild<IntSelector *>();
    selector->setValue(12);
    // Selecting drops the angle set before it.
    host.selectTool();
    // Selecting again drops the unapplied angle.
    QCOMPARE(selector->value(), 0);
    // While selected the preview is shown and the picture and frame layer are hidden.
    QVERIFY(scene->control(RenderEngine::RotatePreviewId)->isVisible());
    QVERIFY(!scene->rootItem()->isVisible());
    QVERIFY(!scene->frameLayer()->isVisible());
    // Unselecting reverses all three.
    host.unselectTool();
    QVERIFY(!scene->control(RenderEngine::RotatePreviewId)->isVisible());
    QVERIFY(scene->rootItem()->isVisible());
    QVERIFY(scene->frameLayer()->isVisible());
}

LUMOGRAPH_TEST_MAIN_APP(TestResizeRotatePanels, Application)

#include "tst_resizerotatepanels.moc"
