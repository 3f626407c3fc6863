/*
 * Tests the document's undo steps: adding and deleting items, changing an item's geometry,
 * changing a property and changing a text. Most tests build a DocumentFixture, push steps through
 * its UndoHistory and then drive the history's main QUndoStack with undo, redo and setIndex. They
 * check the text each step gives itself, which steps merge, and that every item is destroyed
 * exactly once. Helpers take a snapshot of what the user sees, meaning each shown item's geometry
 * and properties plus the rendered pixels. A randomized run of 200 steps compares these snapshots
 * after every undo and every redo.
 */
#include <QPointer>
#include <QRandomGenerator>
#include <QtTest>
#include <memory>

#include "canvas/renderengine.h"
#include "core/utils.h"
#include "core/variantprinter.h"
#include "document/changeitemcommand.h"
#include "document/document.h"
#include "document/graphicsitemcommand.h"
#include "document/graphicsobject.h"
#include "document/propertiescommand.h"
#include "document/propertykeys.h"
#include "document/textchangedcommand.h"
#include "document/undohistory.h"
#include "graphics/graphicsitem.h"
#include "graphics/graphicstextitem.h"
#include "support/documentfixture.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"

namespace {

// Names come from file names and may hold anything a format would act on.
const QString hostileName = QStringLiteral("x%1%2%s%n%p.jpg");

// Properties compare by what a reader gets: undoing the first setting of a property leaves it
// present with an invalid value, which reads like an absent one.
bool samePropertyValues(const QHash<QLatin1String, QVariant> &a,
                        const QHash<QLatin1String, QVariant> &b)
{
    // Each loop only catches keys of its own hash whose value differs from what the other hash
    // returns, so both are needed to cover keys present in just one. Example: a holds
    // {OutlineColor: invalid} and b is empty; b.value gives an invalid QVariant too, so the pair
    // counts as equal.
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        if (b.value(it.key()) != it.value())
            return false;
    }
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        if (a.value(it.key()) != it.value())
            return false;
    }
    return true;
}

// Snapshot of one item. Geometry fields compare exactly with no tolerance, so an undo must restore
// the very same doubles.
struct ItemState
{
    QRectF rect;
    double rotation;
    QPointF pos;
    // Read from zValue(), the scene's stacking value, which pictureState reads only after a
    // settling render.
    double z;
    QHash<QLatin1String, QVariant> properties;

    bool operator==(const ItemState &other) const
    {
        return rect == other.rect && rotation == other.rotation && pos == other.pos &&
               z == other.z && samePropertyValues(properties, other.properties);
    }
};

// What the user sees of the picture: the items in it with their geometry and properties, and
// the rendered pixels.
struct PictureState
{
    // Keyed by item pointer and holding only items that are in a scene, so an item taken out of
    // the picture is absent rather than flagged.
    QHash<GraphicsItem *, ItemState> items;
    QImage pixels;
};

// all lists every item ever made; entries whose QPointer went null, or whose item sits in no
// scene, are skipped.
PictureState pictureState(const DocumentFixture &fixture, const QList<QPointer<GraphicsItem>> &all)
{
    PictureState state;
    // Shape items take their stacking place from "ZIndex" only while painting, so the first
    // rendering after a change may still stack them by the old value.
    fixture.render();
    // Only the second rendering is kept; the first is there to let the stacking settle.
    state.pixels = fixture.render();
    for (GraphicsItem *item : all) {
        if (item && item->scene())
            state.items.insert(item, {item->rect(), item->rotation(), item->pos(), item->zValue(),
                                      item->object()->properties()});
    }
    return state;
}

// Returns an empty string when the states match, otherwise the first difference met, in this
// order: item count, each expected item's presence, its values, then the pixels.
QString describeDifference(const PictureState &actual, const PictureState &expected)
{
    if (actual.items.size() != expected.items.size())
        return QStringLiteral("other items in the picture");
    for (auto it = expected.items.cbegin(); it != expected.items.cend(); ++it) {
        // Counts are equal by now, so a missing key means some other item is shown in its place.
        if (!actual.items.contains(it.key()))
            return QStringLiteral("item ") + it.key()->name() + QStringLiteral(" missing");
        if (!(actual.items.value(it.key()) == it.value()))
            return QStringLiteral("item ") + it.key()->name() + QStringLiteral(" differs");
    }
    if (actual.pixels != expected.pixels)
        return QStringLiteral("pixels differ");
    return QString();
}

