/*
 * Exercises TextEdit: how key presses are reported through its signals, pasting as plain text,
 * replacing the whole text, the caret's drawn width at several scales, caret blinking tied to
 * focus, and placing the caret from a scene mouse press. init gives every test or data row a fresh
 * 300×120 editor, and cleanup destroys it and empties the clipboard, so no row sees another's text
 * or clipboard. The caret checks grab the viewport and measure runs of one exact colour, so they
 * assume the style made current in initTestCase draws the caret in textEditTestCaretColor. Tests
 * that need painting or focus call showFocused first.
 */
#include <QClipboard>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QtTest>
#include <memory>

#include "graphics/textedit.h"
#include "styles/orbstylemanager.h"
#include "support/testenvironment.h"
#include "theme/lightstyle.h"

namespace {

// Pixels are compared for exact equality, so a caret drawn blended or antialiased into another
// shade is not counted.
const QColor textEditTestCaretColor(0x77, 0xC1, 0x2D);

// Widest run of caret-coloured pixels on any row of the viewport.
int caretWidthOn(TextEdit *editor)
{
    // The grab shows the viewport as it paints right now, so a caret in its dark blink phase
    // measures 0.
    const QImage shot = editor->viewport()->grab().toImage();
    int widest = 0;
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            // Any pixel of another colour resets the run, so separate marks on one row are not
            // added together: 2 caret pixels, a gap, then 3 gives 3.
            run = shot.pixelColor(x, y) == textEditTestCaretColor ? run + 1 : 0;
            widest = qMax(widest, run);
        }
    }
    return widest;
}

// Gathers the character format of every fragment in every block, in document order, so the callers
// can check that no fragment kept a given property.
QList<QTextCharFormat> fragmentFormats(const QTextDocument *document)
{
    QList<QTextCharFormat> formats;
    // document->end() is the invalid block after the last one, so this loop stops after the last
    // real block.
    for (QTextBlock block = document->begin(); block != document->end(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            formats.append(it.fragment().charFormat());
    }
    return formats;
}

} // namespace

// Each slot ending in _data fills the table that QtTest feeds, one row at a time, to the test of
// the same name.
class TestTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keyPressesAreClassified_data();
    void keyPressesAreClassified();
    void ownUndoIsOff();
    void pasteIsPlainText_data();
    void pasteIsPlainText();
    void replaceTextKeepsFormatAndRemembersOldText();
    void caretKeepsTwoScreenPixels_data();
    void caretKeepsTwoScreenPixels();
    void caretBlinksOnlyWithFocus();
    void pressPutsCaretAtTheClick();

private:
    // Caret painting and blinking need a shown, active window whose editor has focus, so the waits
    // here must pass before any pixel is measured.
    void showFocused();

    // Created in init and reset in cleanup, so each test and each data row starts from an empty
    // editor.
    std::unique_ptr<TextEdit> m_editor;
};

// Registers a LightStyle with the style manager once for the whole run; the run fails at once if
// the manager refuses to make it current.
void TestTextEdit::initTestCase()
{
    auto *style = new LightStyle(styleManager());
    styleManager()->registerStyle(style);
    QVERIFY(styleManager()->setCurrentStyle(style->id()));
}

void TestTextEdit::init()
{
    m_editor = std::make_unique<TextEdit>();
    // A fixed size keeps viewport grabs and click positions the same on every run.
    m_editor->resize(300, 120);
}

void TestTextEdit::cleanup()
{
    m_editor.reset();
    // Emptying the clipboard keeps one paste row from reading data that an earlier row left there.
    QGuiApplication::clipboard()->clear();
}

void TestTextEdit::showFocused()
{
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    m_editor->activateWindow();
    // Activation is requested through both the widget and the application before waiting. Focus is
    // then given through setTextEditeFocus, and QTRY_VERIFY polls because focus can arrive only
    // after events are processed.
    QApplication::setActiveWindow(m_editor.get());
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    m_editor->setTextEditeFocus();
    QTRY_VERIFY(m_editor->hasFocus());
}

