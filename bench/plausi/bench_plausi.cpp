// The plausibility checks over a large family database: kd_bench_plausi IN.KD runs each of the
// seventeen checks on a copy of IN.KD without a window and prints its time and its number of
// findings, then the total.
#include "main/pruefung/pruefungen.h"

#include "base/programm.h"

#include "db/db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Pruefung;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kd_bench_plausi IN.KD\n");
        return 2;
    }
    QTemporaryDir dir;
    Programm::zustand().programmordner = dir.path();
    const QString datei = dir.filePath(QStringLiteral("bench.KD"));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), datei)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    auto kd = db::Database::open(datei);
    const qint64 personen = kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt();
    const qint64 proband = kd->scalar(QStringLiteral("SELECT MIN(Counter) FROM Daten")).toInt();
    std::printf("%lld persons, %lld events\n", personen, kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis")).toInt());
    double gesamt = 0;
    for (const Pruefungseintrag& e : Pruefungstabelle()) {
        Ergebnisbaum baum;
        Bericht b(baum, {}, dir.filePath(QStringLiteral("bench.INI")), false);
        b.proband = proband;
        b.anstehender_titel = Titelschluessel(e.nummer / 10 * 10);
        b.anstehende_pruefung = Pruefschluessel(e.nummer);
        QElapsedTimer uhr;
        uhr.start();
        e.funktion(*kd, b);
        const double s = double(uhr.nsecsElapsed()) / 1e9;
        gesamt += s;
        const size_t funde = baum.knoten.size() >= 2 ? baum.knoten.size() - 2 : 0;
        std::printf("%d %-45s %8.3f s %8zu findings\n", e.nummer, e.name, s, funde);
    }
    std::printf("all checks: %.3f s\n", gesamt);
    return 0;
}
