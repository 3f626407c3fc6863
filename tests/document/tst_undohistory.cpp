/*
 * Tests the undo machinery: CommandHandler, which wraps one command with its children and an
 * optional follower, and UndoHistory, which keeps a main and a collage stack in one undo group.
 * JournalCommand writes each redo, undo, loss and deletion into a shared string list, so a test
 * compares the exact order of calls. The helpers push text adds, moves and single key presses
 * through UndoHistory. The text tests check when typing joins an earlier step as its follower and
 * when it becomes a step of its own, and when removing an emptied text is attached. The other
 * tests cover the clean state per active stack, clearing, arrow geometry steps and rotate
 * directions.
 */
#include <QPointer>
#include <QUndoCommand>
#include <QtTest>
#include <memory>

#include "canvas/renderengine.h"
#include "document/commandhandler.h"
#include "document/document.h"
#include "document/graphicsitemcommand.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undocommandid.h"
#include "document/undohistory.h"
#include "graphics/graphicsarrowitem.h"
#include "graphics/graphicstextitem.h"
#include "support/documentfixture.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"

namespace {

// Writes what runs into a shared journal, so a test sees the order of redo, undo and deletion.
class JournalCommand : public QUndoCommand
{
public:
    // The text starts as name::ctor, so a test can tell whether redo ran during the push. With the
    // default id of -1, QUndoStack never tries to merge the command.
    JournalCommand(QStringList *journal, const QString &name, int id = -1,
                   QUndoCommand *parent = nullptr)
        : QUndoCommand(name + QLatin1String("::ctor"), parent)
        , m_journal(journal)
        , m_name(name)
        , m_id(id)
    {}
    // Deletions are logged, so a test can count which commands the handler or the stack deleted.
    ~JournalCommand() override { m_journal->append(m_name + QLatin1String(" deleted")); }

    void redo() override
    {
        // Only the operation named in m_losesPictureOn takes this path; with it empty, neither
        // "redo" nor "undo" matches.
        if (losesPicture("redo"))
            return;
        m_journal->append(m_name + QLatin1String(" redo"));
        // The text shows which operation last reached the command, e.g. "a::redo", so a test can
        // see what a handler mirrors.
        setText(m_name + QLatin1String("::redo"));
    }
    void undo() override
    {
        if (losesPicture("undo"))
            return;
        m_journal->append(m_name + QLatin1String(" undo"));
        setText(m_name + QLatin1String("::undo"));
    }
    int id() const override { return m_id; }
    // Merges only with another JournalCommand, and only while m_mergeable is set. The text records
    // both names, e.g. "first::mergeWith second".
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *newer = dynamic_cast<const JournalCommand *>(other);
        if (!m_mergeable || !newer)
            return false;
        setText(m_name + QLatin1String("::mergeWith ") + newer->m_name);
        return true;
    }

    // Public, so a test can turn merging on and off between calls.
    bool m_mergeable = false;
    // The operation that finds the command's picture lost: it changes nothing and drops the step.
    QString m_losesPictureOn;

private:
    // Logs "lost" and marks the command obsolete. QUndoStack then removes an obsolete command
    // after undo or redo, which is how the step disappears from the stack.
    bool losesPicture(const char *operation)
    {
        if (m_losesPictureOn != QLatin1String(operation))
            return false;
        m_journal->append(m_name + QLatin1String(" lost"));
        setObsolete(true);
        return true;
    }

    // Not owned. The destructor writes to it, so the journal must outlive every command that
    // points at it.
    QStringList *m_journal;
    QString m_name;
    int m_id;
};

GraphicsTextItem *newTextItem(const QString &name)
{
    // Neither the object nor the item has a parent, so whoever adds the item to the history is
    // responsible for it.
    return new GraphicsTextItem(new GraphicsObject(GraphicsObject::Item, name), nullptr);
}

GraphicsTextItem *addText(UndoHistory *history)
{
    GraphicsTextItem *text = newTextItem("Text 1");
    history->pushAddItem(text);
    return text;
}

// A text added and then moved as a step of its own, so typing into it no longer joins the add.
GraphicsTextItem *addMovedText(UndoHistory *history)
{
    GraphicsTextItem *text = addText(history);
    // After the add and this move the main stack holds 2 steps. One burst of typing then makes 3,
    // as pendingNewStepStartsAStep checks.
    history->pushChangeItem(text, 0, QRectF(5, 5, 0, 0));
    return text;
}

// Stands for one key press in the item's editor.
void typeInto(UndoHistory *history, GraphicsTextItem *item, const QString &text,
              TextEdit::TypeChanged type)
{
    // The item already holds the new text when the change is pushed, as it would after a real key
    // press.
    item->setText(text);
    history->pushTextChange(item, type);
}

