/*
 * Tests the shared objects list, LayerWidget::instance(), which keeps one row per graphics item
 * with the top row first, shows a number beside each row and writes a stacking order into each
 * item's ZIndex. Items are either loose (built here with no scene, owned through m_loose) or
 * rectangles added to the fixture document through its undo history. Tests add, remove, move, drop
 * and delete rows, then check row indices, the shown numbers, ZIndex values, undo steps and
 * rendered pixels. init and cleanup both clear the list, so no row from one test reaches the next.
 * The test that deletes the list is declared last because QtTest runs slots in declaration order.
 */
#include <QDrag>
#include <QMimeData>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedLayout>
#include <QtTest>
#include <memory>

#include "app/metatypes.h"
#include "core/mimeformats.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsrectitem.h"
#include "graphics/graphicstextitem.h"
#include "styles/orbstylemanager.h"
#include "support/documentfixture.h"
#include "support/screenshots.h"
#include "support/showntext.h"
#include "support/testenvironment.h"
#include "support/userinput.h"
#include "theme/darkstyle.h"
#include "theme/style.h"
#include "toolpanels/layeritemwidget.h"
#include "toolpanels/layerview.h"
#include "toolpanels/layerwidget.h"
#include "toolpanels/sidebar.h"
#include "widgets/orblabel.h"

namespace {

// Every helper and test works on this one instance, so its rows persist between calls until
// cleared. After the instance is deleted, the next call returns a new one, which
// documentOutlivesItsList depends on.
LayerWidget *list()
{
    return LayerWidget::instance();
}

// A loose item (not in a scene) with the stacking order given.
GraphicsItem *looseItem(const QVariant &z, const QString &name = QStringLiteral("Rect"))
{
    auto *object = new GraphicsObject(GraphicsObject::Item, name);
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::RectangleDrawing));
    // An invalid z leaves ZIndex unset; the "missing" row of returningItemFindsItsPlace uses this
    // to add an item with no stacking value at all.
    if (z.isValid())
        object->setValue(PropertyKey::ZIndex, z);
    // With no scene and no parent, the caller owns the item and must delete it; tests put these
    // items into m_loose so cleanup deletes them.
    return new GraphicsRectItem(object, nullptr);
}

QStringList numbers()
{
    // Collects the texts of the OrbLabels that are direct children of the list, in child order;
    // the tests expect "1" to "n" here, so a label placed inside a row is not picked up.
    QStringList texts;
    for (OrbLabel *label : list()->findChildren<OrbLabel *>(QString(), Qt::FindDirectChildrenOnly))
        texts << label->text();
    return texts;
}

QList<int> zOrder(const QList<GraphicsItem *> &items)
{
    QList<int> z;
    // toInt gives 0 for a missing or non-numeric ZIndex, so a comparison that expects 3 or more
    // also catches an unset value.
    for (GraphicsItem *item : items)
        z << item->object()->value(PropertyKey::ZIndex).toInt();
    return z;
}

// Dragged over the target row and dropped there.
bool dropOn(int targetRow, QMimeData *data)
{
    // The drop point is the centre of the target row's geometry in list coordinates. drops()
    // compares the boolean from dropData with whether the order is expected to change, so a
    // rejected drop must give false.
    return dropData(list(), list()->rowAt(targetRow)->geometry().center(), data, Qt::MoveAction);
}

// Every row below the one before it.
bool rowsLaidOut()
{
    // QRect::bottom() is top + height - 1, so each row has to start below the last pixel of the
    // row above it. Example: two rows both at y 0 with height 30 give top 0 <= bottom 29 and fail;
    // the function holds only once layout has spread the rows out.
    for (int i = 1; i < list()->count(); ++i) {
        if (list()->rowAt(i)->geometry().top() <= list()->rowAt(i - 1)->geometry().bottom())
            return false;
    }
    // An empty list counts as not laid out, so QTRY_VERIFY keeps waiting until at least one row
    // exists.
    return list()->count() > 0;
}

