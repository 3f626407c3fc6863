// A button painter's size hints, measured on first use and kept until the painter's geometry is
// invalidated: measuring lays the texts out, and layouts ask for the hints often.
#pragma once

#include <optional>

#include <QSize>

#include "painting/orbbuttonpainter.h"

class OrbSizeHintCache
{
public:
    QSize sizeHint(OrbButtonPainter &painter)
    {
        if (!m_sizeHint)
            m_sizeHint = painter.sizeHint();
        return *m_sizeHint;
    }

    QSize minimumSizeHint(OrbButtonPainter &painter)
    {
        if (!m_minimumSizeHint)
            m_minimumSizeHint = painter.minimumSizeHint();
        return *m_minimumSizeHint;
    }

    void invalidate()
    {
        m_sizeHint.reset();
        m_minimumSizeHint.reset();
    }

private:
    std::optional<QSize> m_sizeHint;
    std::optional<QSize> m_minimumSizeHint;
};
