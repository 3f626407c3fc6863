// All tool panels in the side bar over one document, the way the editor page holds them: each
// tool's panel through quick switches, the picture edits through the panels' own widgets, and
// pictures of every panel for a person to look at.
#include <QApplication>
#include <QMouseEvent>
#include <QUndoStack>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/metatypes.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "core/resolution.h"
#include "dialogs/camerasystem.h"
#include "dialogs/webcamdialog.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "support/applicationdocument.h"
#include "support/dialogtestsetup.h"
#include "support/screenshots.h"
#include "support/sidebarhost.h"
#include "support/testenvironment.h"
#include "support/toolpanelhost.h"
#include "support/userinput.h"
#include "toolpanels/aspectratio.h"
#include "toolpanels/filtertool.h"
#include "toolpanels/imageobjectsettings.h"
#include "toolpanels/sidebar.h"
#include "widgets/filterwidget.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orbstackedwidget.h"

namespace {

// The side bar over the application's document, with a picture loaded and the canvas shown.
struct SideBarFixture
{
    // The default picture is 160×120, and screenshots() passes 640×480. Members are built in
    // declaration order, so fixture must stay declared above host, because host's initializer
    // reads fixture.document().
    explicit SideBarFixture(const QSize &pictureSize = QSize(160, 120))
        : host(fixture.document())
    {
        // The view gets a fixed size and is shown before the picture loads, so strokeOnCanvas()
        // maps scene points into a viewport that really exists and the renders compare at one
        // size.
        fixture.view()->resize(480, 360);
        fixture.view()->show();
        host.sideBar()->show();
        loadPicture(document(), pictureSize);
    }

    Document *document() const { return fixture.document(); }
    // This is the main undo stack of the document's history; the tests read its count to tell
    // whether an action left zero or exactly one step.
    QUndoStack *stack() const { return fixture.history()->mainStack(); }
    AbstractTool *panel(Enums::Tool tool) const { return host.panel(tool); }
    // The side bar's OrbStackedWidget page that is showing, cast to AbstractTool; qobject_cast
    // gives null when that page is some other widget.
    AbstractTool *shownPanel() const
    {
        return qobject_cast<AbstractTool *>(
                host.sideBar()->findChild<OrbStackedWidget *>()->currentWidget());
    }

    // Owns the document, canvas view and undo history that host and every test work on.
    ApplicationDocument fixture;
    SideBarHost host;
};

// A stroke dragged over the canvas with the left button, through the view as the mouse gives it.
void strokeOnCanvas(WorkplaceView *view, const QVector<QPointF> &scenePoints)
{
    // Events go to the viewport because a graphics view takes its mouse input there, so positions
    // are mapped from scene to viewport coordinates. Needs at least one point: the first point
    // only presses, each later point moves with the left button held, and the last point gets both
    // a move and the release, which reports no buttons held as a real release does.
    QWidget *viewport = view->viewport();
    const auto send = [viewport](QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, view->mapFromScene(scenePoints.constFirst()), Qt::LeftButton);
    for (const QPointF &point : scenePoints.mid(1))
        send(QEvent::MouseMove, view->mapFromScene(point), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, view->mapFromScene(scenePoints.constLast()), Qt::NoButton);
}

// Three scene points from 10 units inside the root item's top-left corner, through its centre, to
// 10 units inside its bottom-right corner; a root item at 0,0 of 160×120 gives (10,10), (80,60)
// and (150,110).
QVector<QPointF> acrossThePicture(Document *document)
{
    const QRectF picture = document->renderEngine()->rootItem()->sceneBoundingRect();
    return {picture.topLeft() + QPointF(10, 10), picture.center(),
            picture.bottomRight() - QPointF(10, 10)};
}

using Edit = std::function<void(SideBarFixture &)>;

// Cameras for a machine without any.
class NoCameras : public CameraSystem
{
public:
    // Lists no cameras and creates no device, so the webcam dialog shows its no-camera state in
    // screenshots().
    QList<Camera> availableCameras() const override { return {}; }
    CameraDevice *createDevice(const QString &, QObject *) const override { return nullptr; }
};

// 18 tools. The tests skip any tool the host has no panel for, and
// quickSwitchesLeaveThePictureAlone() cycles through them by index modulo 18.
const Enums::Tool panelTools[] = {Enums::Tool::Select,
                                  Enums::Tool::Hand,
                                  Enums::Tool::SelectionArea,
                                  Enums::Tool::Draw,
                                  Enums::Tool::ImageEnhancement,
                                  Enums::Tool::SmartEraser,
                                  Enums::Tool::AddImage,
                                  Enums::Tool::BackgroundChange,
                                  Enums::Tool::Retouching,
                                  Enums::Tool::Filters,
                                  Enums::Tool::Crop,
                                  Enums::Tool::Flip,
                                  Enums::Tool::Resize,
                                  Enums::Tool::Text,
                                  Enums::Tool::Blur,
                                  Enums::Tool::PhotoFrame,
                                  Enums::Tool::CollageMaker,
                                  Enums::Tool::Pen};

} // namespace