// Columns: starting text, selection anchor and position, key, expected text, and expected signal
// names in order. A selection (anchor differs from position) that is typed over or deleted raises
// newCommand before the change. Keys that change nothing (Backspace at 0, Delete at the end,
// arrows, Shift) raise nothing.
void TestTextEdit::keyPressesAreClassified_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("heard");

    const QStringList none;
    QTest::newRow("letter") << "ab" << 2 << 2 << int(Qt::Key_C) << "abc" << QStringList{"Typing"};
    QTest::newRow("backspace") << "ab" << 2 << 2 << int(Qt::Key_Backspace) << "a"
                               << QStringList{"Deletion"};
    QTest::newRow("backspace at start") << "ab" << 0 << 0 << int(Qt::Key_Backspace) << "ab" << none;
    QTest::newRow("delete") << "ab" << 0 << 0 << int(Qt::Key_Delete) << "b"
                            << QStringList{"Deletion"};
    QTest::newRow("delete at end") << "ab" << 2 << 2 << int(Qt::Key_Delete) << "ab" << none;
    QTest::newRow("return") << "ab" << 1 << 1 << int(Qt::Key_Return) << "a\nb"
                            << QStringList{"NewLine"};
    QTest::newRow("enter") << "ab" << 2 << 2 << int(Qt::Key_Enter) << "ab\n"
                           << QStringList{"NewLine"};
    QTest::newRow("arrow") << "ab" << 2 << 2 << int(Qt::Key_Left) << "ab" << none;
    // Anchor 0 and position 2 select "ab", so typing x leaves "xc".
    QTest::newRow("typing over a selection")
            << "abc" << 0 << 2 << int(Qt::Key_X) << "xc" << QStringList{"newCommand", "Typing"};
    QTest::newRow("deleting a selection") << "abc" << 1 << 3 << int(Qt::Key_Backspace) << "a"
                                          << QStringList{"newCommand", "Deletion"};
    QTest::newRow("selection kept") << "abc" << 0 << 2 << int(Qt::Key_Shift) << "abc" << none;
}

void TestTextEdit::keyPressesAreClassified()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(QStringList, heard);

    m_editor->setPlainText(text);
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);

    QStringList emitted;
    // Both lambdas are tied to this row's editor, which cleanup destroys, and that drops the
    // connections.
    connect(m_editor.get(), &TextEdit::newCommand, this, [&emitted] { emitted << "newCommand"; });
    connect(m_editor.get(), &TextEdit::changed, this, [&emitted](TextEdit::TypeChanged type) {
        // valueToKey turns the enum value into its declared name, such as "Typing", matching the
        // strings in the table; QMetaEnum::fromType requires TypeChanged to be registered with
        // Q_ENUM.
        emitted << QMetaEnum::fromType<TextEdit::TypeChanged>().valueToKey(type);
    });
    QTest::keyClick(m_editor.get(), Qt::Key(key));

    QCOMPARE(m_editor->toPlainText(), after);
    QCOMPARE(emitted, heard);
    // previousText holds the text from before the key, even for rows where the key changed
    // nothing.
    QCOMPARE(m_editor->previousText(), text);
}

// After typing "ab", Ctrl+Z must leave the text as it is and raise no changed, so the editor's own
// undo is not used.
void TestTextEdit::ownUndoIsOff()
{
    QTest::keyClicks(m_editor.get(), "ab");
    QSignalSpy changed(m_editor.get(), &TextEdit::changed);
    QTest::keyClick(m_editor.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_editor->toPlainText(), QString("ab"));
    QCOMPARE(changed.count(), 0);
}

// A null plain column means no text/plain entry is put on the clipboard, and that row expects
// nothing to be pasted.
void TestTextEdit::pasteIsPlainText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("expected");

    // This row carries a colour, a point size, bold, a heading and an image, and the loop at the
    // end requires every one of them to be absent after the paste.
    QTest::newRow("html") << "text/html"
                          << QByteArray("<h1><b style=\"color:#ff0000;font-size:40pt\">Big</b>"
                                        "<img src=\"file:///etc/passwd\"></h1>")
                          << "Big"
                          << "Big";
    QTest::newRow("markdown") << "text/markdown" << QByteArray("# Title\n\n**bold**") << "Title"
                              << "Title";
    QTest::newRow("html without text")
            << "text/html" << QByteArray("<i>only</i>") << QString() << QString();
}

void TestTextEdit::pasteIsPlainText()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, data);
    QFETCH(QString, plain);
    QFETCH(QString, expected);

    // QClipboard takes ownership of the mime data passed to setMimeData.
    auto *mime = new QMimeData;
    // Rich formats first: Qt's editor prefers the first format it knows.
    mime->setData(format, data);
    if (!plain.isNull())
        mime->setText(plain);
    QGuiApplication::clipboard()->setMimeData(mime);

    QSignalSpy changed(m_editor.get(), &TextEdit::changed);
    QTest::keyClick(m_editor.get(), Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(m_editor->toPlainText(), expected);
    // A paste that inserts text raises exactly one changed signal; one that inserts nothing raises
    // none.
    QCOMPARE(changed.count(), expected.isEmpty() ? 0 : 1);
    // Heading level 0 shows the h1 or the "#" heading was not carried into the block.
    QCOMPARE(m_editor->document()->firstBlock().blockFormat().headingLevel(), 0);
    const QList<QTextCharFormat> formats = fragmentFormats(m_editor->document());
    for (const QTextCharFormat &fragment : formats) {
        QVERIFY(!fragment.hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!fragment.hasProperty(QTextFormat::FontWeight));
        QVERIFY(!fragment.isImageFormat());
        QVERIFY(!fragment.hasProperty(QTextFormat::FontPointSize));
    }
}