// Builds the payload of a row drag: the source row index as a qint32, then optionally the grab
// offset. The qint32 alone is 4 bytes, so drops_data's 6-byte cut keeps the index whole and breaks
// only the offset.
QByteArray streamed(qint32 index, bool withOffset = true)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // Writer and reader must use the same stream version or the decoded index and point would
    // differ from what was written.
    stream.setVersion(mimePayloadStreamVersion);
    stream << index;
    if (withOffset)
        stream << QPoint(3, 4);
    return payload;
}

} // namespace

// m_style is installed as the current style once for the whole run, m_fixture is rebuilt for each
// test, and m_loose owns the items that were created outside any scene.
class TestLayerWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newRowsGoOnTopAndNumbersFollow();
    void returningItemFindsItsPlace_data();
    void returningItemFindsItsPlace();
    void callsWithoutRowsChangeNothing();
    void removeAndClearKeepTheNumbers();
    void movesAtTheEndsOnlyRenumber();
    void textNames_data();
    void textNames();
    void drops_data();
    void drops();
    void rowOfDeletedItemDoesNothing();
    void rowDeletedFromItsOwnButton();
    void dragStartsWithRowPicture();
    void pressDoesNotToggleAndUnselectedRowDoesNotDrag();
    void manyRows();
    void listOutlivesItsView();
    void reorderAndHideChangeThePicture();
    void screenshots();
    void documentOutlivesItsList();

private:
    // Creates the item in the fixture document and registers it through pushAddItem, so the list
    // gets its row from the document and the add becomes an undo step that tests count. The
    // outline is set to 0 so the pixels inside the rectangle show only the fill colour.
    GraphicsItem *addRect(const QColor &colour, const QRectF &rect);

    DarkStyle m_style;
    std::unique_ptr<DocumentFixture> m_fixture;
    QList<GraphicsItem *> m_loose;
};

void TestLayerWidget::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    // If the style cannot be made current, the whole run fails here instead of each test failing
    // later on styled colours.
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
}

void TestLayerWidget::init()
{
    // Clears rows that an earlier test may have left before the fixture's document adds its own.
    list()->clear();
    m_fixture = std::make_unique<DocumentFixture>(QSize(64, 48));
}

