// Combo boxes: data items, the current value, model mirroring, rebuilding and popup sizing.
#include "widgets/orbcombobox.h"

#include <QBoxLayout>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>
#include <memory>

#include "orbui.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "windows/orbpopupmenu.h"

namespace {

// List items are checkable and locked once checked, as the themes make them.
class ListItemStyle : public OrbStyle
{
public:
    using OrbStyle::OrbStyle;
    // initTestCase registers this style and then makes it current under this id.
    QString id() const override { return QStringLiteral("ListItems"); }
    // Runs the base styling first. Then, for list item buttons only, it makes them checkable,
    // locked once checked and 140 by 24, so the tests can read the current item back from the
    // buttons' checked state.
    void applyButtonStyle(OrbButtonPainter *painter, int type, const QString &iconName) override
    {
        OrbStyle::applyButtonStyle(painter, type, iconName);
        auto *button = qobject_cast<OrbButton *>(painter->widget());
        if (button && type == WT_Button_ListItem) {
            button->setCheckable(true);
            button->setCheckLocked(true);
            button->setFixedSize(140, 24);
        }
    }
};

// Creates a combo box of the combo button type in the given popup sizing mode, 160 by 32 at (20,
// 20) inside parent.
OrbComboBox *makeCombo(QWidget *parent, int mode = OrbComboBox::PopupAtLeastButton)
{
    auto *combo =
            new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::Preferred, mode, parent);
    combo->setGeometry(20, 20, 160, 32);
    return combo;
}

// The texts of the item buttons in the order of the popup.
QStringList popupTexts(OrbComboBox *combo)
{
    QStringList texts;
    QBoxLayout *layout = combo->popupMenu()->itemsLayout();
    for (int i = 0; i < layout->count(); ++i) {
        // Only button widgets count. Spacers, nested layouts and other widgets in the items layout
        // give no OrbButton and are skipped, so the list is the items in popup order.
        if (auto *button = qobject_cast<OrbButton *>(layout->itemAt(i)->widget()))
            texts << button->text();
    }
    return texts;
}

// Collects every checked OrbButton anywhere under the popup menu, not only those in the items
// layout. It returns them as QWidget pointers so the result compares directly with
// currentItemWidget(); more than one entry means more than one item is checked.
QList<QWidget *> checkedItems(OrbComboBox *combo)
{
    QList<QWidget *> checked;
    const QList<OrbButton *> buttons = combo->popupMenu()->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        if (button->isChecked())
            checked << button;
    }
    return checked;
}

} // namespace

class TestOrbComboBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void setCurrentData_data();
    void setCurrentData();
    void itemsAndTexts();
    void choosingInThePopup();
    void rebuildRestores_data();
    void rebuildRestores();
    void mirroredRows();
    void mirroredModelHazards();
    void popupSizing_data();
    void popupSizing();
    void manyItems();

private:
    QWidget *m_stage = nullptr;
};

// Every test needs the list item style to be current. Without it, item buttons are not checkable
// and every checked-state comparison would find none.
void TestOrbComboBox::initTestCase()
{
    OrbStyleManager *manager = styleManager();
    QVERIFY(manager);
    auto *style = new ListItemStyle(manager);
    manager->registerStyle(style);
    QVERIFY(manager->setCurrentStyle(style->id()));
}

// Runs after each test function and data row. It closes every popup and waits until Qt reports no
// active popup, so a popup left open cannot take the input meant for the next row.
void TestOrbComboBox::cleanup()
{
    OrbPopup::closeAllPopups();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Each row starts from items 1 One, 2 Two, 3 Three and 3 Three again, with 1 current. emitted
// counts currentDataChanged, and checkedRow indexes those four buttons, with -1 meaning none is
// checked.
void TestOrbComboBox::setCurrentData_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<int>("checkedRow");
    QTest::newRow("an item's data") << QVariant(2) << QString() << "Two" << 1 << 1;
    QTest::newRow("the text is the item's") << QVariant(2) << "ignored"
                                            << "Two" << 1 << 1;
    QTest::newRow("already current") << QVariant(1) << QString() << "One" << 0 << 0;
    // Data with no item is still taken as current. The given text is shown, or else the data's
    // string form, so 9 shows "9" and an invalid value shows an empty text.
    QTest::newRow("no item, with a text") << QVariant(9) << "Nine"
                                          << "Nine" << 1 << -1;
    QTest::newRow("no item, no text") << QVariant(9) << QString() << "9" << 1 << -1;
    QTest::newRow("invalid") << QVariant() << QString() << "" << 1 << -1;
    // Two items carry 3: the first one added, row 2, is checked and shown, not row 3.
    QTest::newRow("duplicate data: the first item")
            << QVariant(3) << QString() << "Three" << 1 << 2;
}