const CommandHandler *stepAt(UndoHistory *history, int index)
{
    // Gives nullptr when the command at that index is not a CommandHandler. The tests dereference
    // it, so they rely on every main-stack step being a handler.
    return dynamic_cast<const CommandHandler *>(history->mainStack()->command(index));
}

} // namespace

class TestUndoHistory : public QObject
{
    Q_OBJECT

private slots:
    void handlerSkipsOnlyTheFirstRedo_data();
    void handlerSkipsOnlyTheFirstRedo();
    void handlerRunsFollowerAndChildrenInOrder();
    void handlerMergesOnlyHandlers();
    void handlerDropsAStepThatLostAPicture_data();
    void handlerDropsAStepThatLostAPicture();
    void handlerDeletesWhatItOwns();

    void cleanStateFollowsTheActiveStack();
    void clearEmptiesBothStacks();

    void typingJoinsTheTextAddStep();
    void typingIntoAnotherTextIsAStepOfItsOwn();
    void typingOfAnotherKindBecomesAStep();
    void typingWithEverythingUndoneBecomesAStep();
    void pendingNewStepStartsAStep();
    void emptiedTextIsRemovedWithTheLastDeletion();
    void removalIsNotAttachedWhenTheStackCanRedo();

    void arrowStepsOnlyForArrows();
    void rotateIgnoresUnknownDirections();
};

// skip true means the push's own redo is skipped: nothing is logged and the text stays "a::ctor".
// skip false runs it and logs "a redo".
void TestUndoHistory::handlerSkipsOnlyTheFirstRedo_data()
{
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QStringList>("afterPush");
    QTest::addColumn<QString>("textAfterPush");

    QTest::newRow("shown already") << true << QStringList() << "a::ctor";
    QTest::newRow("runs") << false << QStringList{"a redo"} << "a::redo";
}

void TestUndoHistory::handlerSkipsOnlyTheFirstRedo()
{
    QFETCH(bool, skip);
    QFETCH(QStringList, afterPush);
    QFETCH(QString, textAfterPush);

    QStringList journal;
    QUndoStack stack;
    stack.push(new CommandHandler(new JournalCommand(&journal, "a"), skip));
    QCOMPARE(journal, afterPush);
    QCOMPARE(stack.command(0)->text(), textAfterPush);

    // The skip affects only the first redo: in both rows a later undo and redo both run.
    journal.clear();
    stack.undo();
    stack.redo();
    QCOMPARE(journal, (QStringList{"a undo", "a redo"}));
    QCOMPARE(stack.command(0)->text(), QString("a::redo"));
}

// Undo is expected to run the children, then the follower, then the main command; redo runs them
// in the reverse order. The handler's text mirrors the main command's.
void TestUndoHistory::handlerRunsFollowerAndChildrenInOrder()
{
    QStringList journal;
    auto *handler = new CommandHandler(new JournalCommand(&journal, "main"), false);
    new JournalCommand(&journal, "child", -1, handler);
    QUndoStack stack;
    stack.push(handler);
    // The follower is set after the push, so only the undo and redo that come later run it.
    handler->setFollower(new CommandHandler(new JournalCommand(&journal, "follower"), false));

    // Clearing drops what the push ran, so only the undo is compared.
    journal.clear();
    stack.undo();
    QCOMPARE(journal, (QStringList{"child undo", "follower undo", "main undo"}));
    QCOMPARE(handler->text(), QString("main::undo"));
    journal.clear();
    stack.redo();
    QCOMPARE(journal, (QStringList{"main redo", "follower redo", "child redo"}));
}

// In each row the parts that ran before the lost one are run back in reverse. For example,
// "command, undo" undoes the child and the follower, main is lost, then the follower and the child
// are redone. Redo starts with main, so a loss there runs nothing else.
void TestUndoHistory::handlerDropsAStepThatLostAPicture_data()
{
    QTest::addColumn<bool>("inFollower");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("ran");

    // What ran before the part that lost its picture is put back: the step leaves as it stood.
    QTest::newRow("follower, undo")
            << true << "undo" << QStringList{"child undo", "follower lost", "child redo"};
    QTest::newRow("command, undo") << false << "undo"
                                   << QStringList{"child undo", "follower undo", "main lost",
                                                  "follower redo", "child redo"};
    QTest::newRow("follower, redo")
            << true << "redo" << QStringList{"main redo", "follower lost", "main undo"};
    QTest::newRow("command, redo") << false << "redo" << QStringList{"main lost"};
}