void TestLayerWidget::cleanup()
{
    // Order: the fixture and its document first, then the list's rows, then the loose items the
    // rows may still point to.
    m_fixture.reset();
    list()->clear();
    qDeleteAll(m_loose);
    m_loose.clear();
    // Deletes objects queued with deleteLater, such as rows of removed items, before the next test
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

GraphicsItem *TestLayerWidget::addRect(const QColor &colour, const QRectF &rect)
{
    GraphicsItem *item = m_fixture->newRectItem(QStringLiteral("Rect"), rect);
    item->setProperty(PropertyKey::FillColor, colour);
    item->setProperty(PropertyKey::OutlineSize, 0);
    m_fixture->history()->pushAddItem(item);
    return item;
}

void TestLayerWidget::newRowsGoOnTopAndNumbersFollow()
{
    // rowCountChanged is expected once for each add, and it carries the new count.
    QSignalSpy counts(list(), &LayerWidget::rowCountChanged);
    const QList<GraphicsItem *> items{looseItem(0), looseItem(0), looseItem(0)};
    m_loose = items;
    for (GraphicsItem *item : items)
        list()->addItem(item);
    // Each new row goes on top, so the first item added ends at the bottom: with three adds,
    // items[2] is row 0 and items[0] is row 2.
    QCOMPARE(list()->indexOf(items[2]), 0);
    QCOMPARE(list()->indexOf(items[0]), 2);
    // Stacking values are rewritten from the bottom up: the bottom row gets 3 and each row above
    // it one more, whatever z the items came with (0 here).
    QCOMPARE(zOrder(items), QList<int>({3, 4, 5}));
    QCOMPARE(numbers(), QStringList({"1", "2", "3"}));
    QCOMPARE(counts.count(), 3);
    QCOMPARE(counts.last().first().toInt(), 3);
}

// Two rows already hold z 3 (bottom) and 4 (top), and a third item arrives with its own z. It goes
// where its value fits: 3 goes to the bottom, 4 between the two rows, 5 on top. Values below 3 or
// negative go to the bottom and values above 4 go to the top, while a missing or non-numeric z
// puts it on top like a new item.
void TestLayerWidget::returningItemFindsItsPlace_data()
{
    QTest::addColumn<QVariant>("z");
    QTest::addColumn<int>("row");

    QTest::newRow("bottom of three") << QVariant(3) << 2;
    QTest::newRow("middle") << QVariant(4) << 1;
    QTest::newRow("top") << QVariant(5) << 0;
    QTest::newRow("1 below the bottom") << QVariant(1) << 2;
    QTest::newRow("2 below the bottom") << QVariant(2) << 2;
    QTest::newRow("above the top") << QVariant(6) << 0;
    QTest::newRow("huge") << QVariant(2000000000) << 0;
    QTest::newRow("negative") << QVariant(-7) << 2;
    QTest::newRow("missing") << QVariant() << 0;
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << 0;
}

void TestLayerWidget::returningItemFindsItsPlace()
{
    QFETCH(QVariant, z);
    QFETCH(int, row);
    m_loose = {looseItem(0), looseItem(0)};
    for (GraphicsItem *item : m_loose)
        list()->addItem(item);
    GraphicsItem *item = looseItem(z);
    m_loose << item;
    list()->addItem(item);
    QCOMPARE(list()->indexOf(item), row);
    // A count of 3 shows the item was added exactly once.
    QCOMPARE(list()->count(), 3);
}

void TestLayerWidget::callsWithoutRowsChangeNothing()
{
    GraphicsItem *listed = looseItem(0);
    GraphicsItem *stranger = looseItem(0);
    m_loose = {listed, stranger};
    list()->addItem(listed);
    // Null and an item that was never added are ignored by add, remove, move and indexOf. In
    // particular, moveBackward on the stranger must not move the one listed row.
    list()->addItem(nullptr);
    list()->removeItem(nullptr);
    list()->removeItem(stranger);
    list()->moveForward(nullptr);
    list()->moveBackward(stranger);
    QCOMPARE(list()->count(), 1);
    QCOMPARE(numbers(), QStringList{"1"});
    QCOMPARE(list()->indexOf(nullptr), -1);
    QCOMPARE(list()->indexOf(stranger), -1);
}

void TestLayerWidget::removeAndClearKeepTheNumbers()
{
    // The view is built first so that the list sits in its pages. While rows exist the current
    // page is a scroll area; when the list is empty it is a label.
    LayerView view;
    m_loose = {looseItem(0), looseItem(0), looseItem(0)};
    for (GraphicsItem *item : m_loose)
        list()->addItem(item);
    // Removing the top row renumbers the shown labels to "1", "2", but the remaining items keep
    // their stacking values 4 and 3.
    list()->removeItem(m_loose[2]);
    QCOMPARE(numbers(), QStringList({"1", "2"}));
    QCOMPARE(zOrder({m_loose[1], m_loose[0]}), QList<int>({4, 3}));

    auto *pages = view.findChild<QStackedLayout *>();
    QVERIFY(qobject_cast<QScrollArea *>(pages->currentWidget()));
    QSignalSpy counts(list(), &LayerWidget::rowCountChanged);
    // Each clear emits rowCountChanged, even the second one that finds no rows, so the spy sees
    // two signals, the last one carrying 0.
    list()->clear();
    list()->clear();
    QCOMPARE(counts.count(), 2);
    QCOMPARE(counts.last().first().toInt(), 0);
    QCOMPARE(qobject_cast<OrbLabel *>(pages->currentWidget())->text(),
             QStringLiteral("You have no objects"));
}

void TestLayerWidget::movesAtTheEndsOnlyRenumber()
{
    m_loose = {looseItem(0), looseItem(0)};
    for (GraphicsItem *item : m_loose)
        list()->addItem(item);
    // The top item's z is set to 40 directly. Moving the top row forward and the bottom row
    // backward cannot change the order, but the test expects both calls to rewrite the values back
    // to 3 and 4.
    m_loose[1]->object()->setValue(PropertyKey::ZIndex, 40);
    list()->moveForward(m_loose[1]);
    list()->moveBackward(m_loose[0]);
    QCOMPARE(list()->indexOf(m_loose[1]), 0);
    QCOMPARE(zOrder(m_loose), QList<int>({3, 4}));
    // A top row can still move backward, which takes it from row 0 to row 1.
    list()->moveBackward(m_loose[1]);
    QCOMPARE(list()->indexOf(m_loose[1]), 1);
}

void TestLayerWidget::textNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("tip");

    // A text item's row shows its first 10 characters with line breaks turned into spaces, plus
    // "...", and the full text goes into the tooltip. Example: "Hello\nworld..." becomes "Hello
    // worl" (10 characters) and then "...".
    const QString long25 = QStringLiteral("Hello\nworld and all the rest");
    QTest::newRow("line break in the cut") << long25 << QStringLiteral("Hello worl...") << long25;
    // Empty text shows "Text" with no tooltip, a short text shows as it is with no tooltip, and
    // three line breaks show as three spaces.
    QTest::newRow("empty") << QString() << QStringLiteral("Text") << QString();
    QTest::newRow("short") << QStringLiteral("Hi") << QStringLiteral("Hi") << QString();
    QTest::newRow("line breaks only")
            << QStringLiteral("\n\n\n") << QStringLiteral("   ") << QString();
    const QString huge(10000, QLatin1Char('x'));
    QTest::newRow("10000 characters") << huge << QStringLiteral("xxxxxxxxxx...") << huge;
    // The character after the ninth digit takes two UTF-16 units. The expected name stops before
    // it, so the cut never splits the character.
    const QString emoji = QStringLiteral("123456789") + QString::fromUtf8("\xF0\x9F\x98\x80") +
                          QStringLiteral("tail");
    QTest::newRow("emoji across the cut") << emoji << QStringLiteral("123456789...") << emoji;
}

