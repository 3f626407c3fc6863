#include "support/realinput.h"

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <QVector>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <xcb/xtest.h>

#include "support/xcbconnection.h"

namespace {

// How long a person holds a button for a click or the keys of a chord, and the pause between the
// keys a person types.
constexpr int clickHoldMs = 90;
constexpr int keyPauseMs = 20;

// The test's screen starts at the origin; Qt's scale factor maps logical to device pixels.
QPoint devicePos(const QPoint &global)
{
    const double dpr = QGuiApplication::primaryScreen()->devicePixelRatio();
    return QPoint(qRound(global.x() * dpr), qRound(global.y() * dpr));
}

// Queues one fake event that the server takes `afterMs` after the one before.
void send(const XcbConnection &x, quint8 type, quint8 detail, const QPoint &device = QPoint(),
          quint32 afterMs = XCB_CURRENT_TIME)
{
    xcb_test_fake_input(x.get(), type, detail, afterMs, x.root(), qint16(device.x()),
                        qint16(device.y()), 0);
}

// Waits until the server has handled everything sent (a round trip).
void sync(const XcbConnection &x)
{
    XcbReply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
}

// Sends one fake event and waits until the server has handled it.
void fake(const XcbConnection &x, quint8 type, quint8 detail, const QPoint &device = QPoint())
{
    send(x, type, detail, device);
    sync(x);
}

// The device pixel the pointer is on; empty when the server does not say.
std::optional<QPoint> pointerPixelOn(const XcbConnection &x)
{
    XcbReply<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(x.get(), xcb_query_pointer(x.get(), x.root()), nullptr));
    if (!pointer)
        return std::nullopt;
    return QPoint(pointer->root_x, pointer->root_y);
}

quint8 xButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return 3;
    case Qt::MiddleButton:
        return 2;
    default:
        return 1;
    }
}

// Lets the program handle what the input caused while the person's hand moves.
void hold(int ms)
{
    QTest::qWait(ms);
}

quint8 keycodeOf(const XcbConnection &x, quint32 keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(x.get());
    const int count = setup->max_keycode - setup->min_keycode + 1;
    XcbReply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
            x.get(), xcb_get_keyboard_mapping(x.get(), setup->min_keycode, quint8(count)),
            nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int i = 0; i < perCode; ++i) {
            if (syms[code * perCode + i] == keysym)
                return quint8(setup->min_keycode + code);
        }
    }
    return 0;
}

// The windows the window manager shows over all others, as its switcher: mapped children of the
// root window that it does not manage.
QVector<quint32> shownOverlays(const XcbConnection &x)
{
    XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), x.root()), nullptr));
    QVector<quint32> overlays;
    if (!tree)
        return overlays;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
                x.get(), xcb_get_window_attributes(x.get(), children[i]), nullptr));
        if (attributes && attributes->override_redirect &&
            attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            overlays.append(children[i]);
    }
    return overlays;
}

} // namespace

namespace RealInput {

void moveTo(const QPoint &global)
{
    const XcbConnection x;
    fake(x, XCB_MOTION_NOTIFY, 0, devicePos(global));
    hold(0);
}

void click(const QPoint &global, Qt::MouseButton button)
{
    const XcbConnection x;
    fake(x, XCB_MOTION_NOTIFY, 0, devicePos(global));
    fake(x, XCB_BUTTON_PRESS, xButton(button));
    hold(clickHoldMs);
    fake(x, XCB_BUTTON_RELEASE, xButton(button));
    hold(0);
}

void doubleClick(const QPoint &global)
{
    const XcbConnection x;
    fake(x, XCB_MOTION_NOTIFY, 0, devicePos(global));
    // Sent together, so the server stamps both presses within the interval however late it runs:
    // even its own timers lag by more than the interval on a busy machine.
    for (int i = 0; i < 2; ++i) {
        send(x, XCB_BUTTON_PRESS, 1);
        send(x, XCB_BUTTON_RELEASE, 1);
    }
    sync(x);
    hold(0);
}

void drag(const QPoint &from, const QPoint &to)
{
    pressAndMove(from, to);
    release();
}

void press(const QPoint &global)
{
    pressAtPixel(devicePos(global));
}

void pressAndMove(const QPoint &from, const QPoint &to)
{
    press(from);
    hold(clickHoldMs);
    moveHeld(to);
}

void moveHeld(const QPoint &to)
{
    const XcbConnection x;
    const QPoint end = devicePos(to);
    const QPoint from = pointerPixelOn(x).value_or(end);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        fake(x, XCB_MOTION_NOTIFY, 0, from + (end - from) * i / steps);
        hold(20);
    }
}

