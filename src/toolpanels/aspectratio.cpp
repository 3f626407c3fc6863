/*
 * Width over height as a double, 1.0 when height is zero.
 */
#include "toolpanels/aspectratio.h"

AspectRatio::AspectRatio(int width, int height)
    : m_width(width)
    , m_height(height)
{}

double AspectRatio::value() const
{
    return m_height != 0 ? double(m_width) / m_height : 1.0;
}