void TestUndoHistory::handlerDropsAStepThatLostAPicture()
{
    QFETCH(bool, inFollower);
    QFETCH(QString, operation);
    QFETCH(QStringList, ran);

    QStringList journal;
    auto *main = new JournalCommand(&journal, "main");
    auto *handler = new CommandHandler(main, false);
    new JournalCommand(&journal, "child", -1, handler);
    auto *follower = new JournalCommand(&journal, "follower");
    QUndoStack stack;
    stack.push(handler);
    handler->setFollower(new CommandHandler(follower, false));
    // Redo rows undo once first, so that there is something to redo.
    if (operation == QLatin1String("redo"))
        stack.undo();
    (inFollower ? follower : main)->m_losesPictureOn = operation;

    journal.clear();
    if (operation == QLatin1String("redo"))
        stack.redo();
    else
        stack.undo();
    // Only the prefix is compared, because the deletion lines follow it.
    QCOMPARE(journal.mid(0, ran.size()), ran);
    // The step was dropped, and its three commands (main, child and follower) were logged as
    // deleted.
    QCOMPARE(stack.count(), 0);
    QCOMPARE(journal.mid(ran.size()).filter(QStringLiteral(" deleted")).size(), 3);
}

// A bare command with the same id is refused even while first is mergeable, and another handler is
// accepted. The resulting text shows that the wrapped commands do the merge: first merges with
// second's wrapped command. The handler reports the wrapped id, 42.
void TestUndoHistory::handlerMergesOnlyHandlers()
{
    QStringList journal;
    auto *first = new JournalCommand(&journal, "first", 42);
    first->m_mergeable = true;
    CommandHandler handler(first, false);

    JournalCommand bare(&journal, "bare", 42);
    QVERIFY(!handler.mergeWith(&bare));

    const CommandHandler other(new JournalCommand(&journal, "second", 42), false);
    QCOMPARE(handler.id(), 42);
    QVERIFY(handler.mergeWith(&other));
    QCOMPARE(handler.text(), QString("first::mergeWith second"));

    // With the wrapped command no longer mergeable, the handler refuses too, so it does not merge
    // on its own.
    first->m_mergeable = false;
    QVERIFY(!handler.mergeWith(&other));
}

void TestUndoHistory::handlerDeletesWhatItOwns()
{
    QStringList journal;
    {
        CommandHandler handler(new JournalCommand(&journal, "main"), false);
        handler.setFollower(new CommandHandler(new JournalCommand(&journal, "old"), false));
        // Replacing the follower deletes the old one at once.
        handler.setFollower(new CommandHandler(new JournalCommand(&journal, "new"), false));
        QCOMPARE(journal, QStringList{"old deleted"});
        // Setting the current follower again must not delete it, or the handler would keep a
        // deleted follower.
        handler.setFollower(handler.follower());
        QCOMPARE(journal, QStringList{"old deleted"});
    }
    // On destruction the handler deletes its follower before its main command.
    QCOMPARE(journal, (QStringList{"old deleted", "new deleted", "main deleted"}));
}

void TestUndoHistory::cleanStateFollowsTheActiveStack()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    QVERIFY(history->isClean());

    GraphicsItem *item = fixture.newRectItem("Rectangle 1", QRectF(1, 1, 10, 10));
    history->pushAddItem(item);
    QVERIFY(!history->isClean());
    history->setClean();
    QVERIFY(history->isClean());
    // After the add and this change the main stack index is 2, which is checked once the collage
    // stack is active.
    history->pushPropertyChange(item->object(), PropertyKey::Opacity, 50);
    QVERIFY(!history->isClean());

    // The collage editor in use: undo and the clean state act on its stack only.
    history->undoGroup()->setActiveStack(history->collageStack());
    // The collage stack is empty, so it counts as clean while main does not.
    QVERIFY(history->isClean());
    // Undo goes to the collage stack only: the main index stays 2 and the opacity stays 50.
    history->undoGroup()->undo();
    QCOMPARE(history->mainStack()->index(), 2);
    QCOMPARE(item->object()->value(PropertyKey::Opacity).toInt(), 50);

    history->undoGroup()->setActiveStack(nullptr);
    QVERIFY(!history->isClean());
    // With no active stack, setClean does not mark main clean, as the check after reactivating
    // main shows.
    history->setClean();
    history->undoGroup()->setActiveStack(history->mainStack());
    QVERIFY(!history->isClean());
    history->undoGroup()->undo();
    // Undoing the opacity step brings back the earlier opacity of 100.
    QCOMPARE(item->object()->value(PropertyKey::Opacity).toInt(), 100);
}