void TestLayerWidget::textNames()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, tip);
    // The object is named "Text 1", but the row is expected to show the item's text instead.
    auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Text 1"));
    object->setValue(PropertyKey::DrawingType,
                     QVariant::fromValue(Enums::DrawingType::TextDrawing));
    auto *item = new GraphicsTextItem(object, nullptr);
    m_loose << item;
    item->setText(text);
    list()->addItem(item);
    LayerItemWidget *row = list()->rowAt(0);
    QCOMPARE(row->name(), shown);
    auto *name = row->findChildren<OrbLabel *>().first();
    // A tip too long for a line is broken into lines.
    QCOMPARE(shownText(name->toolTip()).remove(QLatin1Char('\n')),
             QString(tip).remove(QLatin1Char('\n')));
}

void TestLayerWidget::drops_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("order");

    // Rows are listed top to bottom as indexes into m_loose, with 0 on top. A valid drop puts the
    // source row at the target row's place and shifts the rows in between: row 1 dropped on row 3
    // gives {0, 2, 3, 1}.
    const QByteArray layer = mimeFormatName(MimeLayerItem).toLatin1();
    const QList<int> unchanged{0, 1, 2, 3};
    QTest::newRow("second onto fourth") << layer << streamed(1) << 3 << QList<int>({0, 2, 3, 1});
    QTest::newRow("fourth onto second") << layer << streamed(3) << 1 << QList<int>({0, 3, 1, 2});
    // Each of these payloads is malformed or out of range: empty, truncated, missing the offset,
    // an index of -2 or 4 with four rows, arbitrary bytes, or the right bytes under another MIME
    // format. Each is expected to be refused and to leave the order as it is.
    QTest::newRow("empty") << layer << QByteArray() << 3 << unchanged;
    QTest::newRow("truncated") << layer << streamed(1).left(6) << 3 << unchanged;
    QTest::newRow("no offset") << layer << streamed(1, false) << 3 << unchanged;
    QTest::newRow("negative") << layer << streamed(-2) << 3 << unchanged;
    QTest::newRow("past the rows") << layer << streamed(4) << 3 << unchanged;
    QTest::newRow("another program") << layer
                                     << QByteArray("\x7f"
                                                   "ELF garbage")
                                     << 3 << unchanged;
    QTest::newRow("other format") << QByteArray("text/plain") << streamed(1) << 3 << unchanged;
}

