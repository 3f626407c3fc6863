// The editor's shared vocabulary of enumerations, registered with the meta-object system.
#pragma once

#include <QMetaType>
#include <QObject>

namespace Enums {
// Gives the namespace a static meta-object; every Q_ENUM_NS below depends on it, so it must stay
// ahead of the first enum.
Q_NAMESPACE

enum class Tool : int {
    // Each tool is a distinct single bit, so tools can be combined into one int mask; All is -1,
    // every bit set in two's complement, so it covers every tool bit.
    None = 0,
    Select = 1,
    Hand = 2,
    SelectionArea = 4,
    Draw = 8,
    ImageEnhancement = 16,
    SmartEraser = 32,
    AddImage = 64,
    BackgroundChange = 128,
    Retouching = 256,
    Filters = 512,
    Crop = 1024,
    Flip = 2048,
    Resize = 4096,
    Text = 8192,
    Blur = 16384,
    PhotoFrame = 32768,
    CollageMaker = 65536,
    Pen = 131072,
    All = -1
};
Q_ENUM_NS(Tool)

enum class DrawingType : int {
    // -1 marks the absence of a drawing, which leaves 0 free for the first real kind.
    NonDrawing = -1,
    ArrowDrawing = 0,
    RectangleDrawing = 1,
    EllipseDrawing = 2,
    PolygonDrawing = 3,
    StarDrawing = 4,
    ImageDrawing = 5,
    StickerDrawing = 6,
    TextDrawing = 7
};
Q_ENUM_NS(DrawingType)

enum class ShapeType : int {
    None = 0,
    CustomShape = 1,
    RectangleShape = 2,
    BoxShape = 3,
    EllipseShape = 4,
    PolygonShape = 5,
    StarShape = 6
};
Q_ENUM_NS(ShapeType)

enum class SelectionType : int {
    NonSelection = -1,
    RectangleSelection = 0,
    EllipseSelection = 1,
    MagnetSelection = 2,
    LassoSelection = 3,
    PolygonalSelection = 4
};
Q_ENUM_NS(SelectionType)

enum class ItemModification : int {
    // Single bits again, for a combined mask: None holds no bit and All, -1, holds every bit.
    None = 0,
    ItemIsSelectable = 1,
    ItemIsMovable = 2,
    ItemIsRotatable = 4,
    ItemIsResizable = 8,
    All = -1
};
Q_ENUM_NS(ItemModification)

enum class SettingsType : int {
    NonSetting = -1,
    ImageSetting = 0,
    StickerSetting = 1,
    PolygonSetting = 2,
    TextSetting = 3
};
Q_ENUM_NS(SettingsType)

enum class ImageEnhancement : int {
    Exposure = 0,
    Contrast = 1,
    Highlights = 2,
    Shadow = 3,
    Saturation = 4,
    Temperature = 5,
    Tint = 6
};
Q_ENUM_NS(ImageEnhancement)

enum class ArrowType : int { Small = 0, Medium = 1, Big = 2 };
Q_ENUM_NS(ArrowType)

enum class ImageSource : int { Path = 0, WebCam = 1, Clipboard = 2, CutOut = 3 };
Q_ENUM_NS(ImageSource)

enum class TextStyle : int {
    // Bits, so one int can hold several styles: Bold and Underline together make 1 + 4 = 5.
    Bold = 1,
    Italic = 2,
    Underline = 4,
    Strikethrough = 8,
    Uppercase = 16
};
Q_ENUM_NS(TextStyle)

enum class TextAlign : int { Left = 1, Center = 4, Right = 2, Full = 8 };
// The TextAlign values equal Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter and Qt::AlignJustify,
// which is why Center is 4 and Right is 2.
Q_ENUM_NS(TextAlign)

} // namespace Enums
