/*
 * Translates between Windows virtual-key codes and Qt key codes through one 256-entry table that
 * is built at compile time, and finds the virtual key of a key event. Ranges fill the letters,
 * digits, keypad digits and function keys first, then the named pairs override single codes. On
 * the xcb and wayland platforms the physical key's XKB keycode is tried first for the character
 * keys, so the result does not change with the layout. Every other key is matched back through the
 * same table by its Qt key.
 */
#include "core/virtualkeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>

namespace {

// One entry for every possible one-byte code.
constexpr int virtualKeyCount = 256;

struct VirtualKeyPair
{
    int virtualKey;
    int qtKey;
};

// The pairs are applied after the ranges, so a pair wins over any range entry for its code. A pair
// with 0 maps its code to 0 instead of Key_unknown.
constexpr VirtualKeyPair namedVirtualKeys[] = {
        {0x03, Qt::Key_Cancel},
        {0x08, Qt::Key_Backspace},
        {0x09, Qt::Key_Tab},
        {0x0C, Qt::Key_Clear},
        {0x0D, Qt::Key_Return},
        {0x10, Qt::Key_Shift},
        {0x11, Qt::Key_Control},
        {0x12, Qt::Key_Alt},
        {0x13, Qt::Key_Pause},
        {0x14, Qt::Key_CapsLock},
        {0x1B, Qt::Key_Escape},
        {0x1F, Qt::Key_Mode_switch},
        {0x20, Qt::Key_Space},
        {0x21, Qt::Key_PageUp},
        {0x22, Qt::Key_PageDown},
        {0x23, Qt::Key_End},
        {0x24, Qt::Key_Home},
        {0x25, Qt::Key_Left},
        {0x26, Qt::Key_Up},
        {0x27, Qt::Key_Right},
        {0x28, Qt::Key_Down},
        {0x29, Qt::Key_Select},
        {0x2A, Qt::Key_Printer},
        {0x2B, Qt::Key_Execute},
        {0x2C, Qt::Key_Print},
        {0x2D, Qt::Key_Insert},
        {0x2E, Qt::Key_Delete},
        {0x2F, Qt::Key_Help},
        {0x5B, Qt::Key_Meta},
        {0x5C, Qt::Key_Meta},
        {0x5D, Qt::Key_Menu},
        {0x5F, Qt::Key_Sleep},
        {0x6A, Qt::Key_Asterisk},
        {0x6B, Qt::Key_Plus},
        {0x6C, Qt::Key_Comma},
        {0x6D, Qt::Key_Minus},
        {0x6E, Qt::Key_Period},
        {0x6F, Qt::Key_Slash},
        {0x90, Qt::Key_NumLock},
        {0x91, Qt::Key_ScrollLock},
        {0x92, 0},
        {0x93, Qt::Key_Massyo},
        {0x94, Qt::Key_Touroku},
        {0x95, 0},
        {0x96, 0},
        {0xA0, Qt::Key_Shift},
        {0xA1, Qt::Key_Shift},
        {0xA2, Qt::Key_Control},
        {0xA3, Qt::Key_Control},
        {0xA4, Qt::Key_Alt},
        {0xA5, Qt::Key_Alt},
        {0xA6, Qt::Key_Back},
        {0xA7, Qt::Key_Forward},
        {0xA8, Qt::Key_Refresh},
        {0xA9, Qt::Key_Stop},
        {0xAA, Qt::Key_Search},
        {0xAB, Qt::Key_Favorites},
        {0xAC, Qt::Key_HomePage},
        {0xAD, Qt::Key_VolumeMute},
        {0xAE, Qt::Key_VolumeDown},
        {0xAF, Qt::Key_VolumeUp},
        {0xB0, Qt::Key_MediaNext},
        {0xB1, Qt::Key_MediaPrevious},
        {0xB2, Qt::Key_MediaStop},
        {0xB3, Qt::Key_MediaPlay},
        {0xB4, Qt::Key_LaunchMail},
        {0xB5, Qt::Key_LaunchMedia},
        {0xB6, Qt::Key_Launch0},
        {0xB7, Qt::Key_Launch1},
        {0xBA, Qt::Key_Colon},
        {0xBB, Qt::Key_Plus},
        {0xBC, Qt::Key_Comma},
        {0xBD, Qt::Key_Minus},
        {0xBE, Qt::Key_Period},
        {0xBF, Qt::Key_Slash},
        {0xC0, Qt::Key_AsciiTilde},
        {0xDB, Qt::Key_BracketLeft},
        {0xDC, Qt::Key_Backslash},
        {0xDD, Qt::Key_BracketRight},
        {0xDE, Qt::Key_QuoteDbl},
        {0xFA, Qt::Key_Play},
        {0xFB, Qt::Key_Zoom},
        {0xFE, Qt::Key_Clear},
        {0xFF, 0},
};

constexpr std::array<int, virtualKeyCount> makeVirtualKeyTable()
{
    std::array<int, virtualKeyCount> table{};
    // Any code that neither a range nor a pair fills stays Key_unknown.
    for (int &qtKey : table)
        qtKey = Qt::Key_unknown;
    // Qt's key codes for digits and capital letters equal their ASCII codes, so these codes map to
    // themselves.
    for (int code = '0'; code <= '9'; ++code)
        table[code] = code;
    for (int code = 'A'; code <= 'Z'; ++code)
        table[code] = code;
    // Keypad digits take the same Qt keys as the top-row digits, so the reverse lookup of Key_5
    // finds '5' and not 0x65.
    for (int digit = 0; digit < 10; ++digit)
        table[0x60 + digit] = Qt::Key_0 + digit; // numeric keypad
    // Covers F1 to F24 at codes 0x70 to 0x87.
    for (int function = 0; function < 24; ++function)
        table[0x70 + function] = Qt::Key_F1 + function;
    for (const VirtualKeyPair &pair : namedVirtualKeys)
        table[pair.virtualKey] = pair.qtKey;
    return table;
}

constexpr std::array<int, virtualKeyCount> virtualKeyTable = makeVirtualKeyTable();

struct XkbKeyPair
{
    quint32 keycode;
    int virtualKey;
};

// XKB keycodes (the Linux evdev code + 8) of the keys whose character depends on the layout,
// with the virtual key they have on a US layout.
constexpr XkbKeyPair xkbCharacterKeys[] = {
        {10, '1'},  {11, '2'},  {12, '3'},  {13, '4'},  {14, '5'},  {15, '6'},  {16, '7'},
        {17, '8'},  {18, '9'},  {19, '0'},  {20, 0xBD}, {21, 0xBB}, {24, 'Q'},  {25, 'W'},
        {26, 'E'},  {27, 'R'},  {28, 'T'},  {29, 'Y'},  {30, 'U'},  {31, 'I'},  {32, 'O'},
        {33, 'P'},  {34, 0xDB}, {35, 0xDD}, {38, 'A'},  {39, 'S'},  {40, 'D'},  {41, 'F'},
        {42, 'G'},  {43, 'H'},  {44, 'J'},  {45, 'K'},  {46, 'L'},  {47, 0xBA}, {48, 0xDE},
        {49, 0xC0}, {51, 0xDC}, {52, 'Z'},  {53, 'X'},  {54, 'C'},  {55, 'V'},  {56, 'B'},
        {57, 'N'},  {58, 'M'},  {59, 0xBC}, {60, 0xBE}, {61, 0xBF},
};

bool platformReportsXkbKeycodes()
{
    // Only these platforms are taken to report the XKB keycode as the native scan code. The prefix
    // match accepts every platform name that begins with wayland.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

int virtualKeyFromXkbKeycode(quint32 keycode)
{
    // A linear search over the listed keycodes. An unlisted keycode gives 0, which tells the
    // caller to fall back to the Qt key.
    for (const XkbKeyPair &pair : xkbCharacterKeys) {
        if (pair.keycode == keycode)
            return pair.virtualKey;
    }
    return 0;
}

int virtualKeyFromQtKey(int qtKey)
{
    // Key 0 must not reach the search, where it would find the first named code paired with 0.
    if (qtKey == 0 || qtKey == Qt::Key_unknown)
        return 0;
    // Scanning upward returns the lowest code when several codes share a Qt key: Key_Shift gives
    // 0x10 rather than 0xA0 or 0xA1, and Key_Plus gives 0x6B.
    for (int code = 0; code < virtualKeyCount; ++code) {
        if (virtualKeyTable[code] == qtKey)
            return code;
    }
    return 0;
}

} // namespace

int qtKeyFromVirtualKey(int virtualKey)
{
    // A code inside the range that nothing fills returns Key_unknown, not 0.
    return virtualKey >= 0 && virtualKey < virtualKeyCount ? virtualKeyTable[virtualKey] : 0;
}

int virtualKeyFromKeyEvent(const QKeyEvent *event)
{
    // A scan code of 0 means that none was reported, so only the Qt key is used.
    if (event->nativeScanCode() != 0 && platformReportsXkbKeycodes()) {
        // Keycode 24 gives 'Q' whatever character the layout puts on that key. Keys that are not
        // in the list fall through to the Qt key.
        if (const int virtualKey = virtualKeyFromXkbKeycode(event->nativeScanCode()))
            return virtualKey;
    }
    // The Qt key follows the layout. It is the only source for keys outside the character list and
    // on other platforms.
    return virtualKeyFromQtKey(event->key());
}
