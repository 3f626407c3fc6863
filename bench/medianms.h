// Timing of repeated work as its median, so one slow run under load does not decide the figure.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// Median of `runs` timed calls of work, setUp running untimed before each; -1 when a call failed.
inline double medianMs(int runs, const std::function<bool()> &work,
                       const std::function<void()> &setUp = nullptr)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        if (setUp)
            setUp();
        QElapsedTimer timer;
        timer.start();
        if (!work())
            return -1;
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
