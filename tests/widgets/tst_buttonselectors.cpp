/*
 * Tests three selector widgets that each hold an OrbExclusiveButtonGroup: an arrow size selector,
 * a shape type selector and a z-index selector. The helpers find that group by type and use it to
 * look up buttons and the checked button's user data. loadValue changes the checked button without
 * emitting anything; only clicks made like a user emit, and they carry the registered enum types.
 * A final test lays out all three selectors and checks that something was painted.
 */
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "support/userinput.h"

#include <QBoxLayout>

#include "core/enums.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/arrowsizeselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/shapetypeselector.h"
#include "widgets/zindexselector.h"

namespace {

OrbButton *buttonFor(QWidget *selector, const QVariant &userData)
{
    // findChild returns the first group it finds, and the result is used without a check, so the
    // selector must contain a group.
    return selector->findChild<OrbExclusiveButtonGroup *>()->buttonByUserData(userData);
}

QVariant checkedData(QWidget *selector)
{
    // Gives an invalid QVariant when no button is checked.
    return selector->findChild<OrbExclusiveButtonGroup *>()->currentUserData();
}

// The grab shows more than one colour: the buttons and their icons were painted.
bool paintedSomething(const QImage &image)
{
    // Every pixel is compared with the top-left one, and the scan stops at the first difference.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

class TestButtonSelectors : public QObject
{
    Q_OBJECT

private slots:
    // The selectors build their user data and signals on these registered names.
    void registeredTypes()
    {
        // The exact registered names are compared, because signal arguments and user data are
        // matched through these metatypes.
        QCOMPARE(QMetaType::typeName(qMetaTypeId<Enums::ShapeType>()), "Enums::ShapeType");
        QCOMPARE(QMetaType::typeName(qMetaTypeId<Enums::ArrowType>()), "Enums::ArrowType");
        QCOMPARE(QMetaType::typeName(qMetaTypeId<ZIndexSelector::Type>()), "ZIndexSelector::Type");
        // Both comparison orders are checked: an enum variant must equal the plain int 6 whichever
        // side it is on. loadValue depends on this when it is given a plain int.
        QVERIFY(QVariant::fromValue(Enums::ShapeType::StarShape) == QVariant(6));
        QVERIFY(QVariant(6) == QVariant::fromValue(Enums::ShapeType::StarShape));
    }

    void arrowSizeStartsSmallAndSilent()
    {
        ArrowSizeSelector selector;
        // The spy is attached before events are processed, so any emission queued during
        // construction would be counted.
        QSignalSpy spy(&selector, &ArrowSizeSelector::valueChanged);
        QCOMPARE(checkedData(&selector), QVariant::fromValue(Enums::ArrowType::Small));
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
    }

    void arrowSizeLoadValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("checked");
        const QVariant small = QVariant::fromValue(Enums::ArrowType::Small);
        const QVariant big = QVariant::fromValue(Enums::ArrowType::Big);
        // Starting from Small: an invalid value, the out-of-range 7 and a string all leave Small
        // checked. The int 2 selects Big because it equals Big's enum value, and so does the enum
        // itself.
        QTest::newRow("invalid keeps") << QVariant() << small;
        QTest::newRow("7 keeps") << QVariant(7) << small;
        QTest::newRow("text keeps") << QVariant(QStringLiteral("abc")) << small;
        QTest::newRow("plain int matches") << QVariant(2) << big;
        QTest::newRow("enum") << big << big;
    }

    void arrowSizeLoadValue()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, checked);
        ArrowSizeSelector selector;
        QSignalSpy spy(&selector, &ArrowSizeSelector::valueChanged);
        selector.loadValue(value);
        QCoreApplication::processEvents();
        // Comparing as ints ignores whether the variant holds the enum or a plain int.
        QCOMPARE(checkedData(&selector).toInt(), checked.toInt());
        QCOMPARE(spy.count(), 0);
    }

    void arrowSizeClickEmitsTheSize()
    {
        ArrowSizeSelector selector;
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        QSignalSpy spy(&selector, &ArrowSizeSelector::valueChanged);
        const QVariant medium = QVariant::fromValue(Enums::ArrowType::Medium);
        QVERIFY(clickLikeUser(buttonFor(&selector, medium)));
        QTRY_COMPARE(spy.count(), 1);
        const QVariant emitted = spy.at(0).at(0).value<QVariant>();
        // The emitted value has to keep the enum's metatype rather than being reduced to an int.
        QCOMPARE(emitted.userType(), qMetaTypeId<Enums::ArrowType>());
        QCOMPARE(emitted, medium);
    }

    void arrowSizeCaptionStaysShownWhenEmpty()
    {
        ArrowSizeSelector selector;
        selector.setTitle(QStringLiteral("Arrow size"));
        // Clearing the title empties the caption but does not hide it.
        selector.setTitle(QString());
        auto *caption = selector.findChild<OrbLabel *>();
        QCOMPARE(caption->text(), QString());
        QVERIFY(!caption->isHidden());
    }

    void shapeTypeLoadValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("checked");
        // Every row starts from a checked star (6). 0, an invalid value and a string leave no
        // button checked. 3 and 1 have no button, so the star stays checked. The enum ellipse
        // selects 4 and the int 5 selects 5.
        QTest::newRow("none unchecks") << QVariant(0) << 0;
        QTest::newRow("invalid unchecks") << QVariant() << 0;
        QTest::newRow("text unchecks") << QVariant(QStringLiteral("abc")) << 0;
        QTest::newRow("box has no button") << QVariant(3) << 6;
        QTest::newRow("custom has no button") << QVariant(1) << 6;
        QTest::newRow("enum ellipse") << QVariant::fromValue(Enums::ShapeType::EllipseShape) << 4;
        QTest::newRow("int polygon") << QVariant(5) << 5;
    }

    // Starts from a checked star.
    void shapeTypeLoadValue()
    {
        QFETCH(QVariant, value);
        QFETCH(int, checked);
        ShapeTypeSelector selector;
        QSignalSpy spy(&selector, &ShapeTypeSelector::toggled);
        selector.loadValue(QVariant::fromValue(Enums::ShapeType::StarShape));
        QCOMPARE(checkedData(&selector).toInt(), 6);
        selector.loadValue(value);
        QCoreApplication::processEvents();
        // An unchecked group reports an invalid variant, which is mapped to 0 so that the
        // unchecking rows compare as 0.
        QCOMPARE(checkedData(&selector).isValid() ? checkedData(&selector).toInt() : 0, checked);
        QCOMPARE(spy.count(), 0);
    }

    void shapeTypeClickAfterNoneEmitsButtonAndType()
    {
        ShapeTypeSelector selector;
        selector.loadValue(QVariant::fromValue(Enums::ShapeType::StarShape));
        // Loading 0 after the star leaves no button checked before the click.
        selector.loadValue(0);
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        // The OrbButton pointer type has to be registered so that QSignalSpy can store the
        // signal's first argument.
        qRegisterMetaType<OrbButton *>();
        QSignalSpy spy(&selector, &ShapeTypeSelector::toggled);
        OrbButton *rect =
                buttonFor(&selector, QVariant::fromValue(Enums::ShapeType::RectangleShape));
        QVERIFY(clickLikeUser(rect));
        QTRY_COMPARE(spy.count(), 1);
        // toggled carries both the clicked button and its shape type.
        QCOMPARE(spy.at(0).at(0).value<OrbButton *>(), rect);
        QCOMPARE(spy.at(0).at(1).value<QVariant>(),
                 QVariant::fromValue(Enums::ShapeType::RectangleShape));
    }

    void zIndexEmitsOncePerClick()
    {
        ZIndexSelector selector;
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        QSignalSpy spy(&selector, &ZIndexSelector::valueChanged);
        // The test relies on findChildren returning the buttons in creation order: To Back first,
        // then To Front.
        const QList<OrbButton *> buttons = selector.findChildren<OrbButton *>();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->text(), QStringLiteral("To Back"));
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("To Front"));
        // Each of the three clicks on To Back emits, so repeated clicks on the same button are not
        // swallowed the way an exclusive toggle would swallow them.
        for (int i = 0; i < 3; ++i)
            QVERIFY(clickLikeUser(buttons.at(0)));
        QTRY_COMPARE(spy.count(), 3);
        QVERIFY(clickLikeUser(buttons.at(1)));
        QTRY_COMPARE(spy.count(), 4);
        QList<int> types;
        for (const QList<QVariant> &args : qAsConst(spy))
            types << args.at(0).value<ZIndexSelector::Type>();
        // To Back sends -1 and To Front sends 1.
        QCOMPARE(types, (QList<int>{-1, -1, -1, 1}));

        // For this selector both the title and the loaded value are ignored: the button text stays
        // the same and no signal is sent.
        selector.setTitle(QStringLiteral("ignored"));
        selector.loadValue(5);
        QCOMPARE(buttons.at(0)->text(), QStringLiteral("To Back"));
        QCOMPARE(spy.count(), 4);
    }

    void paints()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *arrow = new ArrowSizeSelector(&host);
        arrow->setTitle(QStringLiteral("Arrow size"));
        auto *shape = new ShapeTypeSelector(&host);
        shape->setTitle(QStringLiteral("Shape"));
        shape->loadValue(QVariant::fromValue(Enums::ShapeType::EllipseShape));
        layout->addWidget(arrow);
        layout->addWidget(shape);
        layout->addWidget(new ZIndexSelector(&host));
        host.resize(320, 220);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The whole layout is saved as a screenshot. The two button selectors are then grabbed
        // separately to confirm that each one painted.
        const QImage shot = host.grab().toImage();
        saveScreenshot(shot, QStringLiteral("buttonselectors"));
        QVERIFY(paintedSomething(arrow->grab().toImage()));
        QVERIFY(paintedSomething(shape->grab().toImage()));
    }
};

LUMOGRAPH_TEST_MAIN(TestButtonSelectors)
#include "tst_buttonselectors.moc"
