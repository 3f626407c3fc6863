/*
 * Tests the canvas text item, whose editor is a TextEdit embedded through a QGraphicsProxyWidget
 * child. The tests cover how the item grows, how typing becomes undo steps, how it handles
 * selection, hovering, properties, pasting, cloning and logging. addTextItem builds an item the
 * way the text tool does: its object is flagged new, and it is selected and put in the scene at
 * once. A connection pushes the AddItem step when the item reports the Created state, so the
 * history gains a step only once text is committed. init gives every test a fresh document over a
 * 400x300 white picture with the text tool active. initTestCase installs the light style once and
 * enables info-level logging. Tests that need the visible view call showView, and addIdleTextItem
 * leaves a written, deselected item under the select tool.
 */
#include <QClipboard>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QTextBlock>
#include <QUndoStack>
#include <QtTest>
#include <functional>

#include "app/application.h"
#include "canvas/renderengine.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undocommandid.h"
#include "document/undohistory.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicspenlayer.h"
#include "graphics/graphicstextitem.h"
#include "graphics/shadow.h"
#include "styles/orbstylemanager.h"
#include "support/canvastest.h"
#include "support/cpuclock.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"
#include "theme/lightstyle.h"

namespace {

// hoverFrameShown counts viewport pixels of exactly this colour, so the tests expect the hover
// frame to be drawn in it.
const QColor textItemTestAccent(0x77, 0xC1, 0x2D);

// Returns the first proxy-widget child, or nullptr when there is none, in which case editorOf
// returns nullptr as well.
QGraphicsProxyWidget *proxyOf(GraphicsTextItem *item)
{
    for (QGraphicsItem *child : item->childItems()) {
        if (auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(child))
            return proxy;
    }
    return nullptr;
}

TextEdit *editorOf(GraphicsTextItem *item)
{
    QGraphicsProxyWidget *proxy = proxyOf(item);
    return proxy ? qobject_cast<TextEdit *>(proxy->widget()) : nullptr;
}

// Walks every block and every fragment in document order. An empty block has no fragments and adds
// nothing.
QList<QTextCharFormat> allFragmentFormats(const QTextDocument *document)
{
    QList<QTextCharFormat> formats;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            formats.append(it.fragment().charFormat());
    }
    return formats;
}

QList<QTextBlockFormat> allBlockFormats(const QTextDocument *document)
{
    QList<QTextBlockFormat> formats;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        formats.append(block.blockFormat());
    return formats;
}

// Whether the canvas shows the item's hover frame: most of its top edge in the accent.
bool hoverFrameShown(const GraphicsTextItem *item)
{
    // The item's rect is mapped to the scene and then to view pixels. The accent pixels along its
    // top row are counted, and more than half the box width must match; a box 60 pixels wide needs
    // 31.
    const WorkplaceView *view = WorkplaceView::instance();
    const QRect box = view->mapFromScene(item->mapToScene(QRectF(QPointF(0, 0), item->size())))
                              .boundingRect();
    const QImage shot = view->viewport()->grab().toImage();
    int accent = 0;
    for (int x = box.left(); x <= box.right(); ++x)
        accent += shot.pixelColor(x, box.top()) == textItemTestAccent ? 1 : 0;
    return accent > box.width() / 2;
}

int stepId(QUndoStack *stack, int index)
{
    return stack->command(index)->id();
}

using ProxyAction = std::function<void(QGraphicsProxyWidget *)>;
using TextItemCheck = std::function<bool(GraphicsTextItem *)>;
using TextItemAction = std::function<void(GraphicsTextItem *)>;

} // namespace

// These declarations let the std::function aliases serve as QTest data columns and be read back
// with QFETCH.
Q_DECLARE_METATYPE(ProxyAction)
Q_DECLARE_METATYPE(TextItemCheck)
Q_DECLARE_METATYPE(TextItemAction)

class TestGraphicsTextItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void newItemIsPlaceholderWideAndGrows();
    void keysReachTheEditorThroughTheCanvas();
    void typingBecomesStepsOfTheHistory();
    void newStepAfterSelectionOrLeaving_data();
    void newStepAfterSelectionOrLeaving();
    void emptiedItemIsRemovedOnDeselect();
    void emptyNewItemIsOnlyDeselected();
    void idleItemSortsItsEditorsEvents_data();
    void idleItemSortsItsEditorsEvents();
    void pastedRichTextArrivesPlain();
    void longTextWithManyLines();
    void outlineFollowsSizeAndOpacity_data();
    void outlineFollowsSizeAndOpacity();
    void paragraphCaseAndColourProperties();
    void toolDecidesSelectionAndEditing();
    void deselectionEndsEditingFirst();
    void hoverFrameOnlyWhenIdleAndUnselected();
    void hoverFrameEndsWhenTheItemGoes_data();
    void hoverFrameEndsWhenTheItemGoes();
    void shadowIsNotCutAtTheItemEdge();
    void cloneCopiesTextAndWraps();
    void logKeepsTheNameLiteral();

private:
    GraphicsTextItem *addTextItem(const QPointF &at, const QString &name = "Text 1");
    void typeInto(GraphicsTextItem *item, const QString &text);
    // A text written and left, on the shown canvas under the select tool.
    GraphicsTextItem *addIdleTextItem();
    void pointAt(const QPointF &scenePos);
    void showView();
    RenderEngine *engine() const;
    QUndoStack *stack() const;

    Document *m_document = nullptr;
};

void TestGraphicsTextItem::initTestCase()
{
    // Info messages are enabled so that logKeepsTheNameLiteral can capture the item's property log
    // line.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=true"));
    auto *style = new LightStyle(styleManager());
    styleManager()->registerStyle(style);
    // setCurrentStyle returns whether the style was taken, and the test case stops here if it was
    // not.
    QVERIFY(styleManager()->setCurrentStyle(style->id()));
}

void TestGraphicsTextItem::init()
{
    // Clearing the clipboard keeps a paste in one test from seeing content left by another.
    QGuiApplication::clipboard()->clear();
    auto *app = Application::instance();
    m_document = app->createDocument();
    // Every document binds to the same WorkplaceView singleton, so view size, visibility and focus
    // carry over between tests.
    m_document->createRenderEngine(WorkplaceView::instance());
    m_document->createProject(QStringLiteral("/tmp/text.png"),
                              CanvasTest::filledImage(QSize(400, 300), Qt::white), false);
    engine()->setTool(Enums::Tool::Text);
}

RenderEngine *TestGraphicsTextItem::engine() const
{
    return m_document->renderEngine();
}

QUndoStack *TestGraphicsTextItem::stack() const
{
    return m_document->undoHistory()->mainStack();
}

// As the text tool adds one: in the scene at once, committed by its first character.
GraphicsTextItem *TestGraphicsTextItem::addTextItem(const QPointF &at, const QString &name)
{
    auto *object = new GraphicsObject(GraphicsObject::Item, name);
    object->setValue(PropertyKey::NewObjectFlag, true);
    // Size 20 is the point size that pastedRichTextArrivesPlain expects after pasting.
    object->setValue(PropertyKey::Size, 20);
    object->setValue(PropertyKey::FillColor, QColor(Qt::black));
    object->setValue(PropertyKey::Opacity, 100);
    object->setValue(PropertyKey::OutlineSize, 0);
    auto *item = new GraphicsTextItem(object, nullptr);
    item->moveTo(at, false);
    engine()->addGraphicsItem(item);
    UndoHistory *history = m_document->undoHistory();
    // Each time the item reports Created, the add step is pushed. An item that is never typed into
    // stays New and leaves the history empty.
    connect(item, &GraphicsItem::changedState, this, [history, item](GraphicsItem::State state) {
        if (state == GraphicsItem::Created)
            history->pushAddItem(item);
    });
    item->setSelected(true);
    return item;
}

void TestGraphicsTextItem::typeInto(GraphicsTextItem *item, const QString &text)
{
    // Keys go straight to the editor widget, bypassing the canvas;
    // keysReachTheEditorThroughTheCanvas covers that path.
    QTest::keyClicks(editorOf(item), text);
}

GraphicsTextItem *TestGraphicsTextItem::addIdleTextItem()
{
    showView();
    engine()->setTool(Enums::Tool::Select);
    // The frame and pen layers lie over the whole picture and take the hover themselves.
    engine()->frameLayer()->hide();
    engine()->penLayer()->hide();
    GraphicsTextItem *item = addTextItem(QPointF(100, 100));
    // Writing and then deselecting leaves the item with text, not editing and not selected.
    item->startEditing();
    typeInto(item, "Frame");
    item->setSelected(false);
    return item;
}