void pressAtPixel(const QPoint &device)
{
    const XcbConnection x;
    fake(x, XCB_MOTION_NOTIFY, 0, device);
    fake(x, XCB_BUTTON_PRESS, 1);
    hold(0);
}

void moveByPixels(const QPoint &offset)
{
    const XcbConnection x;
    // A true detail makes the motion relative.
    xcb_test_fake_input(x.get(), XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE,
                        qint16(offset.x()), qint16(offset.y()), 0);
    sync(x);
}

QPoint pointerPixel()
{
    return pointerPixelOn(XcbConnection()).value_or(QPoint());
}

void rest(int ms)
{
    hold(ms);
}

void release()
{
    const XcbConnection x;
    fake(x, XCB_BUTTON_RELEASE, 1);
    hold(0);
}

QPoint centreOf(const QWidget *widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

void chord(std::initializer_list<quint32> keysyms)
{
    typeHolding(keysyms, QString());
}

void typeHolding(std::initializer_list<quint32> held, const QString &letters)
{
    const XcbConnection x;
    QVector<quint8> heldCodes;
    for (quint32 keysym : held)
        heldCodes.append(keycodeOf(x, keysym));
    for (quint8 code : heldCodes)
        send(x, XCB_KEY_PRESS, code);
    // The server keeps the pace on its own clock: a test process held up between a press and its
    // release would hold the key long enough for the server to repeat it.
    for (const QChar letter : letters) {
        const quint8 code = keycodeOf(x, letter.unicode());
        send(x, XCB_KEY_PRESS, code, QPoint(), keyPauseMs);
        send(x, XCB_KEY_RELEASE, code, QPoint(), keyPauseMs);
    }
    quint32 afterMs = letters.isEmpty() ? clickHoldMs : keyPauseMs;
    for (auto it = heldCodes.crbegin(); it != heldCodes.crend(); ++it) {
        send(x, XCB_KEY_RELEASE, *it, QPoint(), afterMs);
        afterMs = XCB_CURRENT_TIME;
    }
    sync(x);
    hold(0);
}

void switchWindow()
{
    const XcbConnection x;
    const QVector<quint32> before = shownOverlays(x);
    const quint8 alt = keycodeOf(x, 0xffe9);
    const quint8 tab = keycodeOf(x, 0xff09);
    fake(x, XCB_KEY_PRESS, alt);
    // The server times the hold of Tab: held past its repeat delay, it moves the switcher one
    // window further.
    send(x, XCB_KEY_PRESS, tab);
    send(x, XCB_KEY_RELEASE, tab, QPoint(), clickHoldMs);
    sync(x);
    const auto switcherShown = [&x, &before] {
        const QVector<quint32> now = shownOverlays(x);
        return std::any_of(now.cbegin(), now.cend(),
                           [&before](quint32 window) { return !before.contains(window); });
    };
    // A manager without a switcher has long taken the keyboard by the end of the wait.
    const bool switcher = QTest::qWaitFor(switcherShown, 3000);
    fake(x, XCB_KEY_RELEASE, alt);
    hold(0);
    // The manager takes no other request until its switcher has gone.
    if (switcher)
        static_cast<void>(QTest::qWaitFor([&switcherShown] { return !switcherShown(); }, 3000));
}

} // namespace RealInput