void TestOrbComboBox::setCurrentData()
{
    QFETCH(QVariant, data);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, emitted);
    QFETCH(int, checkedRow);
    QWidget stage;
    OrbComboBox *combo = makeCombo(&stage);
    QList<OrbButton *> buttons{combo->addItem(1, QStringLiteral("One")),
                               combo->addItem(2, QStringLiteral("Two")),
                               combo->addItem(3, QStringLiteral("Three")),
                               combo->addItem(3, QStringLiteral("Three again"))};
    // Done before the spies are created, so this call's own emission is not counted.
    combo->setCurrentData(1);
    QSignalSpy changed(combo, &OrbComboBox::currentDataChanged);
    QSignalSpy clicked(combo, &OrbComboBox::itemClicked);
    combo->setCurrentData(data, text);
    QCOMPARE(changed.count(), emitted);
    // Setting the value from code never emits itemClicked, even when the value names an item.
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(combo->text(), shown);
    // The value is kept as given, even when no item carries it.
    QCOMPARE(combo->currentData(), data);
    QWidget *expected = checkedRow >= 0 ? buttons.at(checkedRow) : nullptr;
    QCOMPARE(combo->currentItemWidget(), expected);
    // Exactly one button, the current one, is checked, or none when the value has no item.
    QCOMPARE(checkedItems(combo), expected ? QList<QWidget *>{expected} : QList<QWidget *>());

    // The same silently: shown and checked, no signal.
    combo->setCurrentDataSilently(2);
    // The count is unchanged from the first call, while the text and checked state below follow
    // row 1.
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(combo->text(), QStringLiteral("Two"));
    QCOMPARE(checkedItems(combo), QList<QWidget *>{buttons.at(1)});
    // The silent call leaves the combo's signals unblocked afterwards, so later changes still
    // emit.
    QVERIFY(!combo->signalsBlocked());
}

void TestOrbComboBox::itemsAndTexts()
{
    QWidget stage;
    OrbComboBox *combo = makeCombo(&stage);
    // A current value set before any item exists keeps its own text, "Portable".
    combo->setCurrentData(QStringLiteral("png"), QStringLiteral("Portable"));
    OrbButton *png = combo->addItem(QStringLiteral("png"));
    // The data's string form, and unchecked although its data is current.
    QCOMPARE(png->text(), QStringLiteral("png"));
    QVERIFY(!png->isChecked());
    QCOMPARE(combo->text(), QStringLiteral("Portable"));
    // Adding an item whose data equals the current value does not link the two: there is no
    // current widget, and the combo text stays "Portable".
    QCOMPARE(combo->currentItemWidget(), nullptr);

    OrbButton *jpg = combo->addItem(QStringLiteral("jpg"), QStringLiteral("JPEG"));
    // A button made elsewhere and put into the popup first is then registered with addItem.
    // addItem returns that same pointer and, with no text given, labels the button with the data's
    // string form, "7".
    auto *ready = new OrbButton(OrbStyle::WT_Button_ListItem);
    combo->popupMenu()->addWidget(ready);
    QCOMPARE(combo->addItem(ready, 7), ready);
    QCOMPARE(popupTexts(combo), (QStringList{"png", "JPEG", "7"}));
    // items() is keyed by item data, so the jpg button is found by its data, not by its text.
    QCOMPARE(combo->items().value(QStringLiteral("jpg")), jpg);
    QCOMPARE(combo->items().size(), 3);

    combo->setCurrentData(QStringLiteral("jpg"));
    // Renaming the current item updates both its button and the combo's own text.
    combo->setItemText(QStringLiteral("jpg"), QStringLiteral("JPEG picture"));
    QCOMPARE(combo->text(), QStringLiteral("JPEG picture"));
    QCOMPARE(jpg->text(), QStringLiteral("JPEG picture"));
    // Data that is neither an item's nor current changes nothing.
    combo->setItemText(QStringLiteral("gif"), QStringLiteral("GIF"));
    QCOMPARE(popupTexts(combo), (QStringList{"png", "JPEG picture", "7"}));
    // The int 7 finds the button that was registered with data 7.
    combo->setItemText(7, QStringLiteral("Seven"));
    QCOMPARE(ready->text(), QStringLiteral("Seven"));
}

