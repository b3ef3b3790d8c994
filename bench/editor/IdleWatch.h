#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <ctime>

// When the program has finished its work: the event loop runs with the
// process almost asleep, its CPU time no longer growing.
namespace idleWatch {

inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the event loop in slices of 20 ms until that many of them in a row
// pass with the process busy for under a tenth of the time; gives the time
// since `since` at which the last busy slice ended.
inline double secondsUntilIdle(const QElapsedTimer &since, int quietSlicesNeeded)
{
    constexpr int kSliceMs = 20;
    constexpr double kBusyCpuShare = 0.1;
    double lastBusyEnd = static_cast<double>(since.nsecsElapsed()) * 1e-9;
    for (int quiet = 0; quiet < quietSlicesNeeded;) {
        const double cpuBefore = processCpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(kSliceMs, &loop, &QEventLoop::quit);
        loop.exec();
        if (processCpuSeconds() - cpuBefore > kBusyCpuShare * kSliceMs * 1e-3) {
            quiet = 0;
            lastBusyEnd = static_cast<double>(since.nsecsElapsed()) * 1e-9;
        } else {
            ++quiet;
        }
    }
    return lastBusyEnd;
}

} // namespace idleWatch