void TestTextEdit::replaceTextKeepsFormatAndRemembersOldText()
{
    m_editor->setPlainText("old");
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A cursor over the whole document with no selection merges the centring into its only block,
    // "old".
    QTextCursor(m_editor->document()).mergeBlockFormat(centred);
    QTextCharFormat format;
    format.setFontItalic(true);

    // Both new blocks must inherit the centring from the block that was there before, and every
    // fragment must use the italic format passed in.
    m_editor->replaceText("new\nlines", format);

    QCOMPARE(m_editor->toPlainText(), QString("new\nlines"));
    QCOMPARE(m_editor->previousText(), QString("old"));
    // "new\nlines" has 9 characters, so the cursor must end at 9.
    QCOMPARE(m_editor->textCursor().position(), m_editor->toPlainText().size());
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.blockFormat().alignment(), Qt::AlignHCenter);
    const QList<QTextCharFormat> formats = fragmentFormats(m_editor->document());
    QVERIFY(!formats.isEmpty());
    for (const QTextCharFormat &fragment : formats)
        QVERIFY(fragment.fontItalic());
}

// Below a scale of 1, the expected width is 2 divided by the scale: 0.25 gives 8 and 0.05 gives
// 40. At 1 and above it stays 2, and a scale of 0 expects the same 2 as the unscaled case.
void TestTextEdit::caretKeepsTwoScreenPixels_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("width");

    QTest::newRow("25 %") << 0.25 << 8;
    QTest::newRow("5 %") << 0.05 << 40;
    QTest::newRow("100 %") << 1.0 << 2;
    QTest::newRow("400 %") << 4.0 << 2;
    QTest::newRow("degenerate zoom keeps the last") << 0.0 << 2;
}

void TestTextEdit::caretKeepsTwoScreenPixels()
{
    QFETCH(double, scale);
    QFETCH(int, width);

    // The caret is drawn only while the editor has focus, so focus is set before the scale.
    showFocused();
    m_editor->setCaretScale(scale);
    QCOMPARE(caretWidthOn(m_editor.get()), width);
}

void TestTextEdit::caretBlinksOnlyWithFocus()
{
    showFocused();
    // Time a whole lit phase: a loaded machine may have let the first one pass already.
    QTRY_COMPARE_WITH_TIMEOUT(caretWidthOn(m_editor.get()), 0, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(caretWidthOn(m_editor.get()), 2, 2000);
    // The clock starts when the caret is first seen lit, so the elapsed time covers one whole lit
    // phase, which must last at least 400 ms; the failure message gives the measured time.
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(caretWidthOn(m_editor.get()), 0, 2000);
    QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(caretWidthOn(m_editor.get()), 2, 2000);

    m_editor->setPlainText("some text");
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(2);
    // Selects three characters, "me ", so the check below shows that losing focus drops the
    // selection.
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
    // Losing focus must also move the cursor back to position 0.
    m_editor->clearTextEditeFocus();
    QTRY_VERIFY(!m_editor->hasFocus());
    QVERIFY(!m_editor->textCursor().hasSelection());
    QCOMPARE(m_editor->textCursor().position(), 0);
    // The caret was on when the focus went: one drawn without focus would show at once.
    QCOMPARE(caretWidthOn(m_editor.get()), 0);
}

void TestTextEdit::pressPutsCaretAtTheClick()
{
    m_editor->setPlainText("Hello world");
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    // The rectangle for position 6 is the start of "world" in "Hello world".
    const QRect target = m_editor->cursorRect([this] {
        QTextCursor cursor(m_editor->document());
        cursor.setPosition(6);
        return cursor;
    }());
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    // The click lands one pixel right of that rectangle's left edge, at its vertical centre, so it
    // resolves to position 6 and not to 5.
    press.setPos(QPointF(target.left() + 1, target.center().y()));
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);

    // pressAt is called directly with a hand-built event, without a scene, so only pos and the
    // buttons are set on it.
    m_editor->pressAt(&press);
    QCOMPARE(m_editor->textCursor().position(), 6);
}

LUMOGRAPH_TEST_MAIN(TestTextEdit)
#include "tst_textedit.moc"