void TestGraphicsTextItem::pointAt(const QPointF &scenePos)
{
    // A move with no buttons held acts as hovering at that scene point.
    CanvasTest::sendMouse(WorkplaceView::instance(), QEvent::MouseMove, scenePos, Qt::NoButton,
                          Qt::NoButton);
}

void TestGraphicsTextItem::showView()
{
    WorkplaceView *view = WorkplaceView::instance();
    view->resize(500, 400);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    view->activateWindow();
    QApplication::setActiveWindow(view);
    QVERIFY(QTest::qWaitForWindowActive(view));
    // Centres the view on the middle of the 400x300 picture.
    view->centerOn(200, 150);
}

void TestGraphicsTextItem::newItemIsPlaceholderWideAndGrows()
{
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    QSignalSpy activated(item, &GraphicsTextItem::activateTextChanged);
    item->startEditing();
    TextEdit *editor = editorOf(item);
    // The placeholder width is the advance of "Hallo word" in the editor's font, rounded up.
    // oneLine is the height of one line of text, also rounded up.
    const int placeholder =
            qCeil(QFontMetricsF(editor->font()).horizontalAdvance(QStringLiteral("Hallo word")));
    const int oneLine = qCeil(editor->document()->size().height());

    QVERIFY(item->isEditing());
    // startEditing announces the change of editing state exactly once.
    QCOMPARE(activated.count(), 1);
    QCOMPARE(item->rect(), QRectF(20, 30, placeholder, oneLine));
    QCOMPARE(editor->lineWrapMode(), QTextEdit::NoWrap);

    typeInto(item, "Hi");
    // "Hi" is shorter than the placeholder, so the rect stays at the placeholder width.
    QCOMPARE(item->rect(), QRectF(20, 30, placeholder, oneLine));
    typeInto(item, " there, this line is far longer than the placeholder");
    // Once the text is wider, the width becomes the document's ideal width plus 2, rounded up. The
    // height still fits one line until Return is pressed.
    const int grown = qCeil(editor->document()->idealWidth() + 2);
    QVERIFY(grown > placeholder);
    QCOMPARE(item->rect(), QRectF(20, 30, grown, oneLine));
    QTest::keyClick(editor, Qt::Key_Return);
    typeInto(item, "second");
    QVERIFY(item->size().height() > oneLine);
    QCOMPARE(item->size(), QSizeF(editor->size()));

    // A width given from outside wraps the text from now on.
    item->setRect(QRectF(20, 30, 100, item->size().height()));
    // The width stays at 100 while more text is typed, and only the height can grow.
    QCOMPARE(editor->lineWrapMode(), QTextEdit::WidgetWidth);
    typeInto(item, " and more words that have to wrap");
    QCOMPARE(item->size().width(), 100.0);
    QCOMPARE(editor->width(), 100);
    // Moving it keeps it as it is.
    item->moveTo(QPointF(40, 50), false);
    QCOMPARE(item->rect().size(), QSizeF(100, editor->height()));
}

void TestGraphicsTextItem::keysReachTheEditorThroughTheCanvas()
{
    showView();
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    item->startEditing();
    // Focus reaches the embedded editor through the event loop, so the check retries until it
    // arrives.
    QTRY_VERIFY(editorOf(item)->hasFocus());
    // Keys sent to the viewport must travel through the scene and the proxy to the editor. The
    // first character commits the item as Created.
    QTest::keyClicks(WorkplaceView::instance()->viewport(), "Typed");
    QCOMPARE(item->toPlainText(), QString("Typed"));
    QCOMPARE(item->state(), GraphicsItem::Created);
}