// The caller owns the returned item; the tests below hold it in a unique_ptr.
GraphicsTextItem *newTextItem(const QString &name, const QString &text)
{
    auto *item = new GraphicsTextItem(new GraphicsObject(GraphicsObject::Item, name), nullptr);
    item->setText(text);
    return item;
}

} // namespace

class TestUndoCommands : public QObject
{
    Q_OBJECT

private slots:
    void changeItemKind_data();
    void changeItemKind();
    void changeItemRestoresRotationAndRect();

    void addedItemIsDeletedWithItsDroppedStep();
    void deletionStepNeverDeletesItsItem();
    void itemsOutliveNoStepAndDieOnce();
    void itemDeletedElsewhereIsNotDeletedAgain();
    void itemStepTextsShowNamesAsData();

    void propertyMerging_data();
    void propertyMerging();
    void propertyTexts();
    void propertyMissingBeforeIsInvalidAfterUndo();

    void textMerging_data();
    void textMerging();
    void textTexts();

    void mixedStepsRoundTrip();
};

// Each row gives the rect before and after, an angle, and the word the step's details should start
// with; an empty word means no change. The last three rows set the tolerance: from x 0 a shift of
// 1e-13 is no change but 1e-11 is a move, while from x 1000 a shift of 1e-10 is still no change.
void TestUndoCommands::changeItemKind_data()
{
    QTest::addColumn<QRectF>("before");
    QTest::addColumn<QRectF>("after");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("kind");

    const QRectF base(10, 10, 20, 20);
    QTest::newRow("drag") << base << QRectF(15, 10, 20, 20) << 0.0 << "Move ";
    QTest::newRow("corner resize moving the top-left")
            << base << QRectF(5, 5, 25, 25) << 0.0 << "Resize ";
    QTest::newRow("bottom-right resize") << base << QRectF(10, 10, 30, 20) << 0.0 << "Resize ";
    // The rect moves here as well, yet the expected word is Rotate.
    QTest::newRow("rotation with a moved rect")
            << base << QRectF(12, 8, 20, 20) << 30.0 << "Rotate ";
    QTest::newRow("nothing changed") << base << base << 0.0 << "";
    QTest::newRow("zero within 1e-12")
            << QRectF(0, 0, 20, 20) << QRectF(1e-13, 0, 20, 20) << 0.0 << "";
    QTest::newRow("zero beyond 1e-12")
            << QRectF(0, 0, 20, 20) << QRectF(1e-11, 0, 20, 20) << 0.0 << "Move ";
    QTest::newRow("relative tolerance")
            << QRectF(1000, 10, 20, 20) << QRectF(1000 + 1e-10, 10, 20, 20) << 0.0 << "";
}

void TestUndoCommands::changeItemKind()
{
    QFETCH(QRectF, before);
    QFETCH(QRectF, after);
    QFETCH(double, angle);
    QFETCH(QString, kind);

    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    // The add step comes first, so the change step lands at index 1.
    GraphicsItem *item = fixture.newRectItem("Rectangle 1", before);
    history->pushAddItem(item);
    // The item is changed in place before the push; pushChangeItem gets only the old angle 0 and
    // the old rect.
    item->setRotation(angle);
    item->setRect(after);
    history->pushChangeItem(item, 0.0, before);

    const QUndoCommand *step = history->mainStack()->command(1);
    const QString details = kind + QLatin1String("item: Rectangle 1 pos: ");
    // The text's prefix names the last method that ran: the constructor here, then undo and redo
    // below, each followed by the position the item then has.
    QVERIFY2(step->text().startsWith("ChangeItemCommand::ChangeItemCommand\t" + details),
             qPrintable(step->text()));
    QVERIFY(step->text().contains(" angle: " + variantToString(angle)));
    history->mainStack()->undo();
    QVERIFY(step->text().startsWith("ChangeItemCommand::undo\t" + details +
                                    variantToString(before.topLeft())));
    history->mainStack()->redo();
    QVERIFY(step->text().startsWith("ChangeItemCommand::redo\t" + details +
                                    variantToString(after.topLeft())));
}

