// The person list names over a large family database: kd_bench_listnames IN.KD rebuilds the list
// name of every person of a copy of IN.KD and prints the time and the count, then the time of a
// second run that finds nothing to change, and the time of the person filter (a name pattern, a
// phonetic search and a birth-date window).
#include "bench/common/kopie.h"
#include "bench/common/uhr.h"
#include "genealogy/listenname.h"
#include "main/records/personenfilter.h"

#include "db/db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace ZIVIR1;

using kd_bench::sekunden;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QString datei;
    if (const int fehler = kd_bench::eigene_kopie(argc, argv, "kd_bench_listnames IN.KD", dir, datei))
        return fehler;
    auto kd = db::Database::open(datei);
    QElapsedTimer uhr;
    uhr.start();
    const int n = listennamenueberarbeiten(*kd, QStringLiteral("N.N."));
    std::printf("list names rebuilt: %d persons in %.3f s\n", n, sekunden(uhr));
    uhr.restart();
    listennamenueberarbeiten(*kd, QStringLiteral("N.N."));
    std::printf("rebuilt again, nothing changed: %.3f s\n", sekunden(uhr));

    using Zeile = Saetze::Personenfilter::Zeile;
    struct Fall {
        const char* name;
        Zeile f;
    };
    Zeile text;
    text.muster = QStringLiteral("Anna");
    Zeile laut;
    laut.muster = QStringLiteral("Schmidt");
    laut.soundex = true;
    Zeile datum;
    datum.geburt = true;
    datum.von = Filterdatum_tag(QStringLiteral("01-01-1800"));
    datum.bis = Filterdatum_tag(QStringLiteral("31-12-1850"));
    datum.frauen = true;
    for (const Fall& fall : {Fall{"name pattern", text}, Fall{"phonetic", laut}, Fall{"birth window, women", datum}}) {
        uhr.restart();
        const Abfrage a = Personenfilter_abfrage(fall.f);
        auto ds = kd->openDynaset(a.sql, a.werte);
        const qint64 zeilen = ds->recordCount();
        std::printf("person filter, %s: %lld listed in %.3f s\n", fall.name, static_cast<long long>(zeilen), sekunden(uhr));
    }
    kd->close();
    return 0;
}