void TestGraphicsTextItem::typingBecomesStepsOfTheHistory()
{
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    item->startEditing();
    TextEdit *editor = editorOf(item);

    typeInto(item, "ab");
    QCOMPARE(item->state(), GraphicsItem::Created);
    QTest::keyClick(editor, Qt::Key_Return);
    typeInto(item, "c");
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Backspace);

    // The first characters join the step that added the item.
    const QList<int> ids{UndoCommandId::AddItem, UndoCommandId::TextChanged + TextEdit::NewLine,
                         UndoCommandId::TextChanged + TextEdit::Typing,
                         UndoCommandId::TextChanged + TextEdit::Deletion};
    QCOMPARE(stack()->count(), ids.size());
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(stepId(stack(), i), ids.at(i));

    const QStringList textsUndone{"ab\nc", "ab\n", "ab", ""};
    for (const QString &text : textsUndone) {
        stack()->undo();
        QCOMPARE(item->toPlainText(), text);
    }
    // Undoing the add step takes the item out of the scene. setIndex at the count redoes
    // everything and puts it back with "ab".
    QVERIFY(!item->scene());
    stack()->setIndex(stack()->count());
    QCOMPARE(item->toPlainText(), QString("ab"));
    QCOMPARE(item->scene(), engine());
}

void TestGraphicsTextItem::newStepAfterSelectionOrLeaving_data()
{
    QTest::addColumn<bool>("leaveEditing");
    QTest::newRow("typing over a selection") << false;
    QTest::newRow("typing after leaving the editor") << true;
}

void TestGraphicsTextItem::newStepAfterSelectionOrLeaving()
{
    QFETCH(bool, leaveEditing);
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    item->startEditing();
    typeInto(item, "abc");
    QCOMPARE(stack()->count(), 1);

    // Both paths must start a new step for "x" instead of merging it into the typing of "abc".
    // Ctrl+End moves the caret to the end so "x" is appended, while Ctrl+A makes "x" replace the
    // whole text. Either way, one undo restores "abc".
    if (leaveEditing) {
        item->setEditing(false);
        QVERIFY(!item->isEditing());
        item->setEditing(true);
        QTest::keyClick(editorOf(item), Qt::Key_End, Qt::ControlModifier);
    } else {
        QTest::keyClick(editorOf(item), Qt::Key_A, Qt::ControlModifier);
    }
    typeInto(item, "x");

    QCOMPARE(stack()->count(), 2);
    stack()->undo();
    QCOMPARE(item->toPlainText(), QString("abc"));
}

void TestGraphicsTextItem::emptiedItemIsRemovedOnDeselect()
{
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    item->startEditing();
    typeInto(item, "ab");
    QTest::keyClick(editorOf(item), Qt::Key_Backspace);
    QTest::keyClick(editorOf(item), Qt::Key_Backspace);
    // Two steps: AddItem holding "ab", and one Deletion for both backspaces.
    QCOMPARE(stack()->count(), 2);
    QVERIFY(item->isSelected());

    // Deselecting an item left empty ends editing and takes it out of the scene without adding a
    // step. Undoing the deletion therefore brings it back with "ab", and redoing it removes it
    // again.
    item->setSelected(false);
    QVERIFY(!item->isEditing());
    QVERIFY(!item->scene());
    QCOMPARE(stack()->count(), 2);

    // Undoing the last deletion brings the item back with its text.
    stack()->undo();
    QCOMPARE(item->scene(), engine());
    QCOMPARE(item->toPlainText(), QString("ab"));
    stack()->redo();
    QVERIFY(!item->scene());
}

void TestGraphicsTextItem::emptyNewItemIsOnlyDeselected()
{
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    // With nothing typed, leaving the editor only deselects the item. It stays New and in the
    // scene, and no step is recorded.
    item->startEditing();
    item->setEditing(false);
    QVERIFY(!item->isSelected());
    QCOMPARE(item->state(), GraphicsItem::New);
    QCOMPARE(item->scene(), engine());
    QCOMPARE(stack()->count(), 0);
}