// Lets QTest::addColumn<Edit> and QFETCH carry the std::function in data rows; the macro must sit
// in the global namespace, outside the anonymous one.
Q_DECLARE_METATYPE(Edit)

class TestSideBarPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyToolShowsItsPanel();
    void quickSwitchesLeaveThePictureAlone();
    void editsThroughThePanelsUndoPixelForPixel_data();
    void editsThroughThePanelsUndoPixelForPixel();
    void aNewPictureResetsTheObjectPanels();
    void screenshots();

private:
    // Created in initTestCase and reset in cleanupTestCase, so one setup spans every test
    // function.
    std::unique_ptr<DialogTestSetup> m_setup;
};

void TestSideBarPanels::initTestCase()
{
    m_setup = std::make_unique<DialogTestSetup>();
}

void TestSideBarPanels::cleanupTestCase()
{
    m_setup.reset();
}

// A tool without a panel is skipped and not counted; the side bar must then list exactly the
// panels found, so it holds none beyond those reached through panelTools.
void TestSideBarPanels::everyToolShowsItsPanel()
{
    SideBarFixture side;
    int panels = 0;
    for (Enums::Tool tool : panelTools) {
        AbstractTool *panel = side.panel(tool);
        if (!panel)
            continue;
        ++panels;
        side.document()->setTool(tool);
        QCOMPARE(side.host.sideBar()->currentToolType(), int(tool));
        QCOMPARE(side.shownPanel(), panel);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->document(), side.document());
    }
    QCOMPARE(side.host.sideBar()->tools().size(), panels);
    // The two effect panels exist only with a working OpenGL context.
    QVERIFY(panels == 18 || panels == 16);
}

// A tool chosen twice, and a hundred switches over all tools, neither edit the picture nor leave a
// step behind.
void TestSideBarPanels::quickSwitchesLeaveThePictureAlone()
{
    SideBarFixture side;
    // Rendered before any switch, as the reference every later render must match pixel for pixel.
    const QImage before = side.fixture.render();
    for (Enums::Tool tool : panelTools) {
        side.document()->setTool(tool);
        side.document()->setTool(tool);
    }
    // 100 switches run the 18 tools five full times and then ten more, so the loop ends on the
    // tool at index 99 % 18 = 9 before Select is set.
    for (int i = 0; i < 100; ++i)
        side.document()->setTool(panelTools[i % std::size(panelTools)]);
    side.document()->setTool(Enums::Tool::Select);
    // Lets events posted during the switches be handled before the checks run.
    QTest::qWait(20);
    QCOMPARE(side.stack()->count(), 0);
    // No panel may leave another undo stack active after it is switched away from.
    QCOMPARE(side.document()->undoHistory()->undoGroup()->activeStack(), side.stack());
    QCOMPARE(side.fixture.render(), before);
    QCOMPARE(side.shownPanel(), side.panel(Enums::Tool::Select));
}

