// The anniversaries of the day over a large family database: the three lists for today, then with
// the next 30 days, each timed with the rows it lists. The shipped history and name databases of the
// program folder are used when they are there.
// kd_bench_anniversaries IN.KD [DD-MM-YYYY]   (a copy of IN.KD is opened; the day defaults to today)
// Beside each fill its yardstick of the same run: the rows the fill has to look at read by one
// plain pass each (every person's list name, every event's date); the figure is the ratio.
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

namespace {

// The yardstick: the rows the fill has to look at, read by one plain pass each: every list name
// (as its bytes) and every event's date. Returns the seconds; zeilen gets the rows read.
double plain(db::Database& kd, size_t& zeilen)
{
    QElapsedTimer uhr;
    uhr.start();
    zeilen = 0;
    qint64 summe = 0;
    for (const char* sql :
         {"SELECT rowid, listname FROM Daten WHERE listname IS NOT NULL", "SELECT Counter, datum_von FROM Ereignis"}) {
        db::Statement q(kd, sql);
        while (q.step()) {
            summe += qint64(q.utf8(1).size());
            ++zeilen;
        }
    }
    return summe >= 0 ? sekunden(uhr) : 0;
}

int messen(const DM::Offen& offen, const QDate& heute)
{
    db::Database& kd = *offen.kd;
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
        const Jahrestagliste e = Jahrestage_Ereignisse(&kd, offen.geschichteDb.get(), heute);
        const Jahrestagliste n = offen.namenDb ? Jahrestage_Namen(*offen.namenDb, heute) : Jahrestagliste{};
        const double t = sekunden(uhr);
        const double tc = cpu() - c0;
        size_t zeilen = 0;
        const double pl = plain(kd, zeilen);
        std::printf("%s: %.3f s (CPU %.3f s; persons %.3f s): %zu rows (%zu persons, %zu events, %zu name days); plain %.3f s "
                    "(%zu rows): ratio %.2f\n",
                    naechste ? "with the next 30 days" : "today", t, tc, tp, p.size() + e.size() + n.size(), p.size(), e.size(),
                    n.size(), pl, zeilen, t / pl);
    }
    return 0;
}

}  // namespace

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
    try {
        return messen(*offen, heute);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(e.text));
        return 1;
    }
}
