// The anniversaries of the day over a large family database: the three lists for today, then with
// the next 30 days, each timed with the rows it lists. The shipped history and name databases of the
// program folder are used when they are there.
// kd_bench_anniversaries IN.KD [DD-MM-YYYY]   (a copy of IN.KD is opened; the day defaults to today)
#include "bench/common/kopie.h"
#include "bench/common/programmordner.h"
#include "bench/common/uhr.h"
#include "main/reference/jahrestage.h"

#include "base/benutzer.h"
#include "base/datenbankmodul.h"
#include "base/programm.h"
#include "db/db.h"
#include "sys/paths.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace ZIVIR1;
namespace DM = Datenbankmodul;

using kd_bench::cpu;
using kd_bench::sekunden;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QString datei;
    if (const int fehler = kd_bench::eigene_kopie(argc, argv, "kd_bench_anniversaries IN.KD [DD-MM-YYYY]", dir, datei))
        return fehler;
    for (const char* n : {"Geschichte.mdb", "namen.mdb", "Ereignis.mdb"})
        QFile::copy(kd_bench::programmordner() + u'/' + QLatin1String(n), dir.filePath(QLatin1String(n)));
    const QDate heute =
        argc > 2 ? QDate::fromString(QString::fromLocal8Bit(argv[2]), QStringLiteral("dd-MM-yyyy")) : QDate::currentDate();
    if (!heute.isValid()) {
        std::fprintf(stderr, "the day is no date: %s\n", argv[2]);
        return 2;
    }
    const DM::Offen* offen = kd_bench::datenbank_oeffnen(dir.path(), QStringLiteral("bench.KD"));
    if (!offen)
        return 1;
    db::Database& kd = *offen->kd;
    const qint64 personen = kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt();
    const qint64 ereignisse = kd.scalar(QStringLiteral("SELECT COUNT(*) FROM Ereignis")).toInt();
    std::printf("%lld persons, %lld events, day %s\n", static_cast<long long>(personen), static_cast<long long>(ereignisse),
                qPrintable(heute.toString(QStringLiteral("dd.MM.yyyy"))));

    for (const bool naechste : {false, true}) {
        QElapsedTimer uhr;
        uhr.start();
        const double c0 = cpu();
        // As the window fills them on activation: persons, events, name days.
        const Jahrestagliste p = Jahrestage_Personen(kd, heute, false, naechste, 80);
        const double tp = sekunden(uhr);
        const Jahrestagliste e = Jahrestage_Ereignisse(&kd, offen->geschichteDb.get(), heute);
        const Jahrestagliste n = offen->namenDb ? Jahrestage_Namen(*offen->namenDb, heute) : Jahrestagliste{};
        std::printf("%s: %.3f s (CPU %.3f s; persons %.3f s): %zu rows (%zu persons, %zu events, %zu name days)\n",
                    naechste ? "with the next 30 days" : "today", sekunden(uhr), cpu() - c0, tp, p.size() + e.size() + n.size(),
                    p.size(), e.size(), n.size());
    }
    return 0;
}