void TestLayerWidget::drops()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, payload);
    QFETCH(int, target);
    QFETCH(QList<int>, order);
    LayerView view;
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (int i = 0; i < 4; ++i)
        m_loose << looseItem(0);
    // The items are added in reverse so that m_loose[0] ends on top and the row index matches the
    // m_loose index before the drop.
    for (int i = 3; i >= 0; --i)
        list()->addItem(m_loose[i]);
    QTRY_VERIFY(rowsLaidOut());

    QMimeData data;
    data.setData(QString::fromLatin1(format), payload);
    // The drop must be accepted exactly when the expected order differs from the starting one.
    QCOMPARE(dropOn(target, &data), order != QList<int>({0, 1, 2, 3}));
    QList<int> rows;
    for (int i = 0; i < 4; ++i)
        rows << m_loose.indexOf(list()->rowAt(i)->item());
    QCOMPARE(rows, order);
    // After every case, accepted or not, the top row holds 6 and the bottom row 3, so four rows
    // are renumbered 3 to 6.
    QCOMPARE(zOrder({m_loose[rows[0]], m_loose[rows[3]]}), QList<int>({6, 3}));
}

void TestLayerWidget::rowOfDeletedItemDoesNothing()
{
    GraphicsItem *item = looseItem(0);
    list()->addItem(item);
    LayerItemWidget *row = list()->rowAt(0);
    QSignalSpy removed(list(), &LayerWidget::itemRemoved);
    QSignalSpy moved(row, &LayerItemWidget::moved);
    // The item is deleted directly and never put in m_loose, so cleanup does not delete it a
    // second time. Its row must forget the item, leave the list's count and hide, but stay alive,
    // because it is still used below.
    delete item;
    QCOMPARE(row->item(), nullptr);
    QCOMPARE(list()->count(), 0);
    QVERIFY(row->isHidden());
    const auto buttons = row->findChildren<OrbButton *>();
    // The last button deletes the row's item (see rowDeletedFromItsOwnButton), and the first one
    // is the visibility toggle (see reorderAndHideChangeThePicture). With no item behind the row,
    // neither button, nor checking, nor a press-and-drag may remove anything or report a move.
    emit buttons.last()->clicked();
    buttons.first()->setChecked(false);
    row->setCheckedSilently(true);
    QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QMouseEvent drag(QEvent::MouseMove, QPointF(60, 5), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(row, &drag);
    QCoreApplication::processEvents();
    QCOMPARE(removed.count(), 0);
    QCOMPARE(moved.count(), 0);
    // Rewriting the stacking values with no rows left must not reach the deleted item.
    list()->updateZIndexes();
}

void TestLayerWidget::rowDeletedFromItsOwnButton()
{
    GraphicsItem *lower = addRect(Qt::red, {4, 4, 20, 20});
    GraphicsItem *upper = addRect(Qt::blue, {8, 8, 20, 20});
    LayerView view;
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // QPointer turns null if the row is destroyed, so the check after the click holds whether the
    // row is deleted or only hidden.
    QPointer<LayerItemWidget> row = list()->rowAt(0);
    QTRY_VERIFY(row->geometry().top() > 0);
    // The click as the button delivers it, one turn after the release.
    emit row->findChildren<OrbButton *>().last()->clicked();
    // The click deletes the top item through the undo history; the remaining row is renumbered "1"
    // and its item set to 3.
    QCOMPARE(list()->count(), 1);
    QVERIFY(row.isNull() || row->isHidden());
    QCOMPARE(numbers(), QStringList{"1"});
    QCOMPARE(lower->object()->value(PropertyKey::ZIndex).toInt(), 3);
    // Undoing the deletion puts the row back at its place.
    m_fixture->history()->mainStack()->undo();
    QCOMPARE(list()->count(), 2);
    // Undo puts the upper item back on top, not at the end of the list.
    QCOMPARE(list()->indexOf(upper), 0);
}

void TestLayerWidget::dragStartsWithRowPicture()
{
    LayerView view;
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    addRect(Qt::red, {4, 4, 20, 20});
    GraphicsItem *upper = addRect(Qt::blue, {8, 8, 20, 20});
    // Only a row whose item is selected starts a drag, so the upper item is selected and the test
    // waits for its row to show as checked.
    upper->setSelected(true);
    LayerItemWidget *row = list()->rowAt(0);
    QTRY_VERIFY(row->isChecked());
    QTRY_VERIFY(row->geometry().height() > 0);

    const QPoint grabAt(row->width() / 2, row->height() / 2);
    // The cursor is moved onto the grab point and the test waits until the platform reports it
    // there, because the drag offset is compared with the cursor position read during the drag.
    QCursor::setPos(row->mapToGlobal(grabAt));
    QTRY_COMPARE(QCursor::pos(), row->mapToGlobal(grabAt));
    LayerDragInfo payload;
    QImage picture;
    QPoint hotSpot;
    bool cursorSet = false;
    QPoint grabbed;
    QSize rowSize;
    // The zero-delay timer is queued before the press so it can run while the drag is in progress.
    // It finds the QDrag among the list's children, copies what it carries and cancels it so
    // sendEvent can return. If no drag is found, it leaves the default values, which then fail the
    // comparisons.
    QTimer::singleShot(0, list(), [&] {
        auto *drag = list()->findChild<QDrag *>();
        if (!drag)
            return;
        grabbed = row->mapFromGlobal(QCursor::pos());
        rowSize = row->size();
        payload = layerItemFromMimeData(drag->mimeData());
        picture = drag->pixmap().toImage();
        hotSpot = drag->hotSpot();
        cursorSet = !drag->dragCursor(Qt::MoveAction).isNull();
        QDrag::cancel();
    });
    QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, grabAt);
    QMouseEvent move(QEvent::MouseMove, grabAt + QPoint(0, 30), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(row, &move);
    // The payload names row 0, and its offset and the hot spot both equal the grab point in row
    // coordinates.
    QCOMPARE(payload.index, 0);
    QCOMPARE(payload.offset, grabbed);
    QCOMPARE(hotSpot, grabbed);
    QVERIFY(cursorSet);
    // The picture has the row's height in device pixels: for a row 30 high at a ratio of 2 that is
    // 60.
    QCOMPARE(picture.height(), qRound(rowSize.height() * row->devicePixelRatioF()));
    // Half transparent.
    const QRgb centre = picture.pixel(picture.width() / 2, picture.height() / 2);
    QVERIFY(qAlpha(centre) > 0 && qAlpha(centre) < 200);
}

void TestLayerWidget::pressDoesNotToggleAndUnselectedRowDoesNotDrag()
{
    GraphicsItem *item = addRect(Qt::red, {4, 4, 20, 20});
    // With the item unselected, pressing and then moving 55 pixels must not start a drag. A double
    // click follows to check that clicking does not toggle the row's checked state.
    item->setSelected(false);
    LayerItemWidget *row = list()->rowAt(0);
    QSignalSpy selected(list(), &LayerWidget::itemSelected);
    QSignalSpy moved(row, &LayerItemWidget::moved);
    QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 60), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(row, &move);
    QTest::mouseRelease(row, Qt::LeftButton, Qt::NoModifier, QPoint(5, 60));
    QTest::mouseDClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
    // Over the whole sequence the list reports exactly one selection, yet the row stays unchecked,
    // because only the item's own selection checks it.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(moved.count(), 0);
    QVERIFY(!row->isChecked());
    // Only the item checks it.
    item->setSelected(true);
    QTRY_VERIFY(row->isChecked());
}

