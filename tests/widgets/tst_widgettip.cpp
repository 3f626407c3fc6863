/*
 * Tests the widget tip, a popup hung under a widget. It shows the widget's tooltip text, plus a
 * shortcut label when the widget's "Shortcut" property holds a bound hotkey id. Only one tip is
 * current at a time: constructing a new WidgetTip deletes the previous one, and
 * WidgetTip::currentTip() reports the current one or null. init builds and shows a fresh
 * three-button toolbar before every test, and cleanup deletes whatever tip is current before the
 * toolbar goes. The tests cover placement, the shortcut label, repeated and moved showing, closing
 * on leave and on wheel, deletion of the shown widget, screen-width limits and a screenshot.
 */
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>
#include <QtTest>

#include "app/metatypes.h"
#include "core/hotkey.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "theme/darkstyle.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/widgettip.h"

namespace {

// The application's widget tooltip window style.
constexpr int tipStyle = 1002;

// Tool buttons in a row, as the toolbar holds them.
class Toolbar : public QWidget
{
public:
    // Only the first two buttons get tooltips and only the first a shortcut; the third has
    // neither, which the no-tooltip test relies on.
    Toolbar()
    {
        auto *layout = new QHBoxLayout(this);
        for (int i = 0; i < 3; ++i) {
            auto *button = new OrbButton(OrbStyle::WT_Button_Push, this);
            button->setFixedSize(60, 40);
            layout->addWidget(button);
            buttons.append(button);
        }
        buttons[0]->setToolTip(QStringLiteral("Crop"));
        // The hotkey id is stored as a plain int in the dynamic property the tip reads.
        buttons[0]->setProperty("Shortcut", int(HotKey::KI_Crop));
        buttons[1]->setToolTip(QStringLiteral("Rotate the picture"));
        move(200, 200);
    }

    // Buttons in layout order, left to right.
    QList<OrbButton *> buttons;
};

OrbLabel *labelAt(WidgetTip *tip, int index)
{
    // value() returns null for a missing index instead of asserting. The tests read index 0 as the
    // tooltip text and 1 as the shortcut.
    return tip->findChildren<OrbLabel *>().value(index);
}

} // namespace

class TestWidgetTip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hangsCentredUnderTheWidget();
    void widgetWithoutToolTipGivesNoTip();
    void shortcutLabel_data();
    void shortcutLabel();
    void sameWidgetTwiceChangesNothing();
    void movesToAnotherWidget();
    void leavingClosesLater();
    void wheelClosesAtOnce();
    void newTipReplacesTheOld();
    void widgetDeletedWhileItsTipShows();
    void longToolTipFitsTheScreen();
    void screenshots();

private:
    DarkStyle m_style;
    std::unique_ptr<Toolbar> m_toolbar;
};

void TestWidgetTip::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestWidgetTip::init()
{
    m_toolbar = std::make_unique<Toolbar>();
    m_toolbar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_toolbar.get()));
}

void TestWidgetTip::cleanup()
{
    // Deleting the tip clears currentTip before the next test's checks; with no tip left this
    // deletes null, which does nothing.
    delete WidgetTip::currentTip();
    m_toolbar.reset();
}

void TestWidgetTip::hangsCentredUnderTheWidget()
{
    auto *tip = new WidgetTip(tipStyle, m_toolbar.get());
    QCOMPARE(WidgetTip::currentTip(), tip);
    QCOMPARE(tip->objectName(), QStringLiteral("WidgetTip"));
    OrbButton *button = m_toolbar->buttons[1];
    tip->showForWidget(button);
    QVERIFY(tip->isVisible());
    QCOMPARE(labelAt(tip, 0)->text(), QStringLiteral("Rotate the picture"));

    const QPoint centre = button->mapToGlobal(button->rect().center());
    // The tip is centred on the button: a centre at global x 330 and a tip 100 wide give x 280.
    QCOMPARE(tip->x(), int(centre.x() - tip->width() * 0.5));
    // The top edge sits on the button's last pixel row, height - 1, so tip and button share one
    // row.
    QCOMPARE(tip->y(), button->mapToGlobal(QPoint(0, button->height() - 1)).y());
    QCOMPARE(tip->size(), tip->sizeHint());
}

void TestWidgetTip::widgetWithoutToolTipGivesNoTip()
{
    auto *tip = new WidgetTip(tipStyle, m_toolbar.get());
    tip->showForWidget(m_toolbar->buttons[2]);
    QVERIFY(!tip->isVisible());
}

void TestWidgetTip::shortcutLabel_data()
{
    QTest::addColumn<QVariant>("shortcut");
    QTest::addColumn<QString>("shown");

    // Only a bound hotkey id yields a visible label; no value, an unknown id, text or a point all
    // hide it.
    QTest::newRow("bound hotkey") << QVariant(int(HotKey::KI_Crop)) << QStringLiteral("K");
    QTest::newRow("none") << QVariant() << QString();
    QTest::newRow("unknown id") << QVariant(99999) << QString();
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << QString();
    QTest::newRow("a point") << QVariant(QPointF(3, 4)) << QString();
}

void TestWidgetTip::shortcutLabel()
{
    QFETCH(QVariant, shortcut);
    QFETCH(QString, shown);

    OrbButton *button = m_toolbar->buttons[0];
    button->setProperty("Shortcut", shortcut);
    auto *tip = new WidgetTip(tipStyle, m_toolbar.get());
    tip->showForWidget(button);
    OrbLabel *text = labelAt(tip, 0);
    OrbLabel *hotkey = labelAt(tip, 1);
    QCOMPARE(hotkey->isVisible(), !shown.isEmpty());
    if (!shown.isEmpty()) {
        QCOMPARE(hotkey->text(), shown);
        // geometry().right() is left + width - 1, so the extra -1 makes this the true gap of 8
        // pixels between the labels.
        QCOMPARE(hotkey->geometry().left() - text->geometry().right() - 1, 8);
    }
}