void TestSideBarPanels::editsThroughThePanelsUndoPixelForPixel_data()
{
    // Each row drives one panel the way its widgets would, and must leave exactly one undo step
    // that changes the render.
    QTest::addColumn<Edit>("edit");
    QTest::newRow("crop 16:9") << Edit([](SideBarFixture &side) {
        side.document()->setTool(Enums::Tool::Crop);
        AbstractTool *panel = side.panel(Enums::Tool::Crop);
        QVERIFY(chooseItem(panel->findChild<OrbComboBox *>(),
                           QVariant::fromValue(AspectRatio(16, 9))));
        OrbButton *apply = buttonWithText(panel, QStringLiteral("Apply"));
        // Waits, because the Apply button is not checked to be enabled right after the ratio is
        // chosen.
        QTRY_VERIFY(apply->isEnabled());
        // Emits the signal directly instead of sending a mouse click.
        emit apply->clicked();
    });
    QTest::newRow("resize preset") << Edit([](SideBarFixture &side) {
        side.document()->setTool(Enums::Tool::Resize);
        AbstractTool *panel = side.panel(Enums::Tool::Resize);
        QVERIFY(chooseItem(panel->findChild<OrbComboBox *>(),
                           QVariant::fromValue(Resolution(QSize(1920, 1080)))));
        emit buttonWithText(panel, QStringLiteral("Apply"))->clicked();
    });
    QTest::newRow("rotate left") << Edit([](SideBarFixture &side) {
        side.document()->setTool(Enums::Tool::Flip);
        emit buttonWithIcon(side.panel(Enums::Tool::Flip), QStringLiteral(":/svg/rotate/left.svg"))
                ->clicked();
    });
    QTest::newRow("filter tile") << Edit([](SideBarFixture &side) {
        side.document()->setTool(Enums::Tool::Filters);
        auto *filters = qobject_cast<FilterTool *>(side.panel(Enums::Tool::Filters));
        QVERIFY(filters);
        const QList<GraphicsObject *> all = side.document()->filters();
        int index = 0;
        // Finds the filter by its name in document()->filters() and uses that position in tiles(),
        // so the tiles are taken to follow the same order.
        while (index < all.size() && all.at(index)->name() != QLatin1String("Black and white"))
            ++index;
        QVERIFY(index < all.size());
        emit buttonWithText(filters->tiles().at(index), QStringLiteral("Apply"))->clicked();
    });
    QTest::newRow("blur stroke, then another tool") << Edit([](SideBarFixture &side) {
        side.document()->setTool(Enums::Tool::Blur);
        strokeOnCanvas(side.fixture.view(), acrossThePicture(side.document()));
        // The switch to Hand is part of this edit, so the single undo step is checked after the
        // blur tool has been left.
        side.document()->setTool(Enums::Tool::Hand);
    });
    QTest::newRow("pen stroke") << Edit([](SideBarFixture &side) {
        side.document()->setTool(Enums::Tool::Pen);
        strokeOnCanvas(side.fixture.view(), acrossThePicture(side.document()));
    });
}

void TestSideBarPanels::editsThroughThePanelsUndoPixelForPixel()
{
    QFETCH(Edit, edit);
    SideBarFixture side;
    const QImage before = side.fixture.render();
    // A failed QVERIFY inside the lambda only returns from the lambda, so the failure is checked
    // here before the later checks run on a half-done edit.
    edit(side);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(side.stack()->count(), 1);
    const QImage after = side.fixture.render();
    QVERIFY(after != before);
    // Undoes through the undo group, which acts on the active stack;
    // quickSwitchesLeaveThePictureAlone() checks that the active stack is the main one.
    side.document()->undoHistory()->undoGroup()->undo();
    QCOMPARE(side.fixture.render(), before);
}

