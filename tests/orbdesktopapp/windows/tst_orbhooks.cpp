/*
 * Tests the OrbUtils hooks: each installer logs its status once per run and in call order, and a
 * text-option callback registered for an object adjusts its first document's default option. It
 * also checks that destroyed objects drop out of the callback registry, and that widgetAt finds a
 * widget beneath windows that ignore mouse input. TextHolder owns a document and counts how often
 * its callback runs. wrapAfterSetting sets NoWrap through the hook and reports the wrap mode the
 * document ends with, so any other value shows a callback changed it. Windows are placed near the
 * primary screen's bottom-right corner through origin() and shownWindow().
 */
#include "utils/orbhooks.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "support/messagecapture.h"
#include "support/testenvironment.h"

namespace {

// An object with a document inside, as a label lays out its text.
class TextHolder : public QObject, public OrbUtils::ITextOptionCallback
{
public:
    // The document is created in the constructor as this object's child, so it is the first
    // document inside it; documents added later are not adjusted.
    explicit TextHolder(QTextOption::WrapMode mode)
        : document(new QTextDocument(this))
        , m_mode(mode)
    {}

    // Called by the hook with the option about to be set; the call count shows whether the hook
    // reached this callback at all.
    void adjustTextOption(QTextOption &option) override
    {
        ++calls;
        option.setWrapMode(m_mode);
    }

    QTextDocument *document;
    int calls = 0;

private:
    QTextOption::WrapMode m_mode;
};

QTextOption::WrapMode wrapAfterSetting(QTextDocument *document)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    OrbUtils::setDefaultTextOption(document, option);
    return document->defaultTextOption().wrapMode();
}

// Windows of this test stand in the screen's bottom-right corner, clear of the top-left where
// windows without a place of their own appear.
QPoint origin()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The largest window shown, 400 x 300 from this point, ends 20 pixels short of the screen's
    // last column and row.
    return screen.bottomRight() - QPoint(420, 320);
}

std::unique_ptr<QWidget> shownWindow(const QRect &geometry, Qt::WindowFlags extraFlags = {},
                                     bool mouseTransparent = false)
{
    // Frameless, so the geometry set below is the widget's own area with no title bar, and test
    // points measured from origin() land on it as given.
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | extraFlags);
    // This is the attribute kind of overlay; the other kind comes through extraFlags as
    // WindowTransparentForInput.
    window->setAttribute(Qt::WA_TransparentForMouseEvents, mouseTransparent);
    window->setGeometry(geometry.translated(origin()));
    window->show();
    // Raised so that each window shown later stacks above the earlier ones at the test points.
    window->raise();
    return window;
}

} // namespace

class TestOrbHooks : public QObject
{
    Q_OBJECT

private slots:
    void installersLogOnceInOrder();
    void textOptionCallbacks();
    void destroyedObjectsLeaveTheRegistry();
    void widgetAtLooksThroughTransparentWindows_data();
    void widgetAtLooksThroughTransparentWindows();
};

void TestOrbHooks::installersLogOnceInOrder()
{
    MessageCapture messages;
    // Two rounds: the second call of each installer must log nothing more.
    for (int round = 0; round < 2; ++round) {
        installWidgetAtHook();
        installWindowGeometryHook();
        installSetDefaultTextOptionHook();
        installLabelSetTextHook();
    }
    const QString all = messages.all();
    const QStringList lines{"QApplication::widgetAt is not patched",
                            "QWindow::geometry is not patched",
                            "QTextDocument::setDefaultTextOption is not patched",
                            "QLabel::setText is defined again by the program"};
    // Each line's first word, such as QApplication::widgetAt, must appear exactly once and after
    // the previous one.
    int previous = -1;
    for (const QString &line : lines) {
        const QString name = line.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(all.count(name), 1);
        const int at = all.indexOf(name);
        QVERIFY(at > previous);
        previous = at;
        // The full line must also be logged at info level; if it is not, the whole log is printed.
        QVERIFY2(messages.contains(QtInfoMsg, line), qPrintable(all));
    }
}