void TestUndoCommands::changeItemRestoresRotationAndRect()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    GraphicsItem *item = fixture.newRectItem("Rectangle 1", QRectF(4, 4, 20, 10));
    history->pushAddItem(item);
    const QImage before = fixture.render();

    item->setRotation(45);
    item->setRect(QRectF(20, 12, 30, 10));
    history->pushChangeItem(item, 0, QRectF(4, 4, 20, 10));
    const QImage after = fixture.render();
    QVERIFY(after != before);

    history->mainStack()->undo();
    QCOMPARE(item->rotation(), 0.0);
    QCOMPARE(item->rect(), QRectF(4, 4, 20, 10));
    // The position follows the rect's top-left, (4, 4).
    QCOMPARE(item->pos(), QPointF(4, 4));
    // Undo must restore the pixels exactly, not just the fields.
    QCOMPARE(fixture.render(), before);
    history->mainStack()->redo();
    QCOMPARE(item->rotation(), 45.0);
    QCOMPARE(fixture.render(), after);
}

// An undone add step keeps the item out of the scene but alive; pushing a new step drops the
// undone step, and the test expects the item to die with it.
void TestUndoCommands::addedItemIsDeletedWithItsDroppedStep()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    QPointer<GraphicsItem> item = fixture.newRectItem("Rectangle 1", QRectF(1, 1, 10, 10));
    history->pushAddItem(item);
    history->mainStack()->undo();
    QVERIFY(item && !item->scene());

    history->pushAddItem(fixture.newRectItem("Rectangle 2", QRectF(1, 1, 10, 10)));
    QVERIFY(item.isNull());
}

void TestUndoCommands::deletionStepNeverDeletesItsItem()
{
    DocumentFixture fixture;
    QPointer<GraphicsItem> item = fixture.newRectItem("Rectangle 1", QRectF(1, 1, 10, 10));
    // A delete step that is made and destroyed without ever being run must leave the item alive.
    delete new GraphicsItemCommand(fixture.document(), item, GraphicsItemCommand::Del);
    QVERIFY(item);

    UndoHistory *history = fixture.history();
    history->pushAddItem(item);
    history->pushDeleteItem(item);
    QVERIFY(!item->scene());
    history->mainStack()->undo();
    // Undoing the deletion puts the item back into the render engine's scene under its name.
    QCOMPARE(item->scene(), fixture.document()->renderEngine());
    QCOMPARE(item->name(), QString("Rectangle 1"));
    history->mainStack()->redo();
    // The step that added the item still holds it.
    history->mainStack()->setIndex(1);
    history->pushPropertyChange(item->object(), PropertyKey::Opacity, 20);
    QVERIFY(item);
}

// Four items end in different states: shown, undone, deleted and deleted twice. When the fixture
// leaves scope at the closing brace each must be destroyed, and no item may be deleted a second
// time.
void TestUndoCommands::itemsOutliveNoStepAndDieOnce()
{
    QPointer<GraphicsItem> shown, undone, deleted, deletedTwice;
    {
        DocumentFixture fixture;
        UndoHistory *history = fixture.history();
        shown = fixture.newRectItem("shown", QRectF(1, 1, 10, 10));
        deleted = fixture.newRectItem("deleted", QRectF(1, 1, 10, 10));
        deletedTwice = fixture.newRectItem("deleted twice", QRectF(1, 1, 10, 10));
        undone = fixture.newRectItem("undone", QRectF(1, 1, 10, 10));
        history->pushAddItem(shown);
        history->pushAddItem(deleted);
        history->pushDeleteItem(deleted);
        history->pushAddItem(deletedTwice);
        history->pushDeleteItem(deletedTwice);
        // A second delete step for an item that is already out of the scene.
        history->pushDeleteItem(deletedTwice);
        history->pushAddItem(undone);
        history->mainStack()->undo();
        QVERIFY(shown && undone && deleted && deletedTwice);
    }
    QVERIFY(shown.isNull());
    QVERIFY(undone.isNull());
    QVERIFY(deleted.isNull());
    QVERIFY(deletedTwice.isNull());
}

void TestUndoCommands::itemDeletedElsewhereIsNotDeletedAgain()
{
    DocumentFixture fixture;
    QPointer<GraphicsItem> item = fixture.newRectItem("Rectangle 1", QRectF(1, 1, 10, 10));
    fixture.history()->pushAddItem(item);
    // The item dies outside the history; the undo and redo that follow run on a step whose item is
    // gone and must not touch it.
    delete item.data();
    fixture.history()->mainStack()->undo();
    fixture.history()->mainStack()->redo();

    // A new project: the old picture takes its items along before the stacks are cleared.
    QPointer<GraphicsItem> shown = fixture.newRectItem("Rectangle 2", QRectF(1, 1, 10, 10));
    fixture.history()->pushAddItem(shown);
    // The item is still shown when the new project replaces the picture; the test expects it
    // destroyed and the main stack emptied.
    fixture.document()->createProject("/tmp/other.png", QImage(8, 8, QImage::Format_RGB32), false);
    QVERIFY(shown.isNull());
    QCOMPARE(fixture.history()->mainStack()->count(), 0);
}

