/*
 * Qt Test suite for OrbWidget's signals, OrbFrame styling and painting, and the OrbUtils layout
 * helpers. Most tests connect lambdas that append to a QStringList, then compare the exact order
 * of emitted signals after each change. The styling test registers two FrameTheme styles and
 * switches between them, checking which frames pick up the new margins at once, later, or never.
 * The layout tests build nested box layouts and watch them through QPointer guards, Sized hints
 * and CountingItem counters. Because cleanup deletes OrbUi::instance() after every test function,
 * each test must set up whatever shared UI state it needs.
 */
#include "widgets/orbframe.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "animators/orbwidgetstateanimator.h"
#include "orbui.h"
#include "painting/orbpainting.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "utils/orblayoututils.h"

namespace {

// Gives frames of style type 1 margins 3 and a background, so a restyle shows.
class FrameTheme : public OrbStyle
{
public:
    FrameTheme(const QString &id, int margin, QObject *parent)
        : OrbStyle(parent)
        , m_id(id)
        , m_margin(margin)
    {}

    QString id() const override { return m_id; }
    // Called by the style for each frame being styled.
    void applyFrameStyle(OrbFramePainter *painter, int type) override
    {
        // Only style type 1 receives the margin. Frames of any other type, including unstyled
        // ones, get nothing from this style.
        if (type == 1)
            painter->setMargins(OrbMargins(m_margin));
    }

private:
    QString m_id;
    int m_margin;
};

// A widget whose size hint the test changes behind the layout's back.
class Sized : public QWidget
{
public:
    // Public and changed without calling updateGeometry(), so layouts keep their cached hint until
    // something invalidates them from outside.
    QSize hint = QSize(10, 10);
    QSize sizeHint() const override { return hint; }
};

// A layout item that counts how often it is invalidated.
class CountingItem : public QSpacerItem
{
public:
    CountingItem()
        : QSpacerItem(1, 1)
    {}
    // Counts calls and clears nothing. The tests only compare the counter against an earlier
    // reading.
    void invalidate() override { ++invalidated; }
    int invalidated = 0;
};

// Grabs the widget and samples its middle pixel. For the 40x40 frame below that is pixel (20, 20),
// well inside any border.
QColor centreOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestOrbFrame : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void widgetSignals();
    void geometrySignalsPairUp();
    void focusSignals();
    void styledAndUnstyledFrames();
    void disabledFrameFades();
    void rootWindow();
    void clearLayout();
    void geometryRecomputesThroughTheTree();
    void nullArgumentsAreIgnored();
    void saveFrameShots();
};

// Runs after every test function, so singleton state never carries over into the next test.
void TestOrbFrame::cleanup()
{
    delete OrbUi::instance();
}

void TestOrbFrame::widgetSignals()
{
    QWidget parent;
    OrbWidget widget(&parent);
    QStringList log;
    connect(&widget, &OrbWidget::showed, this, [&] { log << "showed"; });
    connect(&widget, &OrbWidget::hided, this, [&] { log << "hided"; });
    connect(&widget, &OrbWidget::visibilityChanged, this,
            [&](bool on) { log << QStringLiteral("visible %1").arg(on); });
    connect(&widget, &OrbWidget::showedToParent, this, [&] { log << "showedToParent"; });
    connect(&widget, &OrbWidget::hidedToParent, this, [&] { log << "hidedToParent"; });
    connect(&widget, &OrbWidget::visibilityToParentChanged, this,
            [&](bool on) { log << QStringLiteral("toParent %1").arg(on); });
    connect(&widget, &OrbWidget::enabledChanged, this,
            [&](bool on) { log << QStringLiteral("enabled %1").arg(on); });

    // Shown to a hidden parent: visible to the parent only.
    widget.show();
    // While the parent is hidden, show() reports only the "to parent" visibility, and the value
    // signal comes before the plain one.
    QCOMPARE(log, QStringList({"toParent 1", "showedToParent"}));
    log.clear();
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // Showing the parent makes the child really visible, and only the on-screen pair is logged.
    QCOMPARE(log, QStringList({"visible 1", "showed"}));
    log.clear();
    widget.hide();
    // Hiding emits both pairs: first the on-screen pair, then the "to parent" pair.
    QCOMPARE(log, QStringList({"visible 0", "hided", "toParent 0", "hidedToParent"}));
    log.clear();
    parent.setEnabled(false);
    // Disabling the parent reaches the child as a single enabledChanged(false).
    QCOMPARE(log, QStringList({"enabled 0"}));
}

