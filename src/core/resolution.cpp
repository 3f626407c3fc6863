/*
 * Holds a width and height with no checks on their values. isPreset compares by exact width and
 * height against a fixed list of ten screen sizes, rebuilt on each call. toString gives "1920x1080
 * px" for 1920 by 1080.
 */
#include "core/resolution.h"

Resolution::Resolution(int width, int height)
    : m_width(width)
    , m_height(height)
{}

Resolution::Resolution(const QSize &size)
    : Resolution(size.width(), size.height())
{}

QSize Resolution::toSize() const
{
    return QSize(m_width, m_height);
}

QString Resolution::toString() const
{
    return QStringLiteral("%0x%1 px").arg(m_width).arg(m_height);
}

bool Resolution::isPreset() const
{
    return presets().contains(*this);
}

QList<Resolution> Resolution::presets()
{
    return {{3840, 2160}, {2880, 1800}, {2560, 1600}, {2560, 1440}, {1920, 1080},
            {1440, 1024}, {1440, 900},  {1366, 768},  {1280, 800},  {1024, 768}};
}