void TestOrbComboBox::choosingInThePopup()
{
    QWidget stage;
    // The window must be shown and exposed so the popup can open and take real mouse clicks.
    stage.setGeometry(100, 100, 300, 200);
    OrbComboBox *combo = makeCombo(&stage);
    combo->setText(QString());
    for (int i = 0; i < 4; ++i)
        combo->addItem(i, QStringLiteral("Item %1").arg(i));
    combo->setCurrentData(0);
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));

    // Records both signals in arrival order, to check that the value change comes before the click
    // report.
    QStringList order;
    connect(combo, &OrbComboBox::currentDataChanged, this,
            [&](const QVariant &data) { order << "changed " + data.toString(); });
    connect(combo, &OrbComboBox::itemClicked, this,
            [&](const QVariant &data) { order << "clicked " + data.toString(); });
    // Opens the popup and waits until it is visible. It then sends an Enter event to the chosen
    // button before the left click, as a pointer arriving on it would.
    const auto choose = [&](int row) {
        combo->showPopup();
        QTRY_VERIFY(combo->isPopupVisible());
        auto *item = qobject_cast<OrbButton *>(combo->items().value(row));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(item, &enter);
        QTest::mouseClick(item, Qt::LeftButton);
    };
    choose(2);
    QTRY_VERIFY(!combo->isPopupVisible());
    // One choice emits currentDataChanged and then itemClicked, both with the chosen data 2.
    QCOMPARE(order, (QStringList{"changed 2", "clicked 2"}));
    QCOMPARE(combo->text(), QStringLiteral("Item 2"));
    // Choosing moves the check: item 0 loses it, and item 2 alone holds it.
    QVERIFY(!combo->items().value(0)->property("checked").toBool());
    QCOMPARE(checkedItems(combo), QList<QWidget *>{combo->items().value(2)});

    // The current item again: nothing.
    choose(2);
    // Lets queued events run before counting, so a late signal from the second choice would still
    // show up.
    QTest::qWait(0);
    QCOMPARE(order.size(), 2);
    // The popup was opened at least as wide as the combo box, and placed below it.
    const QRect anchor(combo->mapToGlobal(QPoint(0, 0)), combo->size());
    // anchor.bottom() is the combo's last pixel row, 31 below its top for a height of 32. So the
    // popup's top may be no higher than 30 pixels below the combo's top.
    QVERIFY(combo->popupMenu()->y() >= anchor.bottom() - 1);
    // In the default PopupAtLeastButton mode, the popup content is at least the combo's width
    // minus its left and right margins.
    QVERIFY(combo->popupMenu()->centralWidget()->width() >=
            combo->width() - combo->margins().left() - combo->margins().right());
    saveScreenshot(stage.grab().toImage(), QStringLiteral("combobox"));
    saveScreenshot(combo->popupMenu()->grab().toImage(), QStringLiteral("combobox-popup"));
}

void TestOrbComboBox::rebuildRestores_data()
{
    // restore is the mode number passed to setItems. Each row starts from items a and b, with b
    // current and shown as "Bee", and then rebuilds from rows.
    QTest::addColumn<int>("restore");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("emitted");
    // keeps contains the current b and drops does not, so modes that keep the current value can be
    // told apart from modes that fall back.
    const QStringList keeps{"a", "b", "c"};
    const QStringList drops{"x", "y"};
    // Mode 0 clears the value in every row. Mode 1 takes the first new row, or nothing when there
    // are no rows.
    QTest::newRow("reset") << 0 << keeps << QVariant() << "" << 1;
    QTest::newRow("first") << 1 << keeps << QVariant("a") << "a" << 1;
    QTest::newRow("first of none") << 1 << QStringList() << QVariant() << "" << 1;
    // Mode 2 keeps b without a signal when a new row carries it, and otherwise clears. Mode 3
    // falls back to the first row, x here. Mode 4 keeps b and its text "Bee" even when no row
    // carries it.
    QTest::newRow("keep or reset: kept") << 2 << keeps << QVariant("b") << "b" << 0;
    QTest::newRow("keep or reset: reset") << 2 << drops << QVariant() << "" << 1;
    QTest::newRow("keep or first: kept") << 3 << keeps << QVariant("b") << "b" << 0;
    QTest::newRow("keep or first: first") << 3 << drops << QVariant("x") << "x" << 1;
    QTest::newRow("keep or first: empty") << 3 << QStringList() << QVariant() << "" << 1;
    QTest::newRow("keep or retain: kept") << 4 << keeps << QVariant("b") << "b" << 0;
    QTest::newRow("keep or retain: retained") << 4 << drops << QVariant("b") << "Bee" << 0;
    QTest::newRow("unknown mode") << 17 << keeps << QVariant() << "Bee" << 0;
}

