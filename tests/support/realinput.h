// Input through the X server's test extension, as a person gives it: the window manager sees it as
// the program does, with its grabs and focus rules. Positions are logical global positions of the
// test's one screen. Each call returns once the X server has taken the input; the test then waits
// for what the input should do.
#pragma once

#include <Qt>
#include <initializer_list>

class QPoint;
class QString;
class QWidget;

namespace RealInput {

// X keysyms of the keys the tests press.
constexpr quint32 keyEscape = 0xff1b;
constexpr quint32 keyReturn = 0xff0d;
constexpr quint32 keyControl = 0xffe3;
constexpr quint32 keyAlt = 0xffe9;

void moveTo(const QPoint &global);
// A press and a release with the button held as long as a person holds it.
void click(const QPoint &global, Qt::MouseButton button = Qt::LeftButton);
// Two clicks well within the double-click interval.
void doubleClick(const QPoint &global);
// Presses the button at from, moves to to in steps, and releases it there.
void drag(const QPoint &from, const QPoint &to);
// The left button goes down at the place and stays down.
void press(const QPoint &global);
// The halves of a drag a person pauses in: the left button goes down at from and the pointer
// moves to to in steps, the button held; release lets it go where the pointer is.
void pressAndMove(const QPoint &from, const QPoint &to);
void moveHeld(const QPoint &to);
void release();
// In the device pixels a mouse moves by, where a test needs a pixel that no whole logical position
// names (at a fractional display scale): the left button goes down at the pixel and stays down.
void pressAtPixel(const QPoint &device);
// Moves the pointer by the offset in device pixels from wherever it is, as a mouse does (xdotool's
// mousemove_relative), the buttons held as they are. The program handles nothing meanwhile, as
// if it were held up, until the test lets it run (rest).
void moveByPixels(const QPoint &offset);
// The device pixel the pointer is on, as the X server has it now.
QPoint pointerPixel();
// The hand rests for the time given, whatever it holds down; the program runs on meanwhile.
void rest(int ms);
// The centre of a widget, as a global position.
QPoint centreOf(const QWidget *widget);
// Presses the keys in order and releases them in reverse: a chord such as Alt+Tab. Keys are X
// keysyms (0xffe9 Alt_L, 0xff09 Tab, 0xffe3 Control_L, 0xff1b Escape, 'z').
void chord(std::initializer_list<quint32> keysyms);
// Types the letters, one key each, while the held keys (a chord's first keys) are down.
void typeHolding(std::initializer_list<quint32> held, const QString &letters);
// Alt+Tab to the window used before, as a person does it: Alt stays down until the window manager
// shows its switcher (a busy manager takes the keyboard late), then it goes up and the manager
// switches.
void switchWindow();

} // namespace RealInput