void TestUndoCommands::itemStepTextsShowNamesAsData()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    // The name carries format specifiers, so any text built by formatting with it would show
    // something other than the name itself.
    GraphicsItem *item = fixture.newRectItem(hostileName, QRectF(1, 1, 10, 10));
    // Step texts print the item's pointer in brackets after its name.
    const QString pointer = QStringLiteral(" (") + pointerToString(item) + ")";

    MessageCapture messages;
    history->pushAddItem(item);
    const QUndoCommand *step = history->mainStack()->command(0);
    QVERIFY2(step->text().startsWith("GraphicsItemCommand::redo\t\tAdd item: " + hostileName +
                                     pointer + "\t Properties{   "),
             qPrintable(step->text()));
    QVERIFY(step->text().endsWith('}'));
    QVERIFY(step->text().contains("   Name: " + variantToString(hostileName)));
    // The same text must also go out as an info message, compared with runs of whitespace
    // collapsed.
    QVERIFY(messages.contains(QtInfoMsg, step->text().simplified()));

    history->mainStack()->undo();
    // The undo text ends after the pointer, without the Properties block.
    QCOMPARE(step->text(), "GraphicsItemCommand::undo\t\tAdd item: " + hostileName + pointer);
    history->mainStack()->redo();

    history->pushPropertyChange(item->object(), PropertyKey::FillColor, QColor(Qt::blue));
    QVERIFY(history->mainStack()->command(1)->text().contains("\titem: " + hostileName + " key:"));
}

// Columns: whether the second change targets the other item, its key, whether a save or another
// step comes between the two changes, and how many steps the changes leave. Expected merges: the
// key is compared by its text, not by its buffer, since FillColorX cut to nine characters still
// merges; the full length counts, since Fill does not merge; and neither change crosses a save.
void TestUndoCommands::propertyMerging_data()
{
    QTest::addColumn<bool>("otherObject");
    QTest::addColumn<QByteArray>("secondKey");
    QTest::addColumn<bool>("savedBetween");
    QTest::addColumn<bool>("stepBetween");
    QTest::addColumn<int>("steps");

    QTest::newRow("same object and key") << false << QByteArray("FillColor") << false << false << 1;
    QTest::newRow("same key from another buffer")
            << false << QByteArray("FillColorX").left(9) << false << false << 1;
    QTest::newRow("other key") << false << QByteArray("OutlineColor") << false << false << 2;
    QTest::newRow("key sharing a prefix") << false << QByteArray("Fill") << false << false << 2;
    QTest::newRow("other object") << true << QByteArray("FillColor") << false << false << 2;
    QTest::newRow("saved in between") << false << QByteArray("FillColor") << true << false << 2;
    // The extra change step makes the third.
    QTest::newRow("other step in between")
            << false << QByteArray("FillColor") << false << true << 3;
}

void TestUndoCommands::propertyMerging()
{
    QFETCH(bool, otherObject);
    QFETCH(QByteArray, secondKey);
    QFETCH(bool, savedBetween);
    QFETCH(bool, stepBetween);
    QFETCH(int, steps);

    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    GraphicsItem *first = fixture.newRectItem("Rectangle 1", QRectF(1, 1, 10, 10));
    GraphicsItem *second = fixture.newRectItem("Rectangle 2", QRectF(1, 1, 10, 10));
    history->pushAddItem(first);
    history->pushAddItem(second);
    // Both add steps come before the property changes, so counting from here gives only the steps
    // made by the changes.
    const int added = history->mainStack()->count();
    const QVariant original = first->object()->value(PropertyKey::FillColor);

    history->pushPropertyChange(first->object(), PropertyKey::FillColor, QColor(Qt::green));
    if (savedBetween)
        history->setClean();
    if (stepBetween)
        history->pushChangeItem(first, 0, first->rect());
    GraphicsObject *target = otherObject ? second->object() : first->object();
    // Only then does the second change replace the green on the first item's FillColor.
    const bool secondHitsFirst = !otherObject && secondKey == "FillColor";
    // QLatin1String only points at the QByteArray's bytes, so the step must copy the key if it is
    // to survive the fill below.
    const QLatin1String key(secondKey.constData(), secondKey.size());
    history->pushPropertyChange(target, key, QColor(Qt::blue));
    // The buffer of the key is gone; the step kept its own.
    secondKey.fill('?');
    QCOMPARE(history->mainStack()->count() - added, steps);

    // Undoing every step after the adds must bring back the original fill, whether the changes
    // merged or not.
    history->mainStack()->setIndex(added);
    QCOMPARE(first->object()->value(PropertyKey::FillColor), original);
    history->mainStack()->setIndex(added + steps);
    QCOMPARE(first->object()->value(PropertyKey::FillColor),
             QVariant(secondHitsFirst ? QColor(Qt::blue) : QColor(Qt::green)));
}