void TestOrbComboBox::rebuildRestores()
{
    QFETCH(int, restore);
    QFETCH(QStringList, rows);
    QFETCH(QVariant, current);
    QFETCH(QString, shown);
    QFETCH(int, emitted);
    QWidget stage;
    OrbComboBox *combo = makeCombo(&stage);
    combo->addItem(QStringLiteral("a"));
    combo->addItem(QStringLiteral("b"));
    combo->setCurrentData(QStringLiteral("b"));
    // Renamed so that a retained value can be seen to keep its text rather than being relabelled
    // from its data.
    combo->setItemText(QStringLiteral("b"), QStringLiteral("Bee"));
    QVariantList values;
    for (const QString &row : rows)
        values << row;
    QSignalSpy changed(combo, &OrbComboBox::currentDataChanged);
    // Replaces all items with list item buttons for values and applies the restore mode.
    combo->setItems(OrbStyle::WT_Button_ListItem, values, restore);
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(combo->currentData(), current);
    QCOMPARE(combo->text(), shown);
    // Only the new rows remain in the popup, in order; a and b are gone.
    QCOMPARE(popupTexts(combo), rows);
    // A check appears only when the current value has a button, so retaining b without a row
    // leaves nothing checked.
    QCOMPARE(checkedItems(combo).size(), combo->currentItemWidget() ? 1 : 0);
}

void TestOrbComboBox::mirroredRows()
{
    QWidget stage;
    OrbComboBox *combo = makeCombo(&stage);
    QStringListModel model(QStringList{"a", "b", "c", "d", "e"});
    // Mirroring a model makes one button per row and makes the first row's data current at once.
    combo->setModel(&model);
    QCOMPARE(combo->currentData(), QVariant("a"));
    QCOMPARE(combo->currentModelIndex(), model.index(0));
    // Choosing by model index shows that row's text.
    combo->setCurrentModelIndex(model.index(2));
    QCOMPARE(combo->text(), QStringLiteral("c"));

    // The inserted rows get buttons at once. The setData calls that follow relabel them, so the
    // popup reads a, n1, n2, b, c, d, e.
    model.insertRows(1, 2);
    model.setData(model.index(1), QStringLiteral("n1"));
    model.setData(model.index(2), QStringLiteral("n2"));
    QCOMPARE(popupTexts(combo), (QStringList{"a", "n1", "n2", "b", "c", "d", "e"}));
    // Removes d and e, rows 5 and 6.
    model.removeRows(5, 2);
    QCOMPARE(popupTexts(combo), (QStringList{"a", "n1", "n2", "b", "c"}));

    // Down: Qt counts the destination before the rows are taken out.
    model.moveRows(QModelIndex(), 0, 2, QModelIndex(), 5);
    QCOMPARE(popupTexts(combo), model.stringList());
    // Rows 3 and 4, a and n1, move back to the front, restoring a, n1, n2, b, c.
    model.moveRows(QModelIndex(), 3, 2, QModelIndex(), 0);
    QCOMPARE(popupTexts(combo), model.stringList());
    QCOMPARE(combo->items().size(), model.rowCount());
}