void TestOrbHooks::textOptionCallbacks()
{
    TextHolder registered(QTextOption::WrapAnywhere);
    TextHolder unregistered(QTextOption::WrapAnywhere);
    // second is created after registered.document, so it is the object's second document.
    auto *second = new QTextDocument(&registered);
    // Here the object and its callback are the same; the registry maps an object to a callback,
    // which may be a different object, as replacement shows.
    OrbUtils::registerTextOptionCallback(&registered, &registered);

    QCOMPARE(wrapAfterSetting(registered.document), QTextOption::WrapAnywhere);
    QCOMPARE(registered.calls, 1);
    // Only the first document inside the object is adjusted.
    QCOMPARE(wrapAfterSetting(second), QTextOption::NoWrap);
    QCOMPARE(wrapAfterSetting(unregistered.document), QTextOption::NoWrap);
    // Still 1: neither the second document nor the unregistered object reached the callback.
    QCOMPARE(registered.calls, 1);

    // A second registration replaces the first.
    TextHolder replacement(QTextOption::WordWrap);
    OrbUtils::registerTextOptionCallback(&registered, &replacement);
    QCOMPARE(wrapAfterSetting(registered.document), QTextOption::WordWrap);
    QCOMPARE(replacement.calls, 1);

    OrbUtils::unregisterTextOptionCallback(&registered);
    // After unregistering, NoWrap stays and neither callback count grows.
    QCOMPARE(wrapAfterSetting(registered.document), QTextOption::NoWrap);
    QCOMPARE(registered.calls, 1);
    QCOMPARE(replacement.calls, 1);
    // Unknown and null objects change nothing.
    OrbUtils::unregisterTextOptionCallback(&unregistered);
    OrbUtils::registerTextOptionCallback(nullptr, &registered);
    OrbUtils::setDefaultTextOption(nullptr, QTextOption());
}

void TestOrbHooks::destroyedObjectsLeaveTheRegistry()
{
    auto *holder = new TextHolder(QTextOption::WrapAnywhere);
    OrbUtils::registerTextOptionCallback(holder, holder);
    // Registered twice: one entry, removed once.
    OrbUtils::registerTextOptionCallback(holder, holder);
    // Deleting the object alone must clear its entry; no unregister call is made.
    delete holder;

    // A new object may get the old address; it must not inherit the entry.
    TextHolder unrelated(QTextOption::WrapAnywhere);
    QCOMPARE(wrapAfterSetting(unrelated.document), QTextOption::NoWrap);
    QCOMPARE(unrelated.calls, 0);
    // Unregistering an object that has no entry must do nothing.
    OrbUtils::unregisterTextOptionCallback(&unrelated);
}

void TestOrbHooks::widgetAtLooksThroughTransparentWindows_data()
{
    QTest::addColumn<QString>("overlays");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("expectChild");

    // Points are relative to origin(). The child covers 50..149 of the 300 x 300 window, so (60,
    // 60) lies on it.
    QTest::newRow("plain window") << "" << QPoint(60, 60) << true;
    QTest::newRow("off every screen") << "" << QPoint(-6000, -6000) << false;
    QTest::newRow("mouse-transparent window above") << "attribute" << QPoint(60, 60) << true;
    QTest::newRow("input-transparent window above") << "flag" << QPoint(60, 60) << true;
    QTest::newRow("two transparent windows above") << "attribute,flag" << QPoint(60, 60) << true;
    // The overlay is 400 wide and the base window 300, so x 360 lies on the overlay only and
    // looking through it finds nothing.
    QTest::newRow("transparent window above nothing") << "attribute" << QPoint(360, 60) << false;
}

void TestOrbHooks::widgetAtLooksThroughTransparentWindows()
{
    QFETCH(QString, overlays);
    QFETCH(QPoint, point);
    QFETCH(bool, expectChild);

    auto window = shownWindow(QRect(0, 0, 300, 300));
    auto *child = new QWidget(window.get());
    child->setGeometry(50, 50, 100, 100);
    child->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    std::vector<std::unique_ptr<QWidget>> above;
    // Each comma-separated kind adds one overlay: "flag" gives WindowTransparentForInput, and any
    // other kind gives the mouse-transparent attribute.
    const QStringList kinds = overlays.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &kind : kinds) {
        const bool flag = kind == QLatin1String("flag");
        above.push_back(shownWindow(QRect(0, 0, 400, 300),
                                    flag ? Qt::WindowTransparentForInput : Qt::WindowFlags(),
                                    !flag));
        QVERIFY(QTest::qWaitForWindowExposed(above.back().get()));
    }
    // Flags are recorded before the lookup so the loop after it can show that widgetAt left every
    // overlay's flags unchanged.
    QList<Qt::WindowFlags> flagsBefore;
    for (const auto &overlay : above)
        flagsBefore.append(overlay->windowHandle()->flags());

    point += origin();
    QWidget *found = OrbUtils::widgetAt(point);
    QCOMPARE(found, expectChild ? child : nullptr);
    // The windows looked through are left as they were.
    for (size_t i = 0; i < above.size(); ++i)
        QCOMPARE(above[i]->windowHandle()->flags(), flagsBefore.at(int(i)));
    // With overlays present, a second lookup must find the same widget, so looking through them
    // once changes nothing for the next call.
    if (!above.empty())
        QCOMPARE(OrbUtils::widgetAt(point), found);
}

LUMOGRAPH_TEST_MAIN(TestOrbHooks)
#include "tst_orbhooks.moc"
