/*
 * Tests the question dialog that NotificationWidget builds. It covers the dialog's default
 * construction, how execRemembered skips the question when a usable answer is stored, and how each
 * button or key maps to a result and to what ends up under the settings key. initTestCase installs
 * an INI settings provider once, and init clears it before every test function. ask() starts a
 * polling timer before the blocking execRemembered call. The timer's timeouts run inside the
 * dialog's own event loop, find the visible window by object name, and hand it to the test's
 * action, which ends the dialog.
 */
#include <QtTest>
#include <functional>

#include "app/application.h"
#include "app/metatypes.h"
#include "core/settingsprovider.h"
#include "painting/orbicon.h"
#include "painting/orbiconsprovider.h"
#include "styles/orbstylemanager.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "theme/animatedicons.h"
#include "theme/darkstyle.h"
#include "widgets/notificationwidget.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "windows/orbtitlebar.h"

namespace {

// Settings key under which the answer is remembered; ask() passes it to execRemembered, and the
// tests seed and read it directly.
const QLatin1String questionKey("showDialogSaveFile");

// Ordered so that each Click value plus one is the footer button index: ClickFirst (0) is button
// 1, Cancel, and ClickThird (2) is button 3, Save.
enum Action { ClickFirst, ClickSecond, ClickThird, PressReturn, PressEscape };

// Returns null while no matching window is visible yet, which is what keeps ask()'s timer polling.
NotificationWidget *shownQuestion()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->isVisible() && window->objectName() == QLatin1String("NotificationWidget"))
            return static_cast<NotificationWidget *>(window);
    }
    return nullptr;
}

// Whether the title bar shows the icon of that name.
bool showsTitleIcon(NotificationWidget *question, const QString &iconName)
{
    // Compares rendered images rather than icon objects, at the dialog's own device pixel ratio; a
    // null title pixmap never counts as a match.
    const QPixmap shown = question->titleBar()->appIcon()->pixmap(Qt::ReturnByValue);
    OrbIcon *icon = OrbApplication::instance()->iconsProvider()->icon(iconName);
    const QPixmap expected = icon->pixmap(question->devicePixelRatioF(), icon->size1x(), QColor(),
                                          OrbPainting::Normal);
    return !shown.isNull() && shown.toImage() == expected.toImage();
}

OrbButton *footerButton(NotificationWidget *question, int index)
{
    // qobject_cast yields null if the widget at that index is not an OrbButton.
    return qobject_cast<OrbButton *>(question->button(index));
}

} // namespace

class TestNotificationWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void builtDirectly();
    void rememberedAnswerSkipsTheQuestion_data();
    void rememberedAnswerSkipsTheQuestion();
    void answers_data();
    void answers();
    void screenshots();

private:
    // Runs the question, acting on it once it shows; returns its result.
    int ask(const std::function<void(NotificationWidget *)> &act, bool *shown);

    DarkStyle m_style;
    // Parented to qApp in initTestCase, so it lives across all test functions and is emptied
    // before each one.
    SettingsProvider *m_settings = nullptr;
};

void TestNotificationWidget::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
    // The remember check box draws the application's check box icon.
    AnimatedIcons::registerIcons();
    // The settings file sits in the home directory; clearing it in init keeps runs independent of
    // each other.
    const QString path = QDir::home().filePath(QStringLiteral("lumograph.ini"));
    m_settings = new SettingsProvider(path, QSettings::IniFormat, qApp);
    Application::instance()->setSettings(m_settings);
}

void TestNotificationWidget::init()
{
    // Without this, an answer remembered by one data row would skip the question in the next row.
    m_settings->clear();
}

int TestNotificationWidget::ask(const std::function<void(NotificationWidget *)> &act, bool *shown)
{
    *shown = false;
    // The timer must be running before execRemembered blocks, since its timeouts then fire inside
    // the dialog's event loop; polling every 10 ms waits for the window to appear.
    QTimer poll;
    poll.setInterval(10);
    // Capturing by reference holds up because poll, and with it this connection, is destroyed when
    // ask() returns.
    connect(&poll, &QTimer::timeout, this, [&] {
        NotificationWidget *question = shownQuestion();
        if (!question)
            return;
        // Stopping first makes act run at most once, even if it leaves the window open for a
        // while.
        poll.stop();
        *shown = true;
        // Keys need the window active; a window that never gets there ends with -1.
        QApplication::setActiveWindow(question);
        if (!QTest::qWaitForWindowActive(question)) {
            question->done(-1);
            return;
        }
        act(question);
    });
    poll.start();
    // When a usable answer is stored, this returns it without showing a window, so the timer never
    // finds one and shown stays false. Buttons 1 to 3 are Cancel, Save as copy and Save.
    return NotificationWidget::execRemembered(
            nullptr, QStringLiteral("Save over the original?"), QStringLiteral("Cancel"),
            QStringLiteral("Save as copy"), QStringLiteral("Save"), questionKey,
            QStringLiteral("Don't show again"));
}

