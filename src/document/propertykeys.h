// The property names of the document model's objects, spelled once for every reader and writer.
#pragma once

#include <QLatin1String>
#include <cstddef>

namespace PropertyKey {

// Sized from the literal: QLatin1String's own constructor needs a constexpr strlen.
template <std::size_t N>
constexpr QLatin1String key(const char (&text)[N])
{
    return QLatin1String(text, int(N - 1));
}

// Every object
inline constexpr QLatin1String Name = key("Name");
inline constexpr QLatin1String ObjectType = key("ObjectType");
inline constexpr QLatin1String NewObjectFlag = key("NewObjectFlag");

// Kind of object and the panel that edits it
inline constexpr QLatin1String DrawingType = key("DrawingType");
inline constexpr QLatin1String SettingType = key("SettingType");
inline constexpr QLatin1String ShapeType = key("ShapeType");

// Look of items and layers
inline constexpr QLatin1String Shadow = key("Shadow");
inline constexpr QLatin1String RoundedCorners = key("RoundedCorners");
inline constexpr QLatin1String Count = key("Count");
inline constexpr QLatin1String Size = key("Size");
inline constexpr QLatin1String Blur = key("Blur");
inline constexpr QLatin1String ArrowSize = key("ArrowSize");
inline constexpr QLatin1String Opacity = key("Opacity");
inline constexpr QLatin1String FillColor = key("FillColor");
inline constexpr QLatin1String OutlineColor = key("OutlineColor");
inline constexpr QLatin1String OutlineSize = key("OutlineSize");
inline constexpr QLatin1String ZIndex = key("ZIndex");

// Pictures and where they came from
inline constexpr QLatin1String Resolution = key("Resolution");
inline constexpr QLatin1String Image = key("Image");
inline constexpr QLatin1String ImageSource = key("ImageSource");
inline constexpr QLatin1String SourcePath = key("SourcePath");

// Filters
inline constexpr QLatin1String Percent = key("Percent");
inline constexpr QLatin1String ImageSettings = key("ImageSettings");
inline constexpr QLatin1String Texture = key("Texture");
inline constexpr QLatin1String TextureSettings = key("TextureSettings");
inline constexpr QLatin1String ShaderName = key("Shader_Name");
inline constexpr QLatin1String Category = key("Category");

// Text items
inline constexpr QLatin1String TextAlign = key("TextAlign");
inline constexpr QLatin1String TextFontWeight = key("TextFontWeight");
inline constexpr QLatin1String TextFontItalic = key("TextFontItalic");
inline constexpr QLatin1String TextStrikeOut = key("TextStrikeOut");
inline constexpr QLatin1String TextUnderline = key("TextUnderline");
inline constexpr QLatin1String TextUpper = key("TextUpper");
inline constexpr QLatin1String TextFontFamily = key("TextFontFamily");
inline constexpr QLatin1String TextLineSpacing = key("TextLineSpacing");
inline constexpr QLatin1String TextLetterSpacing = key("TextLetterSpacing");

// Layers
inline constexpr QLatin1String Strength = key("Strength");
inline constexpr QLatin1String BlurAllowed = key("BlurAllowed");
inline constexpr QLatin1String PenAllowed = key("PenAllowed");
inline constexpr QLatin1String FrameType = key("FrameType");
inline constexpr QLatin1String FramePreset = key("FramePreset");

// Named by the settings panels' key lists only; nothing sets them
inline constexpr QLatin1String Uuid = key("UUID");
inline constexpr QLatin1String BoundingRect = key("BoundingRect");
inline constexpr QLatin1String MatrixTransformation = key("MatrixTransformation");

} // namespace PropertyKey