void TestGraphicsTextItem::idleItemSortsItsEditorsEvents_data()
{
    QTest::addColumn<ProxyAction>("action");
    QTest::addColumn<TextItemCheck>("check");

    const QColor base(1, 2, 3);
    // A palette set on the idle item's proxy must still reach the editor widget inside it.
    const auto changePalette = [base](QGraphicsProxyWidget *proxy) {
        QPalette colours = proxy->palette();
        colours.setColor(QPalette::Base, base);
        proxy->setPalette(colours);
    };
    const auto editorTookPalette = [base](GraphicsTextItem *item) {
        return editorOf(item)->palette().color(QPalette::Base) == base;
    };
    // A key press carrying the text "x" is sent to the idle item's proxy. The item must keep
    // "kept" and must not start editing.
    const auto pressKey = [](QGraphicsProxyWidget *proxy) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(proxy, &key);
    };
    const auto textKept = [](GraphicsTextItem *item) {
        return item->toPlainText() == QLatin1String("kept") && !item->isEditing();
    };
    const auto doubleClick = [](QGraphicsProxyWidget *proxy) {
        QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
        click.setButton(Qt::LeftButton);
        click.setButtons(Qt::LeftButton);
        // Both scene and item coordinates are set, because proxy widgets map events using the item
        // position.
        click.setScenePos(proxy->sceneBoundingRect().center());
        click.setPos(proxy->boundingRect().center());
        QCoreApplication::sendEvent(proxy, &click);
    };
    const auto editing = [](GraphicsTextItem *item) {
        return item->isEditing();
    };

    QTest::newRow("palette change reaches the editor")
            << ProxyAction(changePalette) << TextItemCheck(editorTookPalette);
    QTest::newRow("key press stays with the item")
            << ProxyAction(pressKey) << TextItemCheck(textKept);
    QTest::newRow("double click starts editing")
            << ProxyAction(doubleClick) << TextItemCheck(editing);
}

void TestGraphicsTextItem::idleItemSortsItsEditorsEvents()
{
    QFETCH(ProxyAction, action);
    QFETCH(TextItemCheck, check);

    // Each row starts from an item holding "kept" that has stopped editing.
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    item->startEditing();
    typeInto(item, "kept");
    item->setEditing(false);
    QVERIFY(!item->isEditing());

    action(proxyOf(item));
    QVERIFY(check(item));
}

void TestGraphicsTextItem::pastedRichTextArrivesPlain()
{
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    item->startEditing();
    // QClipboard::setMimeData takes ownership of the data, so it is not deleted here.
    auto *mime = new QMimeData;
    // The HTML carries red colour, bold and a 72pt size. After pasting, no fragment may keep a
    // foreground brush, and each must resolve to the item's 20pt normal weight.
    mime->setHtml(QStringLiteral("<h1 style=\"color:red\"><b>Loud</b> <span "
                                 "style=\"font-size:72pt\">words</span></h1>"));
    mime->setText(QStringLiteral("Loud words"));
    QGuiApplication::clipboard()->setMimeData(mime);

    QTest::keyClick(editorOf(item), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(item->toPlainText(), QString("Loud words"));
    QCOMPARE(item->state(), GraphicsItem::Created);
    const QTextDocument *document = editorOf(item)->document();
    for (const QTextCharFormat &format : allFragmentFormats(document)) {
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
        // A fragment may not carry a size itself, so its font is resolved against the document
        // default before comparing.
        const QFont shown = format.font().resolve(document->defaultFont());
        QCOMPARE(shown.pointSizeF(), 20.0);
        QCOMPARE(shown.weight(), int(QFont::Normal));
    }
    // The paste merges into the add step of the new item, so one undo empties it.
    QCOMPARE(stack()->count(), 1);
    stack()->undo();
    QCOMPARE(item->toPlainText(), QString());
}

void TestGraphicsTextItem::longTextWithManyLines()
{
    GraphicsTextItem *item = addTextItem(QPointF(0, 0));
    item->startEditing();
    typeInto(item, "ab");
    const QSizeF small = item->size();

    QStringList lines;
    // 3000 lines, each "line N " followed by 120 'w' characters.
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("line %1 ").arg(i) + QString(120, QLatin1Char('w'));
    auto *mime = new QMimeData;
    mime->setText(lines.join(QLatin1Char('\n')));
    QGuiApplication::clipboard()->setMimeData(mime);

    const CpuClock clock;
    QTest::keyClick(editorOf(item), Qt::Key_V, Qt::ControlModifier);
    // The failure message prints the measured milliseconds against the 10000 ms ceiling.
    QVERIFY2(clock.elapsedMs() < 10000, qPrintable(QString::number(clock.elapsedMs())));

    const QTextDocument *document = editorOf(item)->document();
    QCOMPARE(document->blockCount(), 3000);
    // The size follows the same rule as typing: ideal width plus 2 and the document height, each
    // rounded up.
    QCOMPARE(item->size(),
             QSizeF(qCeil(document->idealWidth() + 2), qCeil(document->size().height())));
    QCOMPARE(stack()->count(), 1);

    // An undo and redo round trip must bring back the whole paste, down to its last line.
    stack()->undo();
    stack()->redo();
    QVERIFY(item->toPlainText().endsWith(lines.constLast()));
    // The paste merged into the typing of the new item: one undo empties it.
    stack()->undo();
    QCOMPARE(item->toPlainText(), QString());
    // Setting the short text again shrinks the item back to its size before the paste.
    item->setText("ab");
    QCOMPARE(item->size(), small);
}

void TestGraphicsTextItem::outlineFollowsSizeAndOpacity_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("alpha");

    // In these rows the expected width equals Size times OutlineSize divided by 1000: 40 × 50
    // gives 2.0, and 80 × 50 gives 4.0. Opacity 50 gives alpha 128. An outline of 0 gives no pen.
    // A size of 0 is ignored and keeps 2.0.
    QTest::newRow("size 40, outline 50")
            << QStringList{"Size", "OutlineSize"} << QVariantList{40, 50} << 2.0 << 255;
    QTest::newRow("outline first, then size")
            << QStringList{"OutlineSize", "Size"} << QVariantList{50, 80} << 4.0 << 255;
    QTest::newRow("half opacity") << QStringList{"Size", "OutlineSize", "Opacity"}
                                  << QVariantList{40, 50, 50} << 2.0 << 128;
    QTest::newRow("outline removed") << QStringList{"Size", "OutlineSize", "OutlineSize"}
                                     << QVariantList{40, 50, 0} << 0.0 << 0;
    QTest::newRow("size zero ignored")
            << QStringList{"Size", "OutlineSize", "Size"} << QVariantList{40, 50, 0} << 2.0 << 255;
}