void TestUndoCommands::propertyTexts()
{
    // Built outside any document and history, so redo, mergeWith and undo are called directly.
    GraphicsObject object(GraphicsObject::Item, hostileName);
    object.setValue(PropertyKey::Opacity, 100);
    PropertiesCommand command(&object, PropertyKey::Opacity, 40);
    const QString head = "\titem: " + hostileName + " key: Opacity new value: ";

    command.redo();
    QCOMPARE(command.text(), "PropertiesCommand::redo" + head + variantToString(40) +
                                     " old value: " + variantToString(100));
    PropertiesCommand newer(&object, PropertyKey::Opacity, 10);
    QVERIFY(command.mergeWith(&newer));
    // Merging takes the newer step's value as its new one and keeps the original 100 as the old
    // one.
    QCOMPARE(command.text(), "PropertiesCommand::mergeWith" + head + variantToString(10) +
                                     " old value: " + variantToString(100));
    command.undo();
    // After undo the text swaps the two: new value is the one just set back, old value the one it
    // replaced.
    QCOMPARE(command.text(), "PropertiesCommand::undo" + head + variantToString(100) +
                                     " old value: " + variantToString(10));
    // Undo of a merged step returns to the value from before the first change, skipping 40.
    QCOMPARE(object.value(PropertyKey::Opacity).toInt(), 100);
}

void TestUndoCommands::propertyMissingBeforeIsInvalidAfterUndo()
{
    GraphicsObject object(GraphicsObject::Item, "Star 1");
    PropertiesCommand command(&object, PropertyKey::OutlineColor, QColor(Qt::red));
    command.redo();
    command.undo();
    // The object had no OutlineColor before the step ran.
    QVERIFY(!object.value(PropertyKey::OutlineColor).isValid());
}

// Columns: the second command's type, whether it watches the other item, whether that item has a
// new step pending, and whether merging is expected; it is expected only with the first command's
// type 0, the same item and nothing pending.
void TestUndoCommands::textMerging_data()
{
    QTest::addColumn<int>("secondType");
    QTest::addColumn<bool>("otherItem");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("merges");

    QTest::newRow("same kind, same item") << 0 << false << false << true;
    QTest::newRow("other kind") << 2 << false << false << false;
    QTest::newRow("other item") << 0 << true << false << false;
    QTest::newRow("new step pending") << 0 << false << true << false;
}

void TestUndoCommands::textMerging()
{
    QFETCH(int, secondType);
    QFETCH(bool, otherItem);
    QFETCH(bool, pending);
    QFETCH(bool, merges);

    const std::unique_ptr<GraphicsTextItem> item(newTextItem("Text 1", "a"));
    const std::unique_ptr<GraphicsTextItem> other(newTextItem("Text 2", "a"));
    // The command's old and new text come from the item: going by textTexts, the item keeps the
    // text from before its latest setText, so this command steps from empty to "a".
    TextChangedCommand command(item.get(), 0);
    GraphicsTextItem *target = otherItem ? other.get() : item.get();
    target->setText("ab");
    target->setNewStepPending(pending);
    const TextChangedCommand newer(target, secondType);

    QCOMPARE(command.mergeWith(&newer), merges);
    command.undo();
    QCOMPARE(item->toPlainText(), QString());
    command.redo();
    // A merged command redoes to the newer text "ab"; an unmerged one keeps its own "a".
    QCOMPARE(item->toPlainText(), QString(merges ? "ab" : "a"));
}

