// A benchmark's own copy of the database file it is given, so that a run never writes to the
// original ("cannot read" on the error output when the copy fails), a plain copy of a file's bytes
// (a yardstick), and a copy in a folder of its own opened as the program's database, the folder
// standing for the program folder and the opening's messages not shown ("cannot open the
// database" when it fails).
#pragma once

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "sys/paths.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace kd_bench {

inline bool datenbank_kopieren(const char* quelle, const QString& ziel)
{
    if (QFile::copy(QString::fromLocal8Bit(quelle), ziel))
        return true;
    std::fprintf(stderr, "cannot read %s\n", quelle);
    return false;
}

// The copy (bench.KD in ordner, its path in datei) of the database the command line names first.
// Returns 0, or the exit code: 2 with the usage line on the error output when no file is named,
// 1 when it cannot be read.
inline int eigene_kopie(int argc, char** argv, const char* gebrauch, const QTemporaryDir& ordner, QString& datei)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s\n", gebrauch);
        return 2;
    }
    datei = ordner.filePath(QStringLiteral("bench.KD"));
    return datenbank_kopieren(argv[1], datei) ? 0 : 1;
}

// A plain copy of a file's bytes, as a file manager makes it; seconds, -1 on failure.
inline double datei_kopieren(const QString& von, const QString& nach)
{
    QElapsedTimer uhr;
    uhr.start();
    QFile ein(von), aus(nach);
    if (!ein.open(QIODevice::ReadOnly) || !aus.open(QIODevice::WriteOnly))
        return -1;
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = ein.read(puffer.data(), puffer.size());
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        if (aus.write(puffer.constData(), n) != n)
            return -1;
    }
    aus.close();
    return double(uhr.nsecsElapsed()) / 1e9;
}

// The opening of the copy; nullptr when it cannot be opened.
inline Datenbankmodul::Offen* datenbank_oeffnen(const QString& ordner, const QString& datei)
{
    Programm::zustand().programmordner = ordner;
    sys::setProgramFolder(ordner);
    Benutzer::setSkript([](const Benutzer::Frage&) { return Benutzer::Antwort{}; });
    if (Datenbankmodul::Datenbank_oeffnen_intern(ordner, datei))
        return &Datenbankmodul::offen();
    std::fprintf(stderr, "cannot open the database\n");
    return nullptr;
}

}  // namespace kd_bench
