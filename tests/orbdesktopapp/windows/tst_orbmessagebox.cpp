/*
 * Drives OrbUi's message box and text-input box end to end. It checks the box's parts and layout,
 * which buttons appear and which is default, and the edit's echo mode, read-only state, validation
 * and length limit. It also covers calls from worker threads, link handling, the remember check
 * button, window retranslation and the widget under the cursor, and it saves screenshots.
 * textInputBox and messageBox return only once the box is answered, so each test schedules its
 * answer first with whenShown, which polls runningBox for the innermost visible box. cleanup waits
 * until no box is visible, so the next test's timer cannot answer a leftover box.
 */
#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>

#include "orbui.h"
#include "support/dialoganswer.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orblineedit.h"
#include "windows/orbmessagebox.h"

class TestOrbMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void longWords_data();
    void longWords();
    void iconAndParts();
    void layoutAtScale();
    void buttons_data();
    void buttons();
    void textInputTypes_data();
    void textInputTypes();
    void notEmptyFollowsEdits();
    void regexp_data();
    void regexp();
    void hugeTexts();
    void fromWorkerThreads_data();
    void fromWorkerThreads();
    void links_data();
    void links();
    void messageBoxRemember();
    void translateTopLevelWindows();
    void widgetUnderCursor();
    void screenshots();
};

namespace {
// The hub with its link opening recorded instead of handed to the desktop.
class RecordingUi : public OrbUi
{
public:
    // Records the link and reports success, so links can be checked without handing them to the
    // desktop.
    bool openLink(const QString &link) override
    {
        opened.append(link);
        return true;
    }
    QStringList opened;
};

// The innermost message box the hub is running, once it shows: a box opened while another one
// is active becomes that one's child.
OrbMessageBox *runningBox()
{
    QList<QWidget *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("OrbMessageBox") && widget->isVisible())
            boxes << widget;
    }
    // A box is innermost when no other collected box has a parent whose window is that box. The
    // first such box is returned, or null when no box is visible.
    for (QWidget *box : qAsConst(boxes)) {
        const bool hasInner = std::any_of(boxes.cbegin(), boxes.cend(), [box](QWidget *other) {
            return other->parentWidget() && other->parentWidget()->window() == box;
        });
        if (!hasInner)
            return static_cast<OrbMessageBox *>(box);
    }
    return nullptr;
}

OrbLineEdit *editOf(OrbMessageBox *box)
{
    return box->findChild<OrbLineEdit *>();
}

// Runs action, which answers the box, as soon as the box shows.
void whenShown(std::function<void(OrbMessageBox *)> action)
{
    // The timer has no parent; it polls every 5 ms and deletes itself with deleteLater once a box
    // is found.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        // The timer stops on the first box found, so action runs once per whenShown call.
        if (OrbMessageBox *box = runningBox()) {
            timer->deleteLater();
            timer->stop();
            endModalAfter(box, [&] { action(box); });
        }
    });
    timer->start();
}

class TranslatingWindow : public OrbWindow
{
public:
    TranslatingWindow()
        : OrbWindow(OrbWindow::WindowParams())
    {}
    // Counts calls, so the test can check that translateTopLevelWindows reaches this window once.
    void translateUi() override { ++translations; }
    int translations = 0;
};
} // namespace

void TestOrbMessageBox::cleanup()
{
    // QTRY_VERIFY keeps processing events up to its timeout, giving closed boxes time to hide.
    QTRY_VERIFY(!runningBox());
}

void TestOrbMessageBox::longWords_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("wrapAnywhere");
    // Words are counted in characters between spaces: a word of 100 characters still wraps at
    // spaces, while 101 needs wrapping anywhere.
    const QString word100(100, QLatin1Char('w'));
    QTest::newRow("word of 100") << QStringLiteral("A ") + word100 + QStringLiteral(" b") << false;
    QTest::newRow("word of 101") << QStringLiteral("A ") + word100 + QStringLiteral("w b") << true;
    QTest::newRow("empty") << QString() << false;
    // Only spaces split words; a tab does not.
    QTest::newRow("tab joined") << QString(60, QLatin1Char('a')) + QLatin1Char('\t') +
                                           QString(60, QLatin1Char('b'))
                                << true;
    // 500 spaces contain no word at all, so no wrapping anywhere is needed.
    QTest::newRow("many spaces") << QString(500, QLatin1Char(' ')) << false;
}