void TestGraphicsTextItem::outlineFollowsSizeAndOpacity()
{
    QFETCH(QStringList, keys);
    QFETCH(QVariantList, values);
    QFETCH(double, width);
    QFETCH(int, alpha);

    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    item->object()->setValue(PropertyKey::OutlineColor, QColor(Qt::blue));
    item->startEditing();
    typeInto(item, "Outlined");
    // Rows name properties as strings, and this table turns each name into its property key.
    const QHash<QString, QLatin1String> known{{"Size", PropertyKey::Size},
                                              {"OutlineSize", PropertyKey::OutlineSize},
                                              {"Opacity", PropertyKey::Opacity}};
    for (int i = 0; i < keys.size(); ++i)
        item->object()->setValue(known.value(keys.at(i)), values.at(i));
    // The "!" typed after the changes checks that newly typed text picks up the outline too, not
    // just the existing fragments.
    typeInto(item, "!");

    const TextEdit *editor = editorOf(item);
    QList<QTextCharFormat> formats = allFragmentFormats(editor->document());
    // The current char format is checked as well, since it governs the next character typed.
    formats << editor->currentCharFormat();
    for (const QTextCharFormat &format : formats) {
        const QPen outline = format.textOutline();
        if (width == 0) {
            QCOMPARE(outline.style(), Qt::NoPen);
            continue;
        }
        QCOMPARE(outline.style(), Qt::SolidLine);
        QCOMPARE(outline.widthF(), width);
        QCOMPARE(outline.color().rgb(), QColor(Qt::blue).rgb());
        QVERIFY(qAbs(outline.color().alpha() - alpha) <= 1);
    }
}

