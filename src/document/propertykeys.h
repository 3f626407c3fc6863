// The property names of the document model's objects, spelled once for every reader and writer.
#pragma once

#include <QLatin1String>

namespace PropertyKey {

// Every object
inline constexpr QLatin1String Name("Name");
inline constexpr QLatin1String ObjectType("ObjectType");
inline constexpr QLatin1String NewObjectFlag("NewObjectFlag");

// Kind of object and the panel that edits it
inline constexpr QLatin1String DrawingType("DrawingType");
inline constexpr QLatin1String SettingType("SettingType");
inline constexpr QLatin1String ShapeType("ShapeType");

// Look of items and layers
inline constexpr QLatin1String Shadow("Shadow");
inline constexpr QLatin1String RoundedCorners("RoundedCorners");
inline constexpr QLatin1String Count("Count");
inline constexpr QLatin1String Size("Size");
inline constexpr QLatin1String Blur("Blur");
inline constexpr QLatin1String ArrowSize("ArrowSize");
inline constexpr QLatin1String Opacity("Opacity");
inline constexpr QLatin1String FillColor("FillColor");
inline constexpr QLatin1String OutlineColor("OutlineColor");
inline constexpr QLatin1String OutlineSize("OutlineSize");
inline constexpr QLatin1String ZIndex("ZIndex");

// Pictures and where they came from
inline constexpr QLatin1String Resolution("Resolution");
inline constexpr QLatin1String Image("Image");
inline constexpr QLatin1String ImageSource("ImageSource");
inline constexpr QLatin1String SourcePath("SourcePath");

// Filters
inline constexpr QLatin1String Percent("Percent");
inline constexpr QLatin1String ImageSettings("ImageSettings");
inline constexpr QLatin1String Texture("Texture");
inline constexpr QLatin1String TextureSettings("TextureSettings");
inline constexpr QLatin1String ShaderName("Shader_Name");
inline constexpr QLatin1String Category("Category");

// Text items
inline constexpr QLatin1String TextAlign("TextAlign");
inline constexpr QLatin1String TextFontWeight("TextFontWeight");
inline constexpr QLatin1String TextFontItalic("TextFontItalic");
inline constexpr QLatin1String TextStrikeOut("TextStrikeOut");
inline constexpr QLatin1String TextUnderline("TextUnderline");
inline constexpr QLatin1String TextUpper("TextUpper");
inline constexpr QLatin1String TextFontFamily("TextFontFamily");
inline constexpr QLatin1String TextLineSpacing("TextLineSpacing");
inline constexpr QLatin1String TextLetterSpacing("TextLetterSpacing");

// Layers
inline constexpr QLatin1String Strength("Strength");
inline constexpr QLatin1String BlurAllowed("BlurAllowed");
inline constexpr QLatin1String PenAllowed("PenAllowed");
inline constexpr QLatin1String FrameType("FrameType");
inline constexpr QLatin1String FramePreset("FramePreset");

// Named by the settings panels' key lists only; nothing sets them
inline constexpr QLatin1String Uuid("UUID");
inline constexpr QLatin1String BoundingRect("BoundingRect");
inline constexpr QLatin1String MatrixTransformation("MatrixTransformation");

} // namespace PropertyKey
