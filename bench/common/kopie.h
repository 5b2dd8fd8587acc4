// A benchmark's own copy of the database file it is given, so that a run never writes to the
// original; "cannot read" on the error output when the copy fails.
#pragma once

#include <QFile>
#include <QString>

#include <cstdio>

namespace kd_bench {

inline bool datenbank_kopieren(const char* quelle, const QString& ziel)
{
    if (QFile::copy(QString::fromLocal8Bit(quelle), ziel))
        return true;
    std::fprintf(stderr, "cannot read %s\n", quelle);
    return false;
}

}  // namespace kd_bench
