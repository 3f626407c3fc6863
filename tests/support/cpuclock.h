// The processor time the test process has spent since the clock started. A bound on work (a paint,
// a layout, a search) holds on a busy machine, where the wall clock also counts other programs.
#pragma once

#include <QtGlobal>

class CpuClock
{
public:
    CpuClock();

    qint64 elapsedMs() const;

private:
    static qint64 nowNs();

    qint64 m_start;
};
