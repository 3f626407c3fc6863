// The seven values of the colour-enhancement pass, in the order its uniforms take them.
#pragma once

#include <QMetaType>

struct ImageSettings
{
    float exposure = 0.0f;
    float contrast = 0.0f;
    float saturation = 0.0f;
    float temperature = 0.0f;
    float tint = 0.0f;
    float highlights = 0.0f;
    float shadows = 0.0f;
};

inline bool operator==(const ImageSettings &a, const ImageSettings &b)
{
    return a.exposure == b.exposure && a.contrast == b.contrast && a.saturation == b.saturation &&
           a.temperature == b.temperature && a.tint == b.tint && a.highlights == b.highlights &&
           a.shadows == b.shadows;
}

inline bool operator!=(const ImageSettings &a, const ImageSettings &b)
{
    return !(a == b);
}

Q_DECLARE_METATYPE(ImageSettings)
