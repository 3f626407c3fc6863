/*
 * Tests the hotkey editing page and its single input field by sending key events straight to the
 * fields and reading back sequences, chips, error marks, the error tip and signals. field() pairs
 * the page's hotkey list with its HotkeyInputWidget children by position, so it relies on the
 * children being found in list order. init gives each test a fresh DialogTestSetup, and cleanup
 * deletes any leftover ErrorTip before dropping it, so a tip from one test cannot reach the next.
 * Settings written through m_setup before a page is built are what that page reads.
 */
#include "support/dialogtestsetup.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"

#include <QKeyEvent>
#include <QScreen>

#include "core/settingsprovider.h"
#include "dialogs/errortip.h"
#include "dialogs/hotkeyeditpage.h"
#include "dialogs/hotkeyinputwidget.h"
#include "orbapplication.h"
#include "widgets/orbbutton.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orblabel.h"

namespace {

// The hotkey at index i is matched to the i-th field found; an unlisted id gives nullptr, as does
// an index past the end of the fields.
HotkeyInputWidget *field(HotKeyEditPage *page, int id)
{
    const Hotkeys list = page->hotkeys();
    const QList<HotkeyInputWidget *> fields = page->findChildren<HotkeyInputWidget *>();
    for (int index = 0; index < list.size(); ++index) {
        if (list.at(index).id == id)
            return fields.value(index);
    }
    return nullptr;
}

QString sequenceOf(HotKeyEditPage *page, int id)
{
    for (const HotKey &hotkey : page->hotkeys()) {
        if (hotkey.id == id)
            return hotkey.keySequence;
    }
    return QStringLiteral("<none>");
}

// sendEvent delivers at once; keycode becomes the native scan code, with native virtual key and
// native modifiers left at 0.
void sendKey(QWidget *widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
             quint32 keycode = 0, const QString &text = QString())
{
    QKeyEvent event(type, key, modifiers, keycode, 0, 0, text);
    QCoreApplication::sendEvent(widget, &event);
}

// A click on the field, then the key pressed and released.
void capture(QWidget *widget, int key, Qt::KeyboardModifiers modifiers, quint32 keycode = 0,
             const QString &text = QString())
{
    QTest::mousePress(widget, Qt::LeftButton);
    sendKey(widget, QEvent::KeyPress, key, modifiers, keycode, text);
    sendKey(widget, QEvent::KeyRelease, key, modifiers, keycode, text);
}

// Gathers, in findChildren order, the texts of icon label chips and of separator labels of style
// 1079; isHidden lets this work on a widget that was never shown. Example: "Ctrl+Shift+S" gives
// Ctrl, " + ", Shift, " + ", S.
QStringList chipTexts(QWidget *widget)
{
    QStringList texts;
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        if (child->isHidden())
            continue;
        if (auto *chip = qobject_cast<OrbIconLabel *>(child))
            texts << chip->text();
        else if (auto *label = qobject_cast<OrbLabel *>(child); label && label->styleType() == 1079)
            texts << label->text();
    }
    return texts;
}

// captureByPhysicalKey depends on X server keycodes, so it runs only on the xcb platform.
bool xcbKeycodes()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

class TestHotKeyEditPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsAllButTheHiddenCommands();
    void conflictMarksBothAndShowsTheTip();
    void showsKeyChips_data();
    void showsKeyChips();
    void capturesKeysWithModifiers();
    void captureByPhysicalKey_data();
    void captureByPhysicalKey();
    void escapeAndLoneModifiersKeepTheSequence();
    void readOnlyFieldsIgnoreInput();
    void resetRestoresTheStoredSequences();
    void backRevertsOnlyTheConflicts();
    void garbageStoredHotkeysGiveTheTable();
    void screenshot();

private:
    std::unique_ptr<DialogTestSetup> m_setup;
};

void TestHotKeyEditPage::init()
{
    // The tip follows the pointer into other fields: keep it off the page.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    m_setup = std::make_unique<DialogTestSetup>();
}

void TestHotKeyEditPage::cleanup()
{
    // Deleting a null tip does nothing, so tests that never raised one are fine.
    delete ErrorTip::currentTip();
    m_setup.reset();
}