void TestGraphicsTextItem::paragraphCaseAndColourProperties()
{
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    item->startEditing();
    typeInto(item, "one");
    QTest::keyClick(editorOf(item), Qt::Key_Return);
    typeInto(item, "two");
    GraphicsObject *object = item->object();
    // Upper case is applied as a capitalisation format: the plain text stays "one\ntwo" while
    // every fragment renders in upper case.
    object->setValue(PropertyKey::TextUpper, true);
    object->setValue(PropertyKey::TextLineSpacing, 1.5);
    object->setValue(PropertyKey::TextAlign, QVariant::fromValue(Enums::TextAlign::Center));
    // An invalid fill colour leaves the text black. Opacity 50 is expected to give alpha near 128,
    // and the highlighted text must use the same colour.
    object->setValue(PropertyKey::FillColor, QColor());
    object->setValue(PropertyKey::Opacity, 50);

    const TextEdit *editor = editorOf(item);
    QCOMPARE(item->toPlainText(), QString("one\ntwo"));
    for (const QTextCharFormat &format : allFragmentFormats(editor->document()))
        QCOMPARE(format.fontCapitalization(), QFont::AllUppercase);
    const QList<QTextBlockFormat> blocks = allBlockFormats(editor->document());
    QCOMPARE(blocks.size(), 2);
    for (const QTextBlockFormat &block : blocks) {
        // A line spacing of 1.5 appears as a proportional line height of 150 on each of the two
        // blocks.
        QCOMPARE(block.lineHeight(), 150.0);
        QCOMPARE(block.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        QCOMPARE(block.alignment(), Qt::AlignHCenter);
    }
    const QColor text = editor->palette().color(QPalette::Text);
    QCOMPARE(text.rgb(), QColor(Qt::black).rgb());
    QVERIFY(qAbs(text.alpha() - 128) <= 1);
    QCOMPARE(editor->palette().color(QPalette::HighlightedText), text);
}

void TestGraphicsTextItem::toolDecidesSelectionAndEditing()
{
    showView();
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    item->startEditing();
    typeInto(item, "Hello world");
    item->setSelected(false);
    QVERIFY(!item->isEditing());
    const QRectF box = item->sceneBoundingRect();
    WorkplaceView *view = WorkplaceView::instance();

    // Under the crop tool the item refuses selection, and a double click on it neither selects it
    // nor starts editing.
    engine()->setTool(Enums::Tool::Crop);
    item->setSelected(true);
    QVERIFY(!item->isSelected());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                       view->mapFromScene(box.center()));
    QVERIFY(!item->isEditing());
    QVERIFY(!item->isSelected());

    engine()->setTool(Enums::Tool::Select);
    TextEdit *editor = editorOf(item);
    // Position 6 lies after "Hello ". The click lands 1 pixel right of and 4 pixels below the
    // top-left of that caret's rect, and editing must start with the caret there.
    QTextCursor sixth(editor->document());
    sixth.setPosition(6);
    const QPointF click =
            item->mapToScene(QPointF(editor->cursorRect(sixth).topLeft()) + QPointF(1, 4));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(click));
    QVERIFY(item->isEditing());
    QVERIFY(item->isSelected());
    QCOMPARE(editor->textCursor().position(), 6);
}

void TestGraphicsTextItem::deselectionEndsEditingFirst()
{
    engine()->setTool(Enums::Tool::Select);
    GraphicsTextItem *item = addTextItem(QPointF(20, 30));
    item->startEditing();
    typeInto(item, "kept");
    QStringList order;
    connect(item, &GraphicsTextItem::activateTextChanged, this,
            [&order](bool on) { order << (on ? "editing" : "idle"); });
    connect(item, &GraphicsItem::selected, this,
            [&order](bool on) { order << (on ? "selected" : "deselected"); });

    // deselectAll must end editing before the deselection is reported. An item with text stays in
    // the scene with its text.
    engine()->deselectAll();
    QCOMPARE(order, QStringList({"idle", "deselected"}));
    QCOMPARE(item->scene(), engine());
    QCOMPARE(item->toPlainText(), QString("kept"));
}

void TestGraphicsTextItem::hoverFrameOnlyWhenIdleAndUnselected()
{
    GraphicsTextItem *item = addIdleTextItem();
    // The frame is absent while the pointer is elsewhere and shows once it hovers. Selecting the
    // item hides it, and repainting is asynchronous, hence the retries.
    QVERIFY(!hoverFrameShown(item));

    pointAt(item->sceneBoundingRect().center());
    QTRY_VERIFY(hoverFrameShown(item));
    item->setSelected(true);
    QTRY_VERIFY(!hoverFrameShown(item));
}

