// Windows virtual-key codes, in which hotkeys are matched so that a binding follows the physical
// key whatever the keyboard layout.
#pragma once

class QKeyEvent;

// The Qt key code of a virtual-key code; 0 for codes outside 0 to 255.
int qtKeyFromVirtualKey(int virtualKey);

// The virtual-key code of the key that was pressed: from the physical key (XKB keycode) for the
// character keys, which change with the layout, else from the Qt key; 0 when there is none.
int virtualKeyFromKeyEvent(const QKeyEvent *event);