void TestHotKeyEditPage::listsAllButTheHiddenCommands()
{
    HotKeyEditPage page;
    const Hotkeys listed = page.hotkeys();
    // Exactly three commands are left off the list; the loop checks they are the three named ids.
    QCOMPARE(listed.size(), defaultHotkeys().size() - 3);
    for (const HotKey &hotkey : listed) {
        QVERIFY(hotkey.id != HotKey::KI_Smart_Eraser);
        QVERIFY(hotkey.id != HotKey::KI_Background_Change);
        QVERIFY(hotkey.id != HotKey::KI_Retouching);
    }
    // One field per listed hotkey, which field() depends on.
    QCOMPARE(page.findChildren<HotkeyInputWidget *>().size(), listed.size());
}

void TestHotKeyEditPage::conflictMarksBothAndShowsTheTip()
{
    HotKeyEditPage page;
    // Shown and sized so the tip can be visible and its width compared.
    page.resize(700, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QSignalSpy reports(&page, &HotKeyEditPage::keysSequenceChanges);
    HotkeyInputWidget *newField = field(&page, HotKey::KI_New);
    HotkeyInputWidget *openField = field(&page, HotKey::KI_Open);

    // Ctrl+O already belongs to Open, so New now conflicts and both fields are marked.
    capture(newField, Qt::Key_O, Qt::ControlModifier);
    // Lets queued events run before the tip's visibility is checked.
    QCoreApplication::processEvents();
    QCOMPARE(sequenceOf(&page, HotKey::KI_New), QStringLiteral("Ctrl+O"));
    QVERIFY(newField->hasError());
    QVERIFY(openField->hasError());
    QCOMPARE(reports.size(), 1);
    // The report carries true while any conflict exists.
    QCOMPARE(reports.last().at(0).toBool(), true);
    QVERIFY(ErrorTip::currentTip() && ErrorTip::currentTip()->isVisible());
    QCOMPARE(ErrorTip::currentTip()->widget(), newField);
    QCOMPARE(ErrorTip::currentTip()->width(), newField->width());

    // Putting Ctrl+N back clears both marks; the tip stays in existence but hidden.
    capture(newField, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!newField->hasError());
    QVERIFY(!openField->hasError());
    QCOMPARE(reports.last().at(0).toBool(), false);
    QVERIFY(!ErrorTip::currentTip()->isVisible());
}

void TestHotKeyEditPage::showsKeyChips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("chips");
    // The plus key itself is a chip: only the separator between keys becomes " + ".
    QTest::newRow("plus") << "Ctrl++" << QStringList{"Ctrl", " + ", "+"};
    QTest::newRow("two modifiers")
            << "Ctrl+Shift+S" << QStringList{"Ctrl", " + ", "Shift", " + ", "S"};
    QTest::newRow("single key") << "Del" << QStringList{"Del"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestHotKeyEditPage::showsKeyChips()
{
    QFETCH(QString, text);
    QFETCH(QStringList, chips);
    HotkeyInputWidget widget;
    widget.setKeySequenceText(text);
    QCOMPARE(chipTexts(&widget), chips);
}

void TestHotKeyEditPage::capturesKeysWithModifiers()
{
    HotkeyInputWidget widget;
    widget.setKeySequenceText(QStringLiteral("Ctrl+N"));
    QSignalSpy changes(&widget, &HotkeyInputWidget::keySequenceChanges);
    // 10 keys times 7 modifier sets make 70 captures; each differs from the one before, so each
    // must emit a change.
    const int keys[] = {Qt::Key_F1, Qt::Key_F12, Qt::Key_Home, Qt::Key_Delete, Qt::Key_Space,
                        Qt::Key_5,  Qt::Key_Z,   Qt::Key_Left, Qt::Key_Comma,  Qt::Key_Tab};
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier,
                                               Qt::ShiftModifier,
                                               Qt::ControlModifier,
                                               Qt::AltModifier,
                                               Qt::MetaModifier,
                                               Qt::ControlModifier | Qt::ShiftModifier,
                                               Qt::ControlModifier | Qt::AltModifier |
                                                       Qt::ShiftModifier};
    for (int key : keys) {
        for (Qt::KeyboardModifiers modifier : modifiers) {
            const QString previous = widget.keySequenceText();
            capture(&widget, key, modifier);
            // The expected sequence is the key code combined with the modifier bits.
            const QKeySequence expected(key | int(modifier));
            QCOMPARE(widget.keySequenceText(), expected.toString(QKeySequence::PortableText));
            // The signal's first argument is the new sequence, the second the one it replaced.
            QCOMPARE(changes.last().at(0).value<QKeySequence>(), expected);
            QCOMPARE(changes.last().at(1).value<QKeySequence>().toString(),
                     QKeySequence(previous).toString());
        }
    }
    QCOMPARE(changes.size(), int(std::size(keys) * std::size(modifiers)));
}

void TestHotKeyEditPage::captureByPhysicalKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // An int so keypad and group switch bits can be added to it.
    const int ctrl = Qt::ControlModifier;
    // XKB keycodes of a PC keyboard: 38 carries A, 86 the keypad plus, 87 the keypad 1.
    QTest::newRow("Ctrl+A, Cyrillic layout")
            << 0x444 << ctrl << 38u << QString::fromUtf8("ф") << "Ctrl+A";
    QTest::newRow("Ctrl+keypad plus")
            << int(Qt::Key_Plus) << ctrl + int(Qt::KeypadModifier) << 86u << "+"
            << "Ctrl++";
    QTest::newRow("keypad 1, group switch")
            << int(Qt::Key_1) << int(Qt::KeypadModifier | Qt::GroupSwitchModifier) << 87u << "1"
            << "1";
}