void TestSideBarPanels::aNewPictureResetsTheObjectPanels()
{
    SideBarFixture side;
    ImageObjectSettings *panel = ImageObjectSettings::instance();
    // The opacity the panel holds for new objects, expected to be 100.
    const QVariant remembered = panel->values().value(PropertyKey::Opacity);
    QCOMPARE(remembered, QVariant(100));
    // A standalone object filled with the panel's defaults and then opacity 40, so its opacity is
    // set apart from the default 100 and the opacity selector can be found by its value.
    GraphicsObject picture(GraphicsObject::Item, QStringLiteral("Picture"));
    const auto defaults = ImageObjectSettings::defaultValues();
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        picture.setValue(it.key(), it.value());
    picture.setValue(PropertyKey::Opacity, 40);
    panel->setObject(&picture);
    IntSelector *opacity = nullptr;
    // Keeps the last direct-child selector that reads 40; the test fails if none does.
    for (IntSelector *editor :
         panel->findChildren<IntSelector *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (editor->value() == 40)
            opacity = editor;
    }
    QVERIFY(opacity);

    // The panels show again what new objects get, not an object of the picture before.
    loadPicture(side.document(), QSize(80, 60));
    QCOMPARE(opacity->value(), remembered.toInt());
}

void TestSideBarPanels::screenshots()
{
    SideBarFixture side(QSize(640, 480));
    for (Enums::Tool tool : panelTools) {
        AbstractTool *panel = side.panel(tool);
        if (!panel)
            continue;
        side.document()->setTool(tool);
        // Each panel is grabbed only after the side bar is exposed and has had 50 ms to paint.
        QVERIFY(QTest::qWaitForWindowExposed(side.host.sideBar()));
        QTest::qWait(50);
        // Files are named after the panel's objectName(), so each panel's picture keeps its own
        // name.
        saveScreenshot(side.host.shot(), QStringLiteral("sidebar-") + panel->objectName());
    }
    // The panels that start empty, once something is chosen.
    const struct
    {
        Enums::Tool tool;
        QString icon;
        QString name;
    } chosen[] = {{Enums::Tool::PhotoFrame, QStringLiteral(":/svg/frame/preset_type.svg"),
                   QStringLiteral("sidebar-PhotoFrameTool-presets")},
                  {Enums::Tool::CollageMaker, QStringLiteral(":/collage/preview/collage_01.png"),
                   QStringLiteral("sidebar-CollageTool-collage_01")}};
    for (const auto &choice : chosen) {
        side.document()->setTool(choice.tool);
        OrbButton *button = buttonWithIcon(side.panel(choice.tool), choice.icon);
        QVERIFY(button);
        // A real click rather than an emitted signal, so the button ends up checked the way a user
        // would leave it; QTRY_VERIFY waits for that check.
        QVERIFY(clickLikeUser(button));
        QTRY_VERIFY(button->isChecked());
        // Only for the picture: the tiles' check and hover fades settle.
        QTest::qWait(400);
        saveScreenshot(side.host.shot(), choice.name);
    }
    // Select is set again so neither chosen panel is left showing before the webcam dialog is
    // opened.
    side.document()->setTool(Enums::Tool::Select);

    NoCameras none;
    // Installed on the stack and cleared below; the dialog's inner block closes first, so the
    // dialog is gone before the instance is reset to null and before none is destroyed.
    CameraSystem::setInstance(&none);
    {
        WebcamDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(50);
        saveScreenshot(dialog.grab().toImage(), QStringLiteral("sidebar-webcam-no-camera"));
        dialog.close();
        // With no camera, closing the dialog must leave it without an image.
        QVERIFY(dialog.image().isNull());
    }
    CameraSystem::setInstance(nullptr);
}

LUMOGRAPH_TEST_MAIN_APP(TestSideBarPanels, Application)

#include "tst_sidebarpanels.moc"