void TestOrbFrame::geometrySignalsPairUp()
{
    OrbWidget widget;
    // Lets the widget be shown, so move and resize events are delivered, without opening a real
    // window.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.show();
    QStringList log;
    connect(&widget, &OrbWidget::moved, this,
            [&](QPoint pos) { log << QStringLiteral("moved %1,%2").arg(pos.x()).arg(pos.y()); });
    connect(&widget, &OrbWidget::resized, this, [&](QSize size) {
        log << QStringLiteral("resized %1x%2").arg(size.width()).arg(size.height());
    });
    connect(&widget, &OrbWidget::geometryChanged, this, [&](QRect geometry) {
        log << QStringLiteral("geometry %1,%2 %3x%4")
                        .arg(geometry.x())
                        .arg(geometry.y())
                        .arg(geometry.width())
                        .arg(geometry.height());
    });
    widget.setGeometry(12, 34, 40, 30);
    // Clears the entries produced by the first setGeometry, so only the single changes below are
    // compared.
    log.clear();
    widget.move(15, 35);
    // Each move or resize is paired with one geometryChanged carrying the full rectangle, emitted
    // after the specific signal.
    QCOMPARE(log, QStringList({"moved 15,35", "geometry 15,35 40x30"}));
    log.clear();
    widget.resize(50, 60);
    QCOMPARE(log, QStringList({"resized 50x60", "geometry 15,35 50x60"}));
}

void TestOrbFrame::focusSignals()
{
    // QSignalSpy can only store arguments of registered types, and focused carries a
    // Qt::FocusReason.
    qRegisterMetaType<Qt::FocusReason>();
    OrbWidget widget;
    QSignalSpy focused(&widget, &OrbWidget::focused);
    QSignalSpy lost(&widget, &OrbWidget::focusLost);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // Sent directly to the widget without giving it real focus, so the test checks only that the
    // event's reason is passed through.
    QCoreApplication::sendEvent(&widget, &in);
    QCOMPARE(focused.count(), 1);
    QCOMPARE(focused.first().first().value<Qt::FocusReason>(), Qt::TabFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&widget, &out);
    QCOMPARE(lost.count(), 1);
}

void TestOrbFrame::styledAndUnstyledFrames()
{
    QObject themes;
    auto *first = new FrameTheme(QStringLiteral("first"), 3, &themes);
    auto *second = new FrameTheme(QStringLiteral("second"), 5, &themes);
    styleManager()->registerStyle(first);
    styleManager()->registerStyle(second);
    // Returns true only when the id matches a registered style.
    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("first")));

    OrbFrame styled(1);
    // The third argument defers styling. The frame keeps default margins until the next restyle,
    // as the next comparisons show.
    OrbFrame deferred(1, nullptr, true);
    OrbFrame unstyled;
    QCOMPARE(styled.margins(), OrbMargins(3));
    QCOMPARE(deferred.margins(), OrbMargins());
    QCOMPARE(unstyled.styleType(), -1);

    QVERIFY(styleManager()->setCurrentStyle(QStringLiteral("second")));
    // Switching styles restyles both type-1 frames to 5. The unstyled frame (type -1) stays at
    // default margins.
    QCOMPARE(styled.margins(), OrbMargins(5));
    QCOMPARE(deferred.margins(), OrbMargins(5));
    QCOMPARE(unstyled.margins(), OrbMargins());

    // Restyling through the tree of widgets reaches frames too.
    QWidget window;
    // Created while "second" is current but deferred, so only the explicit restyle below gives it
    // margins 5.
    auto *child = new OrbFrame(1, &window, true);
    window.show();
    OrbPainting::restyleAllWidgets();
    QCOMPARE(child->margins(), OrbMargins(5));
}

