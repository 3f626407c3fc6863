// The test rig's real input: the X server takes keys as a person's hand gives them, however long
// the test's own process or the server is held up meanwhile.
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <poll.h>

#include "support/keycatcher.h"
#include "support/realinput.h"
#include "support/testenvironment.h"
#include "support/xcbconnection.h"

class TestRealInput : public QObject
{
    Q_OBJECT

private slots:
    void chordTypesEachKeyOnce_data();
    void chordTypesEachKeyOnce();
};

namespace {

// Longer than the server lets a held key rest before it repeats it (660 ms).
constexpr unsigned long heldUpMs = 1500;

// Holds the X server up, as a loaded machine holds it up, once the window has had that many key
// presses: the server then gets to everything due meanwhile at once.
QThread *holdServerAfterPresses(const XcbConnection &x, quint32 window, int presses)
{
    const quint32 events = XCB_EVENT_MASK_KEY_PRESS;
    xcb_change_window_attributes(x.get(), window, XCB_CW_EVENT_MASK, &events);
    XcbReply<xcb_get_input_focus_reply_t> sync(
            xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
    return QThread::create([&x, presses] {
        for (int seen = 0; seen < presses;) {
            std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(xcb_poll_for_event(x.get()),
                                                                        &free);
            if (event) {
                seen += (event->response_type & 0x7f) == XCB_KEY_PRESS ? 1 : 0;
                continue;
            }
            // Gives up, unheld, when no more presses come.
            pollfd connection = {xcb_get_file_descriptor(x.get()), POLLIN, 0};
            if (poll(&connection, 1, 10000) <= 0)
                return;
        }
        xcb_grab_server(x.get());
        xcb_flush(x.get());
        QThread::msleep(heldUpMs);
        xcb_ungrab_server(x.get());
        xcb_flush(x.get());
    });
}

} // namespace

void TestRealInput::chordTypesEachKeyOnce_data()
{
    QTest::addColumn<bool>("serverHeldUp");
    QTest::newRow("test process held up") << false;
    QTest::newRow("X server held up") << true;
}

void TestRealInput::chordTypesEachKeyOnce()
{
    QFETCH(bool, serverHeldUp);
    QWidget window;
    auto *catcher = new KeyCatcher(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(catcher);
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    catcher->setFocus();

    // Not waits: the process or the server is held up while the keys are down.
    const XcbConnection x;
    std::unique_ptr<QThread> serverHold;
    if (serverHeldUp) {
        serverHold.reset(holdServerAfterPresses(x, quint32(window.winId()), 2));
        serverHold->start();
    } else {
        QTimer::singleShot(0, catcher, [] { QThread::msleep(heldUpMs); });
    }
    RealInput::chord({RealInput::keyControl, 'a'});
    // The hold ends by itself, or gives up when the presses do not come.
    if (serverHold)
        serverHold->wait();

    QTRY_COMPARE(catcher->released.size(), 2);
    QVERIFY2(catcher->keys == (QList<int>{Qt::Key_Control, Qt::Key_A}),
             qPrintable(catcher->pressed()));
}

LUMOGRAPH_TEST_MAIN(TestRealInput)

#include "tst_realinput.moc"