void TestLayerWidget::manyRows()
{
    // 500 loose items in creation order; each new one goes on top, so the first is the bottom row.
    for (int i = 0; i < 500; ++i)
        m_loose << looseItem(0);
    for (GraphicsItem *item : m_loose)
        list()->addItem(item);
    QCOMPARE(list()->count(), 500);
    QCOMPARE(numbers().last(), QStringLiteral("500"));
    // The stacking values run from 3 at the bottom to 3 + 499 = 502 at the top.
    QCOMPARE(m_loose.last()->object()->value(PropertyKey::ZIndex).toInt(), 502);
    QCOMPARE(m_loose.first()->object()->value(PropertyKey::ZIndex).toInt(), 3);
}

void TestLayerWidget::listOutlivesItsView()
{
    {
        // While a SideBar exists it holds the list; on destruction it must release the list rather
        // than delete it.
        SideBar bar;
        QCOMPARE(list()->parentWidget() != nullptr, true);
    }
    // Afterwards the list has no parent and is hidden, but still takes rows from the attached
    // document.
    QCOMPARE(list()->parentWidget(), nullptr);
    QVERIFY(list()->isHidden());
    addRect(Qt::red, {4, 4, 20, 20});
    QCOMPARE(list()->count(), 1);
    // A second view takes it over; the first one's end leaves it with the second.
    auto first = std::make_unique<LayerView>();
    LayerView second;
    first.reset();
    QVERIFY(second.isAncestorOf(list()));
}