void TestGraphicsTextItem::hoverFrameEndsWhenTheItemGoes_data()
{
    QTest::addColumn<TextItemAction>("away");
    QTest::addColumn<TextItemAction>("back");

    QTest::newRow("hidden") << TextItemAction([](GraphicsTextItem *item) { item->hide(); })
                            << TextItemAction([](GraphicsTextItem *item) { item->show(); });
    // As a collage covers the picture and goes.
    QTest::newRow("picture hidden")
            << TextItemAction([this](GraphicsTextItem *) { engine()->rootItem()->hide(); })
            << TextItemAction([this](GraphicsTextItem *) { engine()->rootItem()->show(); });
    // As undo takes a new item away and redo brings it back.
    QTest::newRow("out of the scene")
            << TextItemAction([this](GraphicsTextItem *item) { engine()->removeItem(item); })
            << TextItemAction([this](GraphicsTextItem *item) { engine()->addGraphicsItem(item); });
}

// The pointer leaves while the item is away, and Qt tells the item nothing of it.
void TestGraphicsTextItem::hoverFrameEndsWhenTheItemGoes()
{
    QFETCH(TextItemAction, away);
    QFETCH(TextItemAction, back);
    // Each row hides or removes the item, moves the pointer away, then brings the item back.
    GraphicsTextItem *item = addIdleTextItem();
    pointAt(item->sceneBoundingRect().center());
    QTRY_VERIFY(hoverFrameShown(item));

    away(item);
    // The pointer ends 60 pixels past the item's bottom-right corner, well outside it, while the
    // item is away.
    pointAt(item->sceneBoundingRect().bottomRight() + QPointF(60, 60));
    back(item);

    QVERIFY(item->isVisible());
    // Once the item is back, it must be visible without its frame, even though it received no
    // leave event.
    QVERIFY(!hoverFrameShown(item));
}

void TestGraphicsTextItem::shadowIsNotCutAtTheItemEdge()
{
    GraphicsTextItem *item = addTextItem(QPointF(50, 50));
    item->object()->setValue(PropertyKey::Size, 40);
    item->startEditing();
    typeInto(item, "MMMM");
    // The shadow is pushed 30 pixels down with blur 2, so most of it falls below the item's rect.
    Shadow::Data shadow;
    shadow.enabled = true;
    shadow.blurRadius = 2;
    shadow.opacity = 1.0;
    shadow.offset = QPointF(0, 30);
    item->object()->setValue(PropertyKey::Shadow, QVariant::fromValue(shadow));
    item->setEditing(false);

    // The strip is 20 pixels tall, starting 2 pixels below the rect's bottom edge, and is rendered
    // over white. Any pixel darker than mid-grey shows the shadow was painted outside the rect.
    const QRectF below(item->rect().left(), item->rect().bottom() + 2, item->rect().width(), 20);
    QImage strip(below.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    engine()->render(&painter, QRectF(QPointF(0, 0), below.size()), below);
    painter.end();
    int dark = 0;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x)
            dark += qGray(strip.pixel(x, y)) < 128 ? 1 : 0;
    }
    QVERIFY(dark > 0);
}

void TestGraphicsTextItem::cloneCopiesTextAndWraps()
{
    GraphicsTextItem *item = addTextItem(QPointF(20, 30), "Text 7");
    item->startEditing();
    typeInto(item, "copy me");
    item->setRotation(15);

    // The clone is owned here and never enters the scene. It must copy the text, rect and
    // rotation, and start New, idle and wrapping at its width, under a new name.
    std::unique_ptr<GraphicsItem> copy(item->clone());
    auto *text = qobject_cast<GraphicsTextItem *>(copy.get());
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QString("copy me"));
    QCOMPARE(text->rect(), item->rect());
    QCOMPARE(text->rotation(), 15.0);
    QCOMPARE(text->state(), GraphicsItem::New);
    QVERIFY(!text->isEditing());
    QCOMPARE(editorOf(text)->lineWrapMode(), QTextEdit::WidgetWidth);
    QVERIFY(text->name() != item->name());
}

void TestGraphicsTextItem::logKeepsTheNameLiteral()
{
    MessageCapture capture;
    // The name holds printf-style sequences, which must appear verbatim in the log line that the
    // italic change triggers.
    GraphicsTextItem *item = addTextItem(QPointF(20, 30), "Text %s%n%p");
    item->object()->setValue(PropertyKey::TextFontItalic, true);
    QVERIFY2(capture.contains(QtInfoMsg, "Name object: Text %s%n%p property: TextFontItalic"),
             qPrintable(capture.all()));
}

LUMOGRAPH_TEST_MAIN_APP(TestGraphicsTextItem, Application)
#include "tst_graphicstextitem.moc"
