// The benchmarks' clocks: a timer's wall time and the process's processor time (user and system),
// in seconds.
#pragma once

#include <QElapsedTimer>

#include <sys/resource.h>

namespace kd_bench {

inline double sekunden(const QElapsedTimer& uhr)
{
    return double(uhr.nsecsElapsed()) / 1e9;
}

inline double cpu()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

}  // namespace kd_bench
