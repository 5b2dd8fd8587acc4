// A benchmark's memory: the resident set and its high-water mark of the process, read from
// /proc/self/status, the mark started anew where a run begins.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <cstdio>

namespace kd_bench {

// A field of /proc/self/status in MB ("VmHWM", "VmRSS"); -1 where there is none.
inline double statusMb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) {
            bool ok = false;
            const double kb = line.mid(key.size()).trimmed().split(' ').value(0).toDouble(&ok);
            return ok ? kb / 1024.0 : -1;
        }
    return -1;
}

// Starts the high-water mark anew at the present resident set (Linux 4.0 and later).
inline bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The resident set when the report's run began (MB), -1 before; laufBeginnt() sets it.
inline double& laufbeginn()
{
    static double mb = -1;
    return mb;
}

// Called where a report's run begins: the high-water mark starts anew at the resident set, so that
// the peak printed at the end is the run's own (what the program held before stays counted).
inline void laufBeginnt()
{
    resetPeak();
    laufbeginn() = statusMb("VmRSS");
}

// "peak memory X MB", with the resident set at the run's start where laufBeginnt() told it.
inline void spitzeDrucken()
{
    if (laufbeginn() >= 0)
        std::printf("  peak memory %.0f MB (%.0f MB resident when the run began)\n", statusMb("VmHWM"), laufbeginn());
    else
        std::printf("  peak memory %.0f MB\n", statusMb("VmHWM"));
}

}  // namespace kd_bench
