// The first byte of a fuzz input picks the reader that gets the rest.
#pragma once

enum class ReaderKind : unsigned char {
    RecentList,
    Properties,
    Hotkeys,
    LayerItem,
    CollageItem,
    CutOutImage,
    PastedText,
    Count
};
