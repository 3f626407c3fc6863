// A width-to-height ratio of whole parts, 16:9 for instance; 1:1 by default.
#pragma once

#include <QMetaType>

class AspectRatio
{
public:
    AspectRatio() = default;
    AspectRatio(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Width over height; 1 for a ratio without height.
    double value() const;

    friend bool operator==(const AspectRatio &a, const AspectRatio &b)
    {
        return a.m_width == b.m_width && a.m_height == b.m_height;
    }
    friend bool operator!=(const AspectRatio &a, const AspectRatio &b) { return !(a == b); }
    // Only so that drop-downs can order their items by data.
    friend bool operator<(const AspectRatio &a, const AspectRatio &b)
    {
        return a.m_width != b.m_width ? a.m_width < b.m_width : a.m_height < b.m_height;
    }

private:
    int m_width = 1;
    int m_height = 1;
};

Q_DECLARE_METATYPE(AspectRatio)