void TestOrbComboBox::mirroredModelHazards()
{
    QWidget stage;
    OrbComboBox *combo = makeCombo(&stage);
    // Held by a unique_ptr so the test can delete the model while the combo still mirrors it.
    auto model = std::make_unique<QStringListModel>(QStringList{"a", "b", "c"});
    combo->setModel(model.get());
    combo->setCurrentData(QStringLiteral("b"));
    QVERIFY(combo->currentItemWidget());

    // The current row removed: the value stays, without a button.
    model->removeRows(1, 1);
    QCOMPARE(combo->currentData(), QVariant("b"));
    QCOMPARE(combo->currentItemWidget(), nullptr);
    QSignalSpy changed(combo, &OrbComboBox::currentDataChanged);
    // b is no longer the current widget, so setting c is a real change: it emits once, and c's
    // button alone becomes checked.
    combo->setCurrentData(QStringLiteral("c"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(checkedItems(combo), QList<QWidget *>{combo->items().value("c")});

    // Changed data updates the item, not the current value; invalid indexes are ignored.
    emit model->dataChanged(QModelIndex(), QModelIndex());
    emit model->dataChanged(model->index(5, 0), model->index(9, 0));
    // Row 1 now holds c. Renaming it to see relabels the button, while the current value stays the
    // string c.
    model->setData(model->index(1), QStringLiteral("see"));
    QCOMPARE(popupTexts(combo), (QStringList{"a", "see"}));
    QCOMPARE(combo->currentData(), QVariant("c"));

    // Reset to empty: cleared.
    model->setStringList(QStringList());
    QCOMPARE(combo->currentData(), QVariant());
    QCOMPARE(combo->text(), QString());
    QVERIFY(popupTexts(combo).isEmpty());

    // The model deleted while mirrored.
    model->setStringList(QStringList{"x", "y"});
    // Deletes the model while its two rows, x and y, are mirrored.
    model.reset();
    // The combo keeps working on its buttons: y is found, but there is no model to index into.
    combo->setCurrentData(QStringLiteral("y"));
    QCOMPARE(combo->currentModelIndex(), QModelIndex());
    combo->setCurrentModelIndex(QModelIndex());
    // Detaching afterwards leaves the x and y buttons in place.
    combo->setModel(nullptr);
    QCOMPARE(popupTexts(combo), (QStringList{"x", "y"}));
}

void TestOrbComboBox::popupSizing_data()
{
    // Modes go in as int because makeCombo takes an int.
    QTest::addColumn<int>("mode");
    QTest::newRow("independent") << int(OrbComboBox::SizeIndependent);
    QTest::newRow("popup at least the button") << int(OrbComboBox::PopupAtLeastButton);
    QTest::newRow("button fits the popup") << int(OrbComboBox::ButtonFitsPopup);
}

void TestOrbComboBox::popupSizing()
{
    QFETCH(int, mode);
    QWidget stage;
    stage.setGeometry(100, 100, 500, 300);
    OrbComboBox *combo = makeCombo(&stage, mode);
    for (int i = 0; i < 3; ++i)
        combo->addItem(i, QStringLiteral("A rather long item %1").arg(i));
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    const OrbMargins m = combo->margins();
    const int popupHint = combo->popupMenu()->sizeHint().width();
    // In ButtonFitsPopup mode, the combo's size hint covers the popup's hint plus the margins.
    // Resizing to that hint sets up the exact comparison made after the popup opens.
    if (mode == OrbComboBox::ButtonFitsPopup) {
        QVERIFY(combo->sizeHint().width() >= popupHint + m.left() + m.right());
        combo->resize(combo->sizeHint().width(), combo->height());
    }
    combo->showPopup();
    QTRY_VERIFY(combo->isPopupVisible());
    // inner is the combo's width minus its side margins, the width the popup content is matched
    // against.
    const int inner = combo->width() - m.left() - m.right();
    const int content = combo->popupMenu()->centralWidget()->width();
    // ButtonFitsPopup requires the content to be exactly inner and PopupAtLeastButton at least
    // inner; SizeIndependent is not checked.
    if (mode == OrbComboBox::ButtonFitsPopup)
        QCOMPARE(content, inner);
    else if (mode == OrbComboBox::PopupAtLeastButton)
        QVERIFY(content >= inner);

    // A combo box of no size opens all the same.
    OrbPopup::closeAllPopups();
    // At 0 by 0, inner would be negative for any positive margins, yet the popup must still open
    // with a width of zero or more.
    combo->setFixedSize(0, 0);
    combo->showPopup();
    QTRY_VERIFY(combo->isPopupVisible());
    QVERIFY(combo->popupMenu()->centralWidget()->width() >= 0);
}

void TestOrbComboBox::manyItems()
{
    QWidget stage;
    OrbComboBox *combo = makeCombo(&stage);
    QStringList rows;
    // Ten thousand rows, to check that mirroring and lookup by data handle a large model.
    for (int i = 0; i < 10000; ++i)
        rows << QString::number(i);
    QStringListModel model(rows);
    combo->setModel(&model);
    QCOMPARE(combo->items().size(), 10000);
    // The last row's data is found, its model index is row 9999, and only its button is checked.
    combo->setCurrentData(QStringLiteral("9999"));
    QCOMPARE(combo->currentModelIndex(), model.index(9999));
    QCOMPARE(checkedItems(combo).size(), 1);
}

LUMOGRAPH_TEST_MAIN(TestOrbComboBox)
#include "tst_orbcombobox.moc"