void TestNotificationWidget::builtDirectly()
{
    NotificationWidget question;
    QCOMPARE(question.objectName(), QStringLiteral("NotificationWidget"));
    QVERIFY(question.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(question.checkBoxRow()->isHidden());
    QVERIFY(!question.checkBox()->isChecked());
    QVERIFY(question.button(1) && question.button(3));
    QVERIFY(question.button(2)->isHidden());
    QCOMPARE(question.messageLabel()->alignment(), Qt::AlignCenter);
    // A default-built dialog uses the information icon; the execRemembered dialogs in answers()
    // show the error icon.
    QVERIFY(showsTitleIcon(&question, QStringLiteral(":/svg/messagebox-info.svg")));
}

void TestNotificationWidget::rememberedAnswerSkipsTheQuestion_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("keyKept");

    // Columns: the value seeded under the key, whether the question is shown, and whether the key
    // is still there afterwards; only 2 and 3 skip the question.
    QTest::newRow("3 answers") << QVariant(3) << false << true;
    QTest::newRow("2 answers") << QVariant(2) << false << true;
    QTest::newRow("absent asks") << QVariant() << true << false;
    QTest::newRow("0 asks") << QVariant(0) << true << false;
    // Not answers anyone could have remembered: asked, and the stray value goes.
    QTest::newRow("1 asks") << QVariant(1) << true << false;
    QTest::newRow("7 asks") << QVariant(7) << true << false;
    QTest::newRow("-1 asks") << QVariant(-1) << true << false;
    QTest::newRow("text asks") << QVariant(QStringLiteral("abc")) << true << false;
}

void TestNotificationWidget::rememberedAnswerSkipsTheQuestion()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, asked);
    QFETCH(bool, keyKept);

    if (stored.isValid())
        m_settings->setValue(questionKey, stored);
    bool shown = false;
    // Whenever shown, the question is closed with 0; for example, "7 asks" shows the question,
    // returns 0 and removes the key.
    const int result = ask([](NotificationWidget *question) { question->done(0); }, &shown);
    QCOMPARE(shown, asked);
    // For skipped rows the result is the stored answer itself, e.g. "3 answers" returns 3 with no
    // window.
    QCOMPARE(result, asked ? 0 : stored.toInt());
    QCOMPARE(m_settings->contains(questionKey), keyKept);
}

void TestNotificationWidget::answers_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("result");
    QTest::addColumn<QVariant>("remembered");

    // Columns: what is done, whether the check box is ticked first, the expected result, and the
    // value expected under the key; an invalid QVariant means the key must be absent.
    QTest::newRow("second ticked") << int(ClickSecond) << true << 2 << QVariant(2);
    QTest::newRow("second unticked") << int(ClickSecond) << false << 2 << QVariant();
    QTest::newRow("third ticked") << int(ClickThird) << true << 3 << QVariant(3);
    // Cancel is never remembered, whatever the check box says.
    QTest::newRow("first ticked") << int(ClickFirst) << true << 1 << QVariant();
    QTest::newRow("return is the third") << int(PressReturn) << false << 3 << QVariant();
    // Escape ends with 0 and stores nothing, even with the box ticked.
    QTest::newRow("escape ticked") << int(PressEscape) << true << 0 << QVariant();
}

void TestNotificationWidget::answers()
{
    QFETCH(int, action);
    QFETCH(bool, ticked);
    QFETCH(int, result);
    QFETCH(QVariant, remembered);

    bool shown = false;
    bool errorIcon = false;
    const int answer = ask(
            [action, ticked, &errorIcon](NotificationWidget *question) {
                // Checked from inside the nested loop before acting; the flag is read only after
                // ask() returns.
                errorIcon = showsTitleIcon(question, QStringLiteral(":/svg/messagebox-error.svg"));
                question->checkBox()->setChecked(ticked);
                switch (action) {
                case PressReturn:
                    QTest::keyClick(question, Qt::Key_Return);
                    break;
                case PressEscape:
                    QTest::keyClick(question, Qt::Key_Escape);
                    break;
                default:
                    // Emits clicked directly instead of sending a mouse press; ClickSecond (1)
                    // reaches button 2.
                    emit footerButton(question, action + 1)->clicked();
                    break;
                }
            },
            &shown);
    QVERIFY(shown);
    QVERIFY(errorIcon);
    QCOMPARE(answer, result);
    // An absent key reads as 0, so this line alone cannot tell absent from 0; the next line checks
    // presence.
    QCOMPARE(m_settings->value(questionKey).toInt(), remembered.toInt());
    QCOMPARE(m_settings->contains(questionKey), remembered.isValid());
}

void TestNotificationWidget::screenshots()
{
    bool shown = false;
    ask(
            [](NotificationWidget *question) {
                question->checkBox()->setChecked(true);
                // Captured with the check box ticked, so the screenshot shows its checked state.
                saveScreenshot(question->grab().toImage(), QStringLiteral("question"));
                question->done(0);
            },
            &shown);
    QVERIFY(shown);
}

LUMOGRAPH_TEST_MAIN_APP(TestNotificationWidget, Application)

#include "tst_notificationwidget.moc"
