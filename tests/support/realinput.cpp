#include "support/realinput.h"

#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QTest>
#include <QVector>
#include <QWidget>
#include <algorithm>
#include <xcb/xtest.h>

#include "support/xcbconnection.h"

namespace {

// How long a person holds a button for a click, and the pause between the clicks of a
// double-click; both well inside the usual double-click interval of 400 ms.
constexpr int clickHoldMs = 90;
constexpr int doubleClickGapMs = 110;

// The test's screen starts at the origin; Qt's scale factor maps logical to device pixels.
QPoint devicePos(const QPoint &global)
{
    const double dpr = QGuiApplication::primaryScreen()->devicePixelRatio();
    return QPoint(qRound(global.x() * dpr), qRound(global.y() * dpr));
}

// Sends one fake event, which the server takes delayMs after it reaches it; returns at once.
void send(const XcbConnection &x, quint8 type, quint8 detail, const QPoint &device = QPoint(),
          quint32 delayMs = 0)
{
    xcb_test_fake_input(x.get(), type, detail, delayMs, x.root(), qint16(device.x()),
                        qint16(device.y()), 0);
    xcb_flush(x.get());
}

// Waits until the server has handled every event sent so far (a round trip).
void settle(const XcbConnection &x)
{
    XcbReply<xcb_get_input_focus_reply_t> sync(
            xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
}

// Sends one fake event and waits until the server has handled it.
void fake(const XcbConnection &x, quint8 type, quint8 detail, const QPoint &device = QPoint())
{
    send(x, type, detail, device);
    settle(x);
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

// Presses the keys in order and lets go of the released ones, in order, after a person's hold.
// The server times the hold: this process may be held up far longer on a busy machine, and a key
// held past the server's repeat delay (660 ms on Xvfb) repeats, which types a letter twice or
// moves the window manager's switcher one window further.
void pressAndRelease(const XcbConnection &x, const QVector<quint8> &pressed,
                     const QVector<quint8> &released)
{
    for (quint8 code : pressed)
        send(x, XCB_KEY_PRESS, code);
    quint32 delayMs = clickHoldMs;
    for (quint8 code : released) {
        send(x, XCB_KEY_RELEASE, code, QPoint(), delayMs);
        delayMs = 0;
    }
    // The program runs on while the keys are down.
    hold(clickHoldMs);
    settle(x);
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
    fake(x, XCB_BUTTON_PRESS, 1);
    hold(clickHoldMs / 2);
    fake(x, XCB_BUTTON_RELEASE, 1);
    hold(doubleClickGapMs);
    fake(x, XCB_BUTTON_PRESS, 1);
    hold(clickHoldMs / 2);
    fake(x, XCB_BUTTON_RELEASE, 1);
    hold(0);
}

void drag(const QPoint &from, const QPoint &to)
{
    pressAndMove(from, to);
    release();
}

void press(const QPoint &global)
{
    const XcbConnection x;
    fake(x, XCB_MOTION_NOTIFY, 0, devicePos(global));
    fake(x, XCB_BUTTON_PRESS, 1);
    hold(0);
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
    XcbReply<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(x.get(), xcb_query_pointer(x.get(), x.root()), nullptr));
    const QPoint from = pointer ? QPoint(pointer->root_x, pointer->root_y) : devicePos(to);
    const QPoint end = devicePos(to);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        fake(x, XCB_MOTION_NOTIFY, 0, from + (end - from) * i / steps);
        hold(20);
    }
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
    const XcbConnection x;
    QVector<quint8> codes;
    for (quint32 keysym : keysyms)
        codes.append(keycodeOf(x, keysym));
    pressAndRelease(x, codes, QVector<quint8>(codes.crbegin(), codes.crend()));
    hold(0);
}

void switchWindow()
{
    const XcbConnection x;
    const QVector<quint32> before = shownOverlays(x);
    const quint8 alt = keycodeOf(x, 0xffe9);
    const quint8 tab = keycodeOf(x, 0xff09);
    fake(x, XCB_KEY_PRESS, alt);
    pressAndRelease(x, {tab}, {tab});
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