void TestLayerWidget::reorderAndHideChangeThePicture()
{
    LayerView view;
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Red is added first and sits below blue. The point (26, 20) lies inside both rectangles (red
    // covers 4 to 34 on both axes, blue 20 to 50 across and 14 to 44 down), so its colour shows
    // which one is on top.
    addRect(Qt::red, {4, 4, 30, 30});
    GraphicsItem *blue = addRect(Qt::blue, {20, 14, 30, 30});
    QCOMPARE(numbers(), QStringList({"1", "2"}));
    const QPoint overlap(26, 20);
    QCOMPARE(m_fixture->render().pixelColor(overlap), QColor(Qt::blue));
    QTRY_VERIFY(rowsLaidOut());

    // A drag payload for row 1 (red) dropped on row 0 puts red on top.
    std::unique_ptr<QMimeData> data(layerItemToMimeData({1, QPoint(2, 2)}));
    QVERIFY(dropOn(0, data.get()));
    QCOMPARE(list()->indexOf(blue), 1);
    QCOMPARE(m_fixture->render().pixelColor(overlap), QColor(Qt::red));
    // The new order is a step of its own.
    QUndoStack *stack = m_fixture->history()->mainStack();
    // Two adds and the reorder give three undo steps; undo and redo must swap the rendered colour
    // back and forth.
    QCOMPARE(stack->count(), 3);
    stack->undo();
    QCOMPARE(list()->indexOf(blue), 0);
    QCOMPARE(m_fixture->render().pixelColor(overlap), QColor(Qt::blue));
    stack->redo();
    QCOMPARE(m_fixture->render().pixelColor(overlap), QColor(Qt::red));

    const int steps = stack->count();
    // After the redo, row 0 is red again, and its first button hides it. The overlap then shows
    // blue, and hiding adds no undo step.
    auto *eye = list()->rowAt(0)->findChildren<OrbButton *>().first();
    eye->setChecked(false);
    QTRY_COMPARE(m_fixture->render().pixelColor(overlap), QColor(Qt::blue));
    QCOMPARE(m_fixture->history()->mainStack()->count(), steps);
}

void TestLayerWidget::screenshots()
{
    SideBar bar;
    bar.setAutoFillBackground(true);
    QPalette palette = bar.palette();
    // The bar is painted with the panel base colour so the grab shows the panel as it would
    // appear, not the default window colour.
    palette.setColor(QPalette::Window, currentStyle()->color(Style::CL_Panel_Base));
    bar.setPalette(palette);
    bar.setTool(int(Enums::Tool::Select));
    bar.findChild<QSplitter *>()->setSizes({40, 320});
    bar.resize(320, 360);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    addRect(Qt::red, {4, 4, 30, 30});
    GraphicsItem *text = nullptr;
    {
        auto *object = new GraphicsObject(GraphicsObject::Item, QStringLiteral("Text 1"));
        object->setValue(PropertyKey::DrawingType,
                         QVariant::fromValue(Enums::DrawingType::TextDrawing));
        // The text item is added straight to the list without a document, so it is loose and owned
        // by m_loose. It sits between the red and the blue rectangles.
        auto *typed = new GraphicsTextItem(object, nullptr);
        // A name that looks like markup shows as typed.
        typed->setText(QStringLiteral("a<b>c</b> & <i>sea</i>"));
        text = typed;
        m_loose << text;
        list()->addItem(text);
    }
    GraphicsItem *blue = addRect(Qt::blue, {20, 14, 30, 30});
    blue->setSelected(true);
    QTRY_VERIFY(list()->rowAt(0)->isChecked());
    // The grab waits until the top row shows as selected and until the third row lies fully inside
    // the list's height.
    QTRY_VERIFY(rowsLaidOut() && list()->rowAt(2)->geometry().bottom() < list()->height());
    QCOMPARE(numbers(), QStringList({"1", "2", "3"}));
    saveScreenshot(bar.grab().toImage(), QStringLiteral("sidebar-three-rows"));
}

// Last: it replaces the one list with a fresh one.
void TestLayerWidget::documentOutlivesItsList()
{
    // The document stays in the fixture while the list is deleted and replaced below.
    Document *document = m_fixture->document();
    // Attaching the same document again adds no second row per item.
    list()->attachDocument(document);
    // Both rows count once even though the document was attached twice.
    GraphicsItem *back = addRect(Qt::red, {4, 4, 20, 20});
    GraphicsItem *front = addRect(Qt::blue, {8, 8, 20, 20});
    QCOMPARE(list()->count(), 2);
    // Moving the top item backward is an undo step of its own, the third one after the two adds.
    list()->moveBackward(front);
    QUndoStack *stack = m_fixture->history()->mainStack();
    QCOMPARE(stack->count(), 3);
    const QList<int> stacked = zOrder({back, front});

    // Without a list the document asks nothing and orders nothing.
    delete list();
    // With no list, the document reports no stacking order and cannot flatten. Undoing the move
    // and setting ZIndex on the selected item then change neither item's stacking value.
    QVERIFY(!document->stackingOrder());
    QVERIFY(!document->canFlatten());
    stack->undo();
    front->setSelected(true);
    document->applySettingValue(PropertyKey::ZIndex, 1);
    QCOMPARE(zOrder({back, front}), stacked);

    // A new list follows from then on.
    list()->attachDocument(document);
    // The undo removes the front item. The new list's count of 1 means only green, added after
    // this attach, has a row; back, which was already in the document, gets none.
    stack->undo();
    addRect(Qt::green, {2, 2, 10, 10});
    QCOMPARE(list()->count(), 1);
    // With a list attached again, flattening is possible once more.
    QVERIFY(document->canFlatten());
}

LUMOGRAPH_TEST_MAIN(TestLayerWidget)
#include "tst_layerwidget.moc"