void TestOrbMessageBox::longWords()
{
    QFETCH(QString, message);
    QFETCH(bool, wrapAnywhere);
    OrbMessageBox box;
    // A 200-character word first turns wrapping anywhere on, so each row also checks that
    // setMessage turns it off again.
    box.setMessage(QStringLiteral("x ") + QString(200, QLatin1Char('y')));
    QVERIFY(box.messageLabel()->wrapAnywhere());
    box.setMessage(message);
    QCOMPARE(box.messageLabel()->wrapAnywhere(), wrapAnywhere);
}

void TestOrbMessageBox::iconAndParts()
{
    OrbMessageBox box;
    QCOMPARE(box.objectName(), QStringLiteral("OrbMessageBox"));
    auto *icon = box.findChild<QWidget *>(QStringLiteral("OrbIcon"));
    QVERIFY(icon);
    QCOMPARE(box.messageLabel()->objectName(), QStringLiteral("OrbMessage"));
    QVERIFY(box.messageLabel()->wordWrap());
    QVERIFY(box.findChild<QBoxLayout *>(QStringLiteral("OrbMessageLayout")));
    QVERIFY(box.findChild<QVBoxLayout *>(QStringLiteral("OrbContentLayout")));
    // An icon path shows the icon widget, and an empty path hides it again.
    box.setIcon(QStringLiteral(":/orbui/checkbox.svg"));
    QVERIFY(!icon->isHidden());
    box.setIcon(QString());
    QVERIFY(icon->isHidden());
    // A null content widget is accepted without effect.
    box.addContentWidget(nullptr, false);
}

void TestOrbMessageBox::layoutAtScale()
{
    // At every display scale the message wraps inside the box and the footer stays below it.
    OrbMessageBox box;
    box.setTitle(QStringLiteral("Layout"));
    box.setIcon(QStringLiteral(":/orbui/checkbox.svg"));
    // 3000 characters with no space form one word, so the label has to wrap anywhere to stay
    // inside the box.
    box.setMessage(QString(3000, QLatin1Char('m')));
    auto *button = new OrbButton(OrbStyle::WT_Button_Push_Alt2);
    button->setText(QStringLiteral("OK"));
    box.addButton(1, button, true);
    box.open(OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect screen = box.screen()->availableGeometry();
    QVERIFY(box.width() <= screen.width());
    const QRect label =
            QRect(box.messageLabel()->mapTo(&box, QPoint()), box.messageLabel()->size());
    QVERIFY(box.rect().contains(label));
    // The button's top must not lie above the label's last row.
    QVERIFY(button->mapTo(&box, QPoint()).y() >= label.bottom());
    // done(0) closes the box, so cleanup finds no visible box.
    box.done(0);
}

void TestOrbMessageBox::buttons_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<QList<int>>("existing");
    // Empty texts for all three buttons give a single OK button with index 1.
    QTest::newRow("none: OK") << QStringList{QString(), QString(), QString()} << 1 << QList<int>{1};
    QTest::newRow("three") << QStringList{"A", "B", "C"} << 3 << QList<int>{1, 2, 3};
    // The default is the existing button with the highest index: 3 when only the second text is
    // empty, 2 when only the third is.
    QTest::newRow("first and third") << QStringList{"A", QString(), "C"} << 3 << QList<int>{1, 3};
    QTest::newRow("first and second") << QStringList{"A", "B", QString()} << 2 << QList<int>{1, 2};
}

void TestOrbMessageBox::buttons()
{
    QFETCH(QStringList, texts);
    QFETCH(int, defaultIndex);
    QFETCH(QList<int>, existing);
    OrbUi *ui = OrbUi::instance();
    // Records a failure inside the answering action, where a QVERIFY would return only from the
    // action.
    bool checked = false;
    whenShown([&](OrbMessageBox *box) {
        for (int index = 1; index <= 3; ++index)
            checked |= !!box->button(index) != existing.contains(index);
        auto *button = qobject_cast<OrbButton *>(box->defaultButton());
        if (!button || box->button(defaultIndex) != button)
            checked = true;
        else if (texts.join(QString()).isEmpty() && button->text() != QLatin1String("OK"))
            checked = true;
        // Return presses the default button, so the call's result is that button's index.
        QTest::keyClick(box, Qt::Key_Return);
    });
    QString text;
    // texts[0] to texts[2] are passed as the texts of buttons 1 to 3.
    const int result = ui->textInputBox(QStringLiteral("Question"), QString(), text,
                                        OrbUi::AnyTextInput, 6, texts[0], texts[1], texts[2]);
    QVERIFY2(!checked, "buttons or default differ");
    QCOMPARE(result, defaultIndex);
}