void TestUndoCommands::textTexts()
{
    const std::unique_ptr<GraphicsTextItem> item(newTextItem("Text 1", "a"));
    // The "%1" must appear verbatim in every text below, showing that the text is not used as a
    // format string.
    item->setText("a%1");
    TextChangedCommand command(item.get(), 1);
    QCOMPARE(command.id(), 18);
    QCOMPARE(command.text(), QString("TextChangedCommand::TextChangedCommand old: a new: a%1"));
    command.undo();
    QCOMPARE(command.text(), QString("TextChangedCommand::undo\t\ttext: 1\ta"));
    command.redo();
    QCOMPARE(command.text(), QString("TextChangedCommand::redo\t\ttext: 1\ta%1"));
}

// Undoing 200 mixed steps one at a time passes through every earlier state, and redoing them
// passes through every later one.
void TestUndoCommands::mixedStepsRoundTrip()
{
    // The picture is 96 by 64; randomRect yields x from 0 to 79, y from 0 to 49 and sides from 4
    // to 33, so items may run past the edges.
    DocumentFixture fixture(QSize(96, 64));
    UndoHistory *history = fixture.history();
    QUndoStack *stack = history->mainStack();
    // A fixed seed repeats the same sequence of steps, so a failure can be reproduced.
    QRandomGenerator random(20261213);
    QList<QPointer<GraphicsItem>> all;
    // states[i] is the picture at stack index i; index 0 is the empty picture.
    QVector<PictureState> states{pictureState(fixture, all)};

    auto shownItems = [&all] {
        QList<GraphicsItem *> shown;
        for (GraphicsItem *item : qAsConst(all)) {
            if (item && item->scene())
                shown.append(item);
        }
        return shown;
    };
    auto randomRect = [&random] {
        return QRectF(random.bounded(80), random.bounded(50), 4 + random.bounded(30),
                      4 + random.bounded(30));
    };

    // Counts steps on the stack, not turns of the loop: a change that merges leaves the count as
    // it was, so there may be more than 200 turns.
    while (stack->count() < 200) {
        const QList<GraphicsItem *> shown = shownItems();
        // With no item shown the only choice is to add one; otherwise each of six kinds is equally
        // likely, and 5 falls to the default deletion.
        const int kind = shown.isEmpty() ? 0 : int(random.bounded(6));
        GraphicsItem *item = shown.isEmpty() ? nullptr : shown.at(random.bounded(shown.size()));
        switch (kind) {
        case 0: {
            GraphicsItem *added = fixture.newRectItem(
                    QStringLiteral("Rectangle %1").arg(all.size()), randomRect());
            // Items stack by "ZIndex"; equal ones by the order they joined the scene.
            added->object()->setValue(PropertyKey::ZIndex, all.size());
            all.append(added);
            history->pushAddItem(added);
            break;
        }
        case 1: {
            const QRectF before = item->rect();
            // bounded(9) - 4 moves each axis by -4 to 4.
            item->setRect(before.translated(random.bounded(9) - 4, random.bounded(9) - 4));
            // The item has already been changed; the push gets the old rect and the angle the item
            // keeps.
            history->pushChangeItem(item, item->rotation(), before);
            break;
        }
        case 2: {
            const QRectF before = item->rect();
            item->setRect(randomRect());
            history->pushChangeItem(item, item->rotation(), before);
            break;
        }
        case 3: {
            const double before = item->rotation();
            item->setRotation(random.bounded(360));
            // Here the angle is the old value and the rect the unchanged one.
            history->pushChangeItem(item, before, item->rect());
            break;
        }
        case 4:
            history->pushPropertyChange(item->object(),
                                        random.bounded(2) ? PropertyKey::FillColor
                                                          : PropertyKey::OutlineColor,
                                        QColor::fromRgb(random.generate()));
            break;
        default:
            history->pushDeleteItem(item);
            break;
        }
        // A merged change stands for its step: the state after it replaces the step's.
        states.resize(stack->index());
        states.append(pictureState(fixture, all));
    }

    // Each undo brings the stack from index to index - 1; with 200 steps the first undo compares
    // against states[199] and the last against states[0].
    for (int index = stack->count(); index > 0; --index) {
        stack->undo();
        const QString difference =
                describeDifference(pictureState(fixture, all), states.at(index - 1));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QString("undo to %1: %2").arg(index - 1).arg(difference)));
    }
    // Each redo brings the stack to index, so it compares against states[index], ending at
    // states[200].
    for (int index = 1; index <= stack->count(); ++index) {
        stack->redo();
        const QString difference = describeDifference(pictureState(fixture, all), states.at(index));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QString("redo to %1: %2").arg(index).arg(difference)));
    }
}

LUMOGRAPH_TEST_MAIN(TestUndoCommands)

#include "tst_undocommands.moc"