void TestHotKeyEditPage::captureByPhysicalKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(quint32, keycode);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    if (!xcbKeycodes())
        QSKIP("keycodes are those of the X server");
    HotkeyInputWidget widget;
    capture(&widget, key, Qt::KeyboardModifiers(modifiers), keycode, text);
    QCOMPARE(widget.keySequenceText(), expected);
}

void TestHotKeyEditPage::escapeAndLoneModifiersKeepTheSequence()
{
    HotkeyInputWidget widget;
    widget.setKeySequenceText(QStringLiteral("Ctrl+N"));
    QSignalSpy changes(&widget, &HotkeyInputWidget::keySequenceChanges);

    // Escape ends capture without changing the sequence or its chips.
    capture(&widget, Qt::Key_Escape, Qt::NoModifier);
    QCOMPARE(widget.keySequenceText(), QStringLiteral("Ctrl+N"));
    QCOMPARE(chipTexts(&widget), (QStringList{"Ctrl", " + ", "N"}));

    // Held modifiers show and wait for the key; unknown and dead keys end nothing.
    QTest::mousePress(&widget, Qt::LeftButton);
    // Modifier presses with no release between them, so both stay held.
    sendKey(&widget, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    sendKey(&widget, QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(chipTexts(&widget).join(QLatin1Char('|')), QStringLiteral("Ctrl| + |Shift"));
    sendKey(&widget, QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    sendKey(&widget, QEvent::KeyPress, Qt::Key_Dead_Acute, Qt::NoModifier);
    QCOMPARE(changes.size(), 0);
    // A real key with the held modifiers completes the capture, emitting the single change.
    sendKey(&widget, QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(widget.keySequenceText(), QStringLiteral("Ctrl+Shift+K"));
}

void TestHotKeyEditPage::readOnlyFieldsIgnoreInput()
{
    HotKeyEditPage page;
    HotkeyInputWidget *copyField = field(&page, HotKey::KI_Copy);
    // Copy is read-only: its buttons are hidden and captured keys are ignored, leaving Ctrl+C.
    QCOMPARE(copyField->mode(), int(HotkeyInputWidget::ReadOnly));
    QSignalSpy changes(copyField, &HotkeyInputWidget::keySequenceChanges);
    for (OrbButton *button : copyField->findChildren<OrbButton *>())
        QVERIFY(button->isHidden());
    capture(copyField, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(copyField->keySequenceText(), QStringLiteral("Ctrl+C"));
    QCOMPARE(field(&page, HotKey::KI_New)->mode(), int(HotkeyInputWidget::Editable));
}

void TestHotKeyEditPage::resetRestoresTheStoredSequences()
{
    Hotkeys stored = defaultHotkeys();
    // Indexing by id minus 1 relies on the default table holding each hotkey at that position.
    stored[HotKey::KI_Print - 1].keySequence = QStringLiteral("Ctrl+Alt+P");
    // Stored before the page is built, so the page starts from this value rather than the default.
    m_setup->settings()->setHotkeys(stored);

    HotKeyEditPage page;
    QSignalSpy reports(&page, &HotKeyEditPage::keysSequenceChanges);
    // One edit without a conflict (Print to F7), then one with a conflict (New to Ctrl+O).
    capture(field(&page, HotKey::KI_Print), Qt::Key_F7, Qt::NoModifier);
    capture(field(&page, HotKey::KI_New), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(reports.last().at(0).toBool(), true);

    // The second OrbButton found is the reset button; emitting clicked runs its handler without a
    // real click.
    emit page.findChildren<OrbButton *>().at(1)->clicked();
    // Reset restores what was stored, not the default, so Print goes back to Ctrl+Alt+P.
    QCOMPARE(sequenceOf(&page, HotKey::KI_Print), QStringLiteral("Ctrl+Alt+P"));
    QCOMPARE(sequenceOf(&page, HotKey::KI_New), QStringLiteral("Ctrl+N"));
    QCOMPARE(field(&page, HotKey::KI_Print)->keySequenceText(), QStringLiteral("Ctrl+Alt+P"));
    QVERIFY(!field(&page, HotKey::KI_New)->hasError());
    QVERIFY(!field(&page, HotKey::KI_Open)->hasError());
    // The dialog learns that nothing conflicts any more.
    QCOMPARE(reports.last().at(0).toBool(), false);
}

void TestHotKeyEditPage::backRevertsOnlyTheConflicts()
{
    HotKeyEditPage page;
    QSignalSpy reports(&page, &HotKeyEditPage::keysSequenceChanges);
    QSignalSpy back(&page, &HotKeyEditPage::backClicked);
    capture(field(&page, HotKey::KI_Print), Qt::Key_F7, Qt::NoModifier);
    capture(field(&page, HotKey::KI_New), Qt::Key_O, Qt::ControlModifier);

    // The first OrbButton found is the back button.
    emit page.findChildren<OrbButton *>().at(0)->clicked();
    QCOMPARE(back.size(), 1);
    // Back reverts only the conflicting edit: Print keeps F7 while New returns to Ctrl+N.
    QCOMPARE(sequenceOf(&page, HotKey::KI_Print), QStringLiteral("F7"));
    QCOMPARE(sequenceOf(&page, HotKey::KI_New), QStringLiteral("Ctrl+N"));
    QCOMPARE(sequenceOf(&page, HotKey::KI_Open), QStringLiteral("Ctrl+O"));
    QCOMPARE(field(&page, HotKey::KI_New)->keySequenceText(), QStringLiteral("Ctrl+N"));
    QVERIFY(!field(&page, HotKey::KI_Open)->hasError());
    QCOMPARE(reports.last().at(0).toBool(), false);
}

void TestHotKeyEditPage::garbageStoredHotkeysGiveTheTable()
{
    // Stored bytes that cannot be read as hotkeys make the page fall back to the default table.
    m_setup->settings()->setValue(QStringLiteral("Hotkeys"), QByteArray("\x01\x02garbage", 9));
    HotKeyEditPage page;
    QCOMPARE(page.hotkeys().size(), defaultHotkeys().size() - 3);
    QCOMPARE(sequenceOf(&page, HotKey::KI_New), QStringLiteral("Ctrl+N"));
}

void TestHotKeyEditPage::screenshot()
{
    HotKeyEditPage page;
    page.resize(600, 480);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Makes a conflict so both screenshots show the error state and its tip.
    capture(field(&page, HotKey::KI_New), Qt::Key_O, Qt::ControlModifier);
    QCoreApplication::processEvents();
    saveScreenshot(page.grab().toImage(), QStringLiteral("hotkeyeditpage"));
    ErrorTip *tip = ErrorTip::currentTip();
    QVERIFY(tip && tip->isVisible());
    saveScreenshot(tip->grab().toImage(), QStringLiteral("errortip"));
}

LUMOGRAPH_TEST_MAIN_APP(TestHotKeyEditPage, OrbApplication)
#include "tst_hotkeyeditpage.moc"