void TestOrbMessageBox::textInputTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("defaultEnabled");
    QTest::addColumn<int>("echoMode");
    QTest::addColumn<bool>("readOnly");
    const int normal = QLineEdit::Normal;
    const int password = QLineEdit::Password;
    // Every type is run with an empty and with a filled text; for the NotEmpty types the default
    // button starts enabled only when the text is filled.
    for (const QString &text : {QString(), QStringLiteral("text")}) {
        const bool filled = !text.isEmpty();
        const char *suffix = filled ? "filled" : "empty";
        QTest::addRow("any %s", suffix)
                << int(OrbUi::AnyTextInput) << text << true << normal << false;
        QTest::addRow("not empty %s", suffix)
                << int(OrbUi::NotEmptyTextInput) << text << filled << normal << false;
        QTest::addRow("password %s", suffix)
                << int(OrbUi::PasswordTextInput) << text << true << password << false;
        QTest::addRow("not empty password %s", suffix)
                << int(OrbUi::NotEmptyPasswordTextInput) << text << filled << password << false;
        // Read-only text is no answer of the user's: empty is not allowed.
        QTest::addRow("read only %s", suffix)
                << int(OrbUi::ReadOnlyTextInput) << text << filled << normal << true;
    }
}

void TestOrbMessageBox::textInputTypes()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, defaultEnabled);
    QFETCH(int, echoMode);
    QFETCH(bool, readOnly);
    // Each value starts as the opposite of its expectation, so the comparisons fail if the action
    // never ran.
    bool enabled = !defaultEnabled;
    int mode = -1;
    bool isReadOnly = !readOnly;
    whenShown([&](OrbMessageBox *box) {
        enabled = box->defaultButton()->isEnabled();
        mode = editOf(box)->echoMode();
        isReadOnly = editOf(box)->isReadOnly();
        editOf(box)->setFocus();
        // The typed x is appended unless the edit is read-only.
        QTest::keyClicks(editOf(box), QStringLiteral("x"));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QString result = text;
    QCOMPARE(OrbUi::instance()->textInputBox(QStringLiteral("Type"), QStringLiteral("Title"),
                                             result, OrbUi::TextInputType(type)),
             0);
    QCOMPARE(enabled, defaultEnabled);
    QCOMPARE(mode, echoMode);
    QCOMPARE(isReadOnly, readOnly);
    // Escape still hands back the edited text; a read-only text comes back unchanged.
    QCOMPARE(result, readOnly ? text : text + QLatin1Char('x'));
}

void TestOrbMessageBox::notEmptyFollowsEdits()
{
    QList<bool> states;
    whenShown([&](OrbMessageBox *box) {
        QWidget *button = box->defaultButton();
        OrbLineEdit *edit = editOf(box);
        // The default button's state is read three times, when empty, after typing and after
        // clearing, giving false, true, false.
        states << button->isEnabled();
        edit->setText(QStringLiteral("a"));
        states << button->isEnabled();
        edit->clear();
        states << button->isEnabled();
        edit->setText(QStringLiteral("done"));
        // Return on the now enabled default button gives result 1 and hands back "done".
        QTest::keyClick(box, Qt::Key_Return);
    });
    QString text;
    QCOMPARE(OrbUi::instance()->textInputBox(QStringLiteral("Name?"), QString(), text,
                                             OrbUi::NotEmptyTextInput),
             1);
    QCOMPARE(states, (QList<bool>{false, true, false}));
    QCOMPARE(text, QStringLiteral("done"));
}

void TestOrbMessageBox::regexp_data()
{
    QTest::addColumn<QString>("regexp");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Characters the expression rejects are dropped as they are typed: 1a2b3 leaves 123.
    QTest::newRow("digits only") << QStringLiteral("[0-9]*") << QStringLiteral("1a2b3")
                                 << QStringLiteral("123");
    // An invalid expression accepts nothing typed, but the box still runs.
    QTest::newRow("invalid") << QStringLiteral("([a-z") << QStringLiteral("abc") << QString();
    // An empty expression sets no restriction.
    QTest::newRow("none") << QString() << QStringLiteral("abc") << QStringLiteral("abc");
}

void TestOrbMessageBox::regexp()
{
    QFETCH(QString, regexp);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    whenShown([&](OrbMessageBox *box) {
        editOf(box)->setFocus();
        QTest::keyClicks(editOf(box), typed);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QString text;
    // The expression comes after the 6 and the three empty button texts.
    OrbUi::instance()->textInputBox(QStringLiteral("Digits"), QString(), text, OrbUi::AnyTextInput,
                                    6, QString(), QString(), QString(), regexp);
    QCOMPARE(text, expected);
}

void TestOrbMessageBox::hugeTexts()
{
    // A 100000-character message, an empty title and a 1 MB text: the box opens on the screen
    // and the text comes back cut to the edit's maximum length.
    QRect geometry;
    whenShown([&](OrbMessageBox *box) {
        geometry = box->frameGeometry();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QString message;
    // Each word is "word", a five-digit zero-padded number and a space, 10 characters, so 10000 of
    // them make exactly 100000.
    for (int i = 0; i < 10000; ++i)
        message += QStringLiteral("word%1 ").arg(i, 5, 10, QLatin1Char('0'));
    QCOMPARE(message.size(), 100000);
    QString text(1024 * 1024, QLatin1Char('t'));
    QCOMPARE(OrbUi::instance()->textInputBox(message, QString(), text, OrbUi::AnyTextInput), 0);
    // 32767 is QLineEdit's default maximum length; the 1048576-character text is cut to it.
    QCOMPARE(text.size(), 32767);
    QVERIFY(!geometry.isEmpty());
}

void TestOrbMessageBox::fromWorkerThreads_data()
{
    QTest::addColumn<bool>("textInput");
    QTest::newRow("text input") << true;
    QTest::newRow("message") << false;
}

void TestOrbMessageBox::fromWorkerThreads()
{
    QFETCH(bool, textInput);
    // Eight workers ask at once; each box runs on the GUI thread and answers its own worker.
    constexpr int workers = 8;
    // Atomic because all eight worker threads increment it.
    std::atomic<int> done{0};
    std::vector<std::unique_ptr<QThread>> threads;
    // Sized before the threads start, so each worker writes only its own element and no container
    // grows while threads run.
    QVector<QString> results(workers);
    QVector<int> answers(workers, -1);
    OrbUi *ui = OrbUi::instance();
    for (int i = 0; i < workers; ++i) {
        // Each worker gets its own i by value; everything else is shared by reference.
        threads.emplace_back(QThread::create([&, i] {
            QString text = QString::number(i);
            if (textInput) {
                answers[i] = ui->textInputBox(QStringLiteral("Worker %1").arg(i), QString(), text,
                                              OrbUi::AnyTextInput);
            } else {
                // The remember flag is written on the GUI thread, before the worker goes on.
                bool remember = false;
                answers[i] = ui->messageBox(QStringLiteral("Worker %1").arg(i), QString(), 6,
                                            QStringLiteral("Yes"), QString(), QString(), &remember,
                                            QStringLiteral("Remember"));
                // A checked remember button appends "!", matching the text-input path, where the
                // closer appends "!" to the edit.
                text += remember ? QStringLiteral("!") : QString();
            }
            results[i] = text;
            ++done;
        }));
        threads.back()->start();
    }
    QTimer closer;
    // Runs on the GUI thread every 10 ms and answers whichever box is innermost. It appends "!" to
    // any edit, checks every checkable button, then presses Return.
    connect(&closer, &QTimer::timeout, &closer, [] {
        if (OrbMessageBox *box = runningBox()) {
            if (OrbLineEdit *edit = box->findChild<OrbLineEdit *>())
                edit->setText(edit->text() + QLatin1Char('!'));
            for (OrbButton *button : box->findChildren<OrbButton *>()) {
                if (button->isCheckable())
                    button->setChecked(true);
            }
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    closer.start(10);
    // QTRY processes GUI events while it waits, which lets the boxes the workers ask for appear;
    // 20000 ms allows for eight boxes in turn.
    QTRY_COMPARE_WITH_TIMEOUT(done.load(), workers, 20000);
    for (auto &thread : threads)
        QVERIFY(thread->wait(5000));
    for (int i = 0; i < workers; ++i) {
        // With only a Yes button, Return presses button 1.
        QCOMPARE(answers[i], 1);
        QCOMPARE(results[i], QString::number(i) + QLatin1Char('!'));
    }
}

void TestOrbMessageBox::links_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << QStringLiteral("https://example.com/update") << true;
    // The scheme is compared without regard to case.
    QTest::newRow("http upper case") << QStringLiteral("HTTP://example.com") << true;
    // Only http and https links are opened; file, javascript, paths, relative names and the empty
    // string are not.
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("local path") << QStringLiteral("/usr/bin/xterm") << false;
    QTest::newRow("relative") << QStringLiteral("picture.png") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestOrbMessageBox::links()
{
    // A message carrying outside text opens only web links; others are logged and ignored.
    QFETCH(QString, link);
    QFETCH(bool, opens);
    // A local RecordingUi rather than OrbUi::instance(), so opened links land in ui.opened.
    RecordingUi ui;
    whenShown([&](OrbMessageBox *box) {
        // Emitting linkActivated directly delivers the link as a click on it would.
        emit box->messageLabel()->linkActivated(link);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    MessageCapture capture;
    QString text;
    // The link is HTML-escaped before it goes into the href, so quotes or angle brackets in it
    // cannot end the attribute.
    ui.textInputBox(QStringLiteral("Saved <a href=\"%1\">here</a>").arg(link.toHtmlEscaped()),
                    QString(), text, OrbUi::AnyTextInput);
    QCOMPARE(ui.opened, opens ? QStringList{link} : QStringList());
    // Every link that is not opened must log a warning containing "Link ignored".
    QCOMPARE(capture.contains(QtWarningMsg, QStringLiteral("Link ignored")), !opens);
}

void TestOrbMessageBox::messageBoxRemember()
{
    OrbUi *ui = OrbUi::instance();
    whenShown([&](OrbMessageBox *box) {
        // check must be found; the loop below toggles every checkable button, turning the
        // unchecked remember button on.
        auto *check = box->findChild<OrbButton *>();
        QVERIFY(check);
        for (OrbButton *button : box->findChildren<OrbButton *>()) {
            if (button->isCheckable())
                button->setChecked(!button->isChecked());
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
    bool remember = false;
    const int answer =
            ui->messageBox(QStringLiteral("Delete?"), QString(), 7, QStringLiteral("Yes"),
                           QStringLiteral("No"), QString(), &remember, QStringLiteral("Remember"));
    // A QVERIFY failing inside the action returns only from the action; this stops the test before
    // the checks below.
    if (QTest::currentTestFailed())
        return;
    // With Yes and No, button 2 is the default, so Return answers 2.
    QCOMPARE(answer, 2);
    QVERIFY(remember);
}

void TestOrbMessageBox::translateTopLevelWindows()
{
    TranslatingWindow window;
    // A plain top-level widget exists alongside; only the OrbWindow is expected to be translated,
    // once.
    QWidget plain;
    OrbUi::instance()->translateTopLevelWindows();
    QCOMPARE(window.translations, 1);
}

void TestOrbMessageBox::widgetUnderCursor()
{
    QWidget window;
    window.setGeometry(200, 200, 200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCursor::setPos(window.geometry().center());
    // QTRY, because the cursor move may take effect only after events are processed.
    QTRY_COMPARE(OrbUi::instance()->widgetUnderCursor(), &window);
    // (2, 2) lies outside the window placed at 200, 200.
    QCursor::setPos(QPoint(2, 2));
    QTRY_VERIFY(OrbUi::instance()->widgetUnderCursor() != &window);
}

void TestOrbMessageBox::screenshots()
{
    // The message box and the text-input box as the user sees them.
    OrbMessageBox box;
    box.setTitle(QStringLiteral("Lumograph"));
    box.setIcon(QStringLiteral(":/orbui/checkbox.svg"));
    box.setMessage(QStringLiteral("The picture was changed. Save the changes before closing? A "
                                  "link to <a href=\"https://example.com\">the help</a>."));
    // Index 2 is the default button, styled Alt2 and labelled Save; index 1 is Discard.
    for (int index : {1, 2}) {
        auto *button = new OrbButton(index == 2 ? OrbStyle::WT_Button_Push_Alt2
                                                : OrbStyle::WT_Button_Push_Alt1);
        button->setText(index == 2 ? QStringLiteral("Save") : QStringLiteral("Discard"));
        box.addButton(index, button, index == 2);
    }
    auto *edit = new OrbLineEdit(OrbStyle::WT_Input_Default);
    edit->setText(QStringLiteral("holiday-2026.png"));
    box.addContentWidget(edit, false);
    box.open(OrbWindow::CenteredOnParent);
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The short wait lets the box finish painting before it is grabbed.
    QTest::qWait(50);
    const QImage shot = box.grab().toImage();
    QVERIFY(!shot.isNull());
    saveScreenshot(shot, QStringLiteral("message-box-input"));
    // Hiding the edit and adjusting the size gives the plain message box for the second
    // screenshot.
    edit->hide();
    box.adjustSize();
    QTest::qWait(50);
    saveScreenshot(box.grab().toImage(), QStringLiteral("message-box"));
    box.done(0);
}

LUMOGRAPH_TEST_MAIN(TestOrbMessageBox)
#include "tst_orbmessagebox.moc"