void TestWidgetTip::sameWidgetTwiceChangesNothing()
{
    auto *tip = new WidgetTip(tipStyle, m_toolbar.get());
    tip->showForWidget(m_toolbar->buttons[0]);
    tip->hide();
    tip->showForWidget(m_toolbar->buttons[0]);
    // Showing again for the widget already shown does nothing, so after an outside hide the tip
    // stays hidden.
    QVERIFY(!tip->isVisible());
}

void TestWidgetTip::movesToAnotherWidget()
{
    auto *tip = new WidgetTip(tipStyle, m_toolbar.get());
    tip->showForWidget(m_toolbar->buttons[0]);
    const int firstX = tip->x();
    tip->showForWidget(m_toolbar->buttons[1]);
    QVERIFY(tip->isVisible());
    QCOMPARE(labelAt(tip, 0)->text(), QStringLiteral("Rotate the picture"));
    QVERIFY(tip->x() != firstX);
    QCOMPARE(WidgetTip::currentTip(), tip);
}

void TestWidgetTip::leavingClosesLater()
{
    // QPointer nulls itself when the tip is deleted, letting the test see the tip free itself.
    QPointer<WidgetTip> tip = new WidgetTip(tipStyle, m_toolbar.get());
    tip->showForWidget(m_toolbar->buttons[0]);
    QEvent leave(QEvent::Leave);
    QElapsedTimer clock;
    clock.start();
    QCoreApplication::sendEvent(m_toolbar->buttons[0], &leave);
    // The leave event does not hide the tip at once; the tip must delete itself only after at
    // least 300 ms.
    QVERIFY(tip->isVisible());
    QTRY_VERIFY(tip.isNull());
    QVERIFY(clock.elapsed() >= 300);
    // A tip that deletes itself also stops being current.
    QVERIFY(!WidgetTip::currentTip());
}

void TestWidgetTip::wheelClosesAtOnce()
{
    QPointer<WidgetTip> tip = new WidgetTip(tipStyle, m_toolbar.get());
    tip->showForWidget(m_toolbar->buttons[0]);
    QWheelEvent wheel(QPointF(5, 5), QPointF(205, 205), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The wheel event goes to the toolbar, not the tip; the tip must hide at once and be deleted
    // later.
    QCoreApplication::sendEvent(m_toolbar.get(), &wheel);
    QVERIFY(!tip->isVisible());
    QTRY_VERIFY(tip.isNull());
}

void TestWidgetTip::newTipReplacesTheOld()
{
    QPointer<WidgetTip> first = new WidgetTip(tipStyle, m_toolbar.get());
    first->showForWidget(m_toolbar->buttons[0]);
    auto *second = new WidgetTip(tipStyle, m_toolbar.get());
    // Constructing the second tip alone deletes the first, before the second is ever shown.
    QVERIFY(first.isNull());
    QCOMPARE(WidgetTip::currentTip(), second);
    delete second;
    QVERIFY(!WidgetTip::currentTip());
}

void TestWidgetTip::widgetDeletedWhileItsTipShows()
{
    auto *tip = new WidgetTip(tipStyle, m_toolbar.get());
    auto *doomed = new OrbButton(OrbStyle::WT_Button_Push, m_toolbar.get());
    doomed->setToolTip(QStringLiteral("Soon gone"));
    tip->showForWidget(doomed);
    delete doomed;
    // A new widget at the old address must still get its tip.
    auto *next = new OrbButton(OrbStyle::WT_Button_Push, m_toolbar.get());
    next->setToolTip(QStringLiteral("Next"));
    // Since showing for the same widget twice is ignored, the tip must not mistake a new widget at
    // the freed address for the deleted one.
    tip->showForWidget(next);
    QVERIFY(tip->isVisible());
    QCOMPARE(labelAt(tip, 0)->text(), QStringLiteral("Next"));
}

void TestWidgetTip::longToolTipFitsTheScreen()
{
    OrbButton *button = m_toolbar->buttons[1];
    // 2000 repeats of a five-character word make a 10000-character tooltip.
    button->setToolTip(QStringLiteral("word ").repeated(2000));
    auto *tip = new WidgetTip(tipStyle, m_toolbar.get());
    tip->showForWidget(button);
    QVERIFY(tip->isVisible());
    // The actual width is printed if the check fails.
    QVERIFY2(tip->width() <= button->screen()->geometry().width(),
             qPrintable(QString::number(tip->width())));
}

void TestWidgetTip::screenshots()
{
    auto *tip = new WidgetTip(tipStyle, m_toolbar.get());
    tip->showForWidget(m_toolbar->buttons[0]);
    QVERIFY(QTest::qWaitForWindowExposed(tip));
    // Rendered over transparency: a grab leaves the pixels outside the balloon undefined.
    const qreal dpr = tip->devicePixelRatioF();
    QImage shot(tip->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(dpr);
    shot.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves the window background unfilled, so only the
    // balloon covers the transparent image.
    tip->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    saveScreenshot(shot, QStringLiteral("widget-tip"));
}

LUMOGRAPH_TEST_MAIN(TestWidgetTip)

#include "tst_widgettip.moc"