void TestUndoHistory::clearEmptiesBothStacks()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    // The QPointer turns null when the item is deleted, so the test can see that clearing deleted
    // it.
    QPointer<GraphicsItem> item = fixture.newRectItem("Rectangle 1", QRectF(1, 1, 10, 10));
    history->pushAddItem(item);
    history->collageStack()->push(new QUndoCommand("collage"));
    history->undoGroup()->undo();

    history->clear();
    QCOMPARE(history->mainStack()->count(), 0);
    QCOMPARE(history->collageStack()->count(), 0);
    // Cleared while still in the picture, the item went with the step that added it.
    QVERIFY(item.isNull());
}

// Three key presses on a freshly added text leave one step. The typing hangs off the add as a
// follower with the TextChanged id.
void TestUndoHistory::typingJoinsTheTextAddStep()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    GraphicsTextItem *text = addText(history);

    typeInto(history, text, "a", TextEdit::Typing);
    typeInto(history, text, "ab", TextEdit::Typing);
    typeInto(history, text, "abc", TextEdit::Typing);
    QCOMPARE(history->mainStack()->count(), 1);
    const CommandHandler *add = stepAt(history, 0);
    QVERIFY(add->follower());
    QCOMPARE(add->follower()->id(), int(UndoCommandId::TextChanged));

    // One undo removes both the text and the item from the scene, and one redo restores both.
    history->mainStack()->undo();
    QCOMPARE(text->toPlainText(), QString());
    QVERIFY(!text->scene());
    history->mainStack()->redo();
    QCOMPARE(text->toPlainText(), QString("abc"));
    QCOMPARE(text->scene(), fixture.document()->renderEngine());
}

void TestUndoHistory::typingIntoAnotherTextIsAStepOfItsOwn()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    GraphicsTextItem *first = addMovedText(history);
    typeInto(history, first, "a", TextEdit::Typing);
    GraphicsTextItem *second = newTextItem("Text 2");
    history->pushAddItem(second);

    // The second text's add step is on top; the first text's edit does not join it.
    typeInto(history, first, "ab", TextEdit::Typing);
    // The steps are: add 1, move 1, type "a", add 2, and type "ab" as its own step. Index 3 is the
    // second text's add, which gains no follower.
    QCOMPARE(history->mainStack()->count(), 5);
    QVERIFY(!stepAt(history, 3)->follower());

    // The first undo reverts only the latest typing. The second removes the second text and leaves
    // the first text's "a".
    history->mainStack()->undo();
    QCOMPARE(first->toPlainText(), QString("a"));
    QCOMPARE(second->scene(), fixture.document()->renderEngine());
    history->mainStack()->undo();
    QVERIFY(!second->scene());
    QCOMPARE(first->toPlainText(), QString("a"));
}

void TestUndoHistory::typingOfAnotherKindBecomesAStep()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    GraphicsTextItem *text = addText(history);

    typeInto(history, text, "a", TextEdit::Typing);
    typeInto(history, text, "ab", TextEdit::Typing);
    // A deletion after typing starts a new step. The second deletion joins it, so there are 2
    // steps and the top one has the TextDeletion id.
    typeInto(history, text, "a", TextEdit::Deletion);
    typeInto(history, text, "", TextEdit::Deletion);
    QCOMPARE(history->mainStack()->count(), 2);
    QCOMPARE(history->mainStack()->command(1)->id(), int(UndoCommandId::TextDeletion));

    history->mainStack()->undo();
    QCOMPARE(text->toPlainText(), QString("ab"));
}

void TestUndoHistory::typingWithEverythingUndoneBecomesAStep()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    history->pushAddItem(fixture.newRectItem("Rectangle 1", QRectF(1, 1, 10, 10)));
    history->pushAddItem(newTextItem("Text 1"));
    // Index 0 leaves both adds undone, so the next push discards them, as QUndoStack does.
    history->mainStack()->setIndex(0);

    // The item is never added to the document, so the unique_ptr owns it. history->clear() runs
    // first, so no step is left referring to the item when it is deleted.
    const std::unique_ptr<GraphicsTextItem> text(newTextItem("Text 2"));
    typeInto(history, text.get(), "x", TextEdit::Typing);
    QCOMPARE(history->mainStack()->count(), 1);
    QCOMPARE(history->mainStack()->command(0)->id(), int(UndoCommandId::TextChanged));
    history->clear();
}