void TestOrbFrame::disabledFrameFades()
{
    QWidget window;
    auto *frame = new OrbFrame(&window);
    frame->setGeometry(0, 0, 40, 40);
    // Going by the checks below, the first colour is painted while enabled and the last while
    // disabled.
    frame->setBackgroundColors(OrbStateColors(Qt::red, Qt::black, Qt::black, Qt::blue));
    window.resize(40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(centreOf(frame), QColor(Qt::red));

    // Hovering a frame changes nothing.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(frame->mapToGlobal(QPoint(5, 5))));
    QCoreApplication::sendEvent(frame, &enter);
    // The hover progress stays at 0 after an enter event.
    QCOMPARE(frame->stateAnimator()->hoveredProgress(), 0.0);

    // Disabling fades: the progress sets out from where it stood and arrives later.
    frame->setEnabled(false);
    // Right after disabling, the flag is already set but the progress has not moved. QTRY_COMPARE
    // then polls until the animation reaches 1.0.
    QCOMPARE(frame->stateAnimator()->disabledProgress(), 0.0);
    QVERIFY(frame->stateAnimator()->isDisabled());
    QTRY_COMPARE(frame->stateAnimator()->disabledProgress(), 1.0);
    QCOMPARE(centreOf(frame), QColor(Qt::blue));
}

void TestOrbFrame::rootWindow()
{
    QWidget main;
    auto *dialog = new QDialog(&main);
    auto *inner = new QWidget(dialog);
    auto *leaf = new QWidget(inner);
    // The dialog is a window of its own, yet the lookup keeps climbing through parents to the
    // top-level main widget. A parentless widget is its own root.
    QCOMPARE(OrbUtils::rootWindow(leaf), &main);
    QCOMPARE(OrbUtils::rootWindow(dialog), &main);
    QCOMPARE(OrbUtils::rootWindow(&main), &main);
    QWidget alone;
    QCOMPARE(OrbUtils::rootWindow(&alone), &alone);
}

void TestOrbFrame::clearLayout()
{
    QWidget host;
    auto *outer = new QVBoxLayout(&host);
    QList<QPointer<QWidget>> widgets;
    auto *nested = new QHBoxLayout;
    auto *deeper = new QVBoxLayout;
    const auto add = [&](QBoxLayout *layout) {
        auto *widget = new QWidget;
        widgets << widget;
        layout->addWidget(widget);
    };
    add(outer);
    add(nested);
    add(deeper);
    nested->addLayout(deeper);
    nested->addStretch();
    outer->addLayout(nested);
    // The guard becomes null once the nested layout is deleted, which is how the test detects that
    // clearLayout destroyed it.
    const QPointer<QObject> nestedGuard(nested);

    OrbUtils::clearLayout(outer);
    QCOMPARE(outer->count(), 0);
    // The outer layout is emptied but stays installed on the host.
    QCOMPARE(host.layout(), outer);
    QVERIFY(!nestedGuard);
    // Each widget, including the one two layouts deep, was deleted, not just removed from its
    // layout.
    for (const QPointer<QWidget> &widget : qAsConst(widgets))
        QVERIFY(!widget);
}

void TestOrbFrame::geometryRecomputesThroughTheTree()
{
    QWidget top;
    auto *outer = new QVBoxLayout(&top);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *nested = new QHBoxLayout;
    nested->setContentsMargins(0, 0, 0, 0);
    auto *leaf = new Sized;
    nested->addWidget(leaf);
    outer->addLayout(nested);
    // Computes and caches the size hints once, so the later comparison can show the cache is
    // stale.
    outer->activate();
    QCOMPARE(outer->sizeHint().height(), 10);

    // The hint changed without anybody saying so; the layouts still hold the old one.
    leaf->hint = QSize(10, 70);
    QCOMPARE(outer->sizeHint().height(), 10);
    // Invalidating from the top widget down lets the outer hint pick up the leaf's new height of
    // 70.
    OrbUtils::updateGeometryRecursive(&top);
    QCOMPARE(outer->sizeHint().height(), 70);

    // Every item at every depth is invalidated, then the tree is laid out again.
    auto *outerItem = new CountingItem;
    auto *nestedItem = new CountingItem;
    outer->addItem(outerItem);
    nested->addItem(nestedItem);
    // Baseline reading, so the check below counts only invalidations made by the recursive call.
    const int before = nestedItem->invalidated;
    OrbUtils::invalidateLayoutRecursive(outer);
    QVERIFY(outerItem->invalidated > 0);
    QVERIFY(nestedItem->invalidated > before);
}

void TestOrbFrame::nullArgumentsAreIgnored()
{
    // Each helper must return without crashing on null, and rootWindow(nullptr) yields nullptr.
    OrbUtils::clearLayout(nullptr);
    OrbUtils::updateGeometryRecursive(nullptr);
    OrbUtils::invalidateLayoutRecursive(nullptr);
    QCOMPARE(OrbUtils::rootWindow(nullptr), nullptr);
}

void TestOrbFrame::saveFrameShots()
{
    QWidget stage;
    stage.setAutoFillBackground(true);
    QPalette palette = stage.palette();
    palette.setColor(QPalette::Window, QColor(244, 244, 244));
    stage.setPalette(palette);
    auto *layout = new QHBoxLayout(&stage);
    layout->setSpacing(10);
    const auto frame = [&](const OrbMargins &borders, const OrbMargins &radii,
                           const QVector<qreal> &dashes, bool disabled) {
        auto *f = new OrbFrame(&stage);
        f->setFixedSize(90, 60);
        f->setMargins(OrbMargins(4));
        f->setBorderWidths(borders);
        f->setCornerRadii(radii);
        // An empty pattern draws a solid border. {3, 2} is used for the fifth, dashed frame.
        f->setDashPattern(dashes, 0);
        f->setBorderColors(OrbStateColors(QColor(40, 90, 150), {}, {}, QColor(160, 160, 160)));
        f->setBackgroundColors(
                OrbStateColors(QColor(250, 250, 250), {}, {}, QColor(225, 225, 225)));
        // The last frame is disabled so the shot shows the grey disabled colours.
        f->setEnabled(!disabled);
        layout->addWidget(f);
    };
    frame(OrbMargins(1), OrbMargins(), {}, false);
    frame(OrbMargins(2), OrbMargins(8), {}, false);
    frame(OrbMargins(1), OrbMargins(12, 0, 12, 0), {}, false);
    frame(OrbMargins(4, 1, 1, 6), OrbMargins(), {}, false);
    frame(OrbMargins(1), OrbMargins(6), {3, 2}, false);
    frame(OrbMargins(1), OrbMargins(6), {}, true);
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    saveScreenshot(stage.grab().toImage(), QStringLiteral("frames"));

    // Global debug flag. It is switched off again after the grab, so later painting is unaffected.
    // Padding 6 is set on every frame so the debug overlay has padding to show.
    OrbPainting::setDbgPaintOrbFrame(true);
    for (OrbFrame *f : stage.findChildren<OrbFrame *>())
        f->setPadding(OrbMargins(6));
    saveScreenshot(stage.grab().toImage(), QStringLiteral("frames-debug"));
    OrbPainting::setDbgPaintOrbFrame(false);
}

LUMOGRAPH_TEST_MAIN(TestOrbFrame)
#include "tst_orbframe.moc"