// Add and move make 2 steps, and "a" and "ab" form step 3. The pending flag makes "abc" start step
// 4 and is reset, so "abcd" joins step 4.
void TestUndoHistory::pendingNewStepStartsAStep()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    GraphicsTextItem *text = addMovedText(history);

    typeInto(history, text, "a", TextEdit::Typing);
    typeInto(history, text, "ab", TextEdit::Typing);
    QCOMPARE(history->mainStack()->count(), 3);
    text->setNewStepPending(true);
    typeInto(history, text, "abc", TextEdit::Typing);
    QCOMPARE(history->mainStack()->count(), 4);
    QVERIFY(!text->isNewStepPending());
    typeInto(history, text, "abcd", TextEdit::Typing);
    QCOMPARE(history->mainStack()->count(), 4);

    // One undo reverts both "abc" and "abcd".
    history->mainStack()->undo();
    QCOMPARE(text->toPlainText(), QString("ab"));
}

void TestUndoHistory::emptiedTextIsRemovedWithTheLastDeletion()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    GraphicsTextItem *text = addMovedText(history);
    typeInto(history, text, "a", TextEdit::Typing);
    typeInto(history, text, "", TextEdit::Deletion);

    // The removal takes the item out of the scene at once. It is attached as the follower of the
    // top deletion step rather than pushed, so the count stays 4.
    history->attachTextItemRemoval(text);
    QVERIFY(!text->scene());
    QCOMPARE(history->mainStack()->count(), 4);
    QVERIFY(stepAt(history, 3)->follower());

    // One undo puts the item back in the scene and restores "a".
    history->mainStack()->undo();
    QCOMPARE(text->scene(), fixture.document()->renderEngine());
    QCOMPARE(text->toPlainText(), QString("a"));
}

void TestUndoHistory::removalIsNotAttachedWhenTheStackCanRedo()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    GraphicsTextItem *text = addMovedText(history);
    typeInto(history, text, "a", TextEdit::Typing);
    typeInto(history, text, "", TextEdit::Deletion);
    // A further move is pushed and undone, so the stack can redo when the removal is attached.
    history->pushChangeItem(text, 0, QRectF(5, 5, 0, 0));
    history->mainStack()->undo();

    // With redo possible nothing is attached: step 3 keeps no follower and the item stays in the
    // scene.
    history->attachTextItemRemoval(text);
    QVERIFY(!stepAt(history, 3)->follower());
    QCOMPARE(text->scene(), fixture.document()->renderEngine());
}

void TestUndoHistory::arrowStepsOnlyForArrows()
{
    DocumentFixture fixture;
    UndoHistory *history = fixture.history();
    auto *arrow =
            new GraphicsArrowItem(new GraphicsObject(GraphicsObject::Item, "Arrow 1"), nullptr);
    arrow->setRectFromPoints(QPointF(1, 2), QPointF(30, 20), Qt::NoModifier);
    GraphicsItem *rect = fixture.newRectItem("Rectangle 1", QRectF(1, 1, 10, 10));
    history->pushAddItem(arrow);
    history->pushAddItem(rect);

    // The rectangle is not an arrow, so nothing is pushed and the count stays 2.
    history->pushChangeArrow(rect, {QPointF(0, 0), QPointF(5, 5)});
    QCOMPARE(history->mainStack()->count(), 2);

    // The arrow is moved first; the push receives the old points. Pushing leaves the current end
    // point at (40, 10), and undo goes back to the old points.
    arrow->setRectFromPoints(QPointF(4, 4), QPointF(40, 10), Qt::NoModifier);
    history->pushChangeArrow(arrow, {QPointF(1, 2), QPointF(30, 20)});
    QCOMPARE(history->mainStack()->count(), 3);
    QCOMPARE(arrow->endPoint(), QPointF(40, 10));
    history->mainStack()->undo();
    QCOMPARE(arrow->startPoint(), QPointF(1, 2));
    QCOMPARE(arrow->endPoint(), QPointF(30, 20));
    history->mainStack()->redo();
    QCOMPARE(arrow->startPoint(), QPointF(4, 4));
}

void TestUndoHistory::rotateIgnoresUnknownDirections()
{
    DocumentFixture fixture;
    MessageCapture messages;
    // Neither 2 nor -1 is accepted: no step is pushed, and the captured messages hold no warning
    // naming RotateCommand.
    fixture.history()->pushRotate(2);
    fixture.history()->pushRotate(-1);
    QCOMPARE(fixture.history()->mainStack()->count(), 0);
    QVERIFY(!messages.contains(QtWarningMsg, "RotateCommand"));
}

LUMOGRAPH_TEST_MAIN(TestUndoHistory)

#include "tst_undohistory.moc"
