// The person list names over a large family database:
//   kd_bench_listnames IN.KD [MORE.KD ...]
// rebuilds the list name of every person of a copy of IN.KD, then once more finding nothing to
// change, and runs the person filter (a name pattern, a phonetic search and a birth-date window).
// Each beside its yardstick in the same run: for the rebuild, on a second copy, the rows it reads
// (name words, links, life dates) read by plain queries and the seven name columns of every row
// set to the rebuilt values by one plain statement; for the second run the same reads alone; for
// the filter its statement stepped plainly. With more files (say 10,000 and 100,000 persons) the
// growth of each from the first to the last beside that of n log n. Rebuild figures are medians of
// three runs.
#include "bench/common/uhr.h"
#include "bench/common/wachstum.h"
#include "genealogy/listenname.h"
#include "main/records/personenfilter.h"

#include "db/db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace ZIVIR1;

namespace {

using kd_bench::sekunden;

struct Messung {
    qint64 personen = 0;
    double neubau = 0, neubau_plain = 0, wieder = 0, lesen_plain = 0;
};

// The rows the rebuild reads, read plainly: every name word, every name link, every person's
// life dates; returns the time.
double plain_lesen(db::Database& kd)
{
    QElapsedTimer uhr;
    uhr.start();
    qint64 summe = 0;
    for (const char* sql : {"SELECT Counter, Namen FROM Namen", "SELECT Quelle, Ziel, Art, Stellung FROM Namen_DS",
                            "SELECT Counter, geburtsdatum, geburt_XX, ca1, sterbedatum, sterbe_XX, ca2, rowid FROM Daten"}) {
        db::Statement q(kd, sql);
        while (q.step())
            summe += q.integer(0) + q.text(1).size();
    }
    return summe >= 0 ? sekunden(uhr) : 0;
}

bool kopieren(const char* quelle, const QString& ziel)
{
    QFile::remove(ziel);
    if (QFile::copy(QString::fromLocal8Bit(quelle), ziel))
        return true;
    std::fprintf(stderr, "cannot read %s\n", quelle);
    return false;
}

bool messen_einmal(const char* quelle, const QTemporaryDir& dir, Messung& m, bool filter)
{
    const QString datei = dir.filePath(QStringLiteral("bench.KD"));
    const QString plain = dir.filePath(QStringLiteral("plain.KD"));
    if (!kopieren(quelle, datei) || !kopieren(quelle, plain))
        return false;
    {
        auto kd = db::Database::open(datei);
        m.personen = kd->scalar(QStringLiteral("SELECT COUNT(*) FROM Daten")).toInt();
        QElapsedTimer uhr;
        uhr.start();
        const int n = listennamenueberarbeiten(*kd, QStringLiteral("N.N."));
        m.neubau = sekunden(uhr);
        uhr.restart();
        listennamenueberarbeiten(*kd, QStringLiteral("N.N."));
        m.wieder = sekunden(uhr);
        if (filter)
            std::printf("%s: %d persons\n", quelle, n);
        kd->close();
    }
    {
        auto kd = db::Database::open(plain);
        db::Statement(*kd, "PRAGMA cache_size = -262144").execute();
        kd->execute(QStringLiteral("ATTACH DATABASE ?1 AS neu"), {db::Value(datei)});
        QElapsedTimer uhr;
        uhr.start();
        {
            db::Transaction t(*kd);
            plain_lesen(*kd);
            kd->execute(
                QStringLiteral("UPDATE main.Daten SET (listname, vnamen, nnamen, Geburtsname, Titel, VNSoundex, NNSoundex) = "
                               "(SELECT listname, vnamen, nnamen, Geburtsname, Titel, VNSoundex, NNSoundex FROM neu.Daten n "
                               "WHERE n.rowid = main.Daten.rowid)"));
            t.commit();
        }
        m.neubau_plain = sekunden(uhr);
        kd->execute(QStringLiteral("DETACH DATABASE neu"));
        m.lesen_plain = plain_lesen(*kd);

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
        for (const Fall& fall :
             filter ? std::vector<Fall>{{"name pattern", text}, {"phonetic", laut}, {"birth window, women", datum}}
                    : std::vector<Fall>{}) {
            uhr.restart();
            const Abfrage a = Personenfilter_abfrage(fall.f);
            auto ds = kd->openDynaset(a.sql, a.werte);
            const qint64 zeilen = ds->recordCount();
            const double t = sekunden(uhr);
            uhr.restart();
            db::Statement q(*kd, a.sql);
            for (int i = 0; i < int(a.werte.size()); ++i)
                q.bind(i + 1, a.werte[size_t(i)]);
            qint64 plain_zeilen = 0;
            while (q.step())
                ++plain_zeilen;
            const double p = sekunden(uhr);
            std::printf("  person filter, %s: %lld listed in %.3f s, plain %.3f s (%lld rows): ratio %.2f\n", fall.name,
                        static_cast<long long>(zeilen), t, p, static_cast<long long>(plain_zeilen), t / p);
        }
        kd->close();
    }
    // The rebuilt copy holds what the plain statement wrote: the same names.
    auto kd = db::Database::open(datei);
    kd->execute(QStringLiteral("ATTACH DATABASE ?1 AS plain"), {db::Value(plain)});
    const qint64 anders =
        kd->scalar(
              QStringLiteral("SELECT COUNT(*) FROM main.Daten a JOIN plain.Daten b ON a.rowid = b.rowid WHERE a.listname IS NOT "
                             "b.listname COLLATE BINARY"))
            .toInt();
    kd->close();
    if (anders == 0)
        return true;
    std::fprintf(stderr, "%s: %lld list names differ from the plain copy\n", quelle, static_cast<long long>(anders));
    return false;
}

// Medians of three runs, each on fresh copies; the filter is run in the first.
bool messen(const char* quelle, const QTemporaryDir& dir, Messung& m)
{
    std::vector<Messung> l(3);
    for (size_t i = 0; i < l.size(); ++i)
        if (!messen_einmal(quelle, dir, l[i], i == 0))
            return false;
    const auto median = [&l](double Messung::*feld) {
        std::vector<double> t;
        for (const Messung& x : l)
            t.push_back(x.*feld);
        std::sort(t.begin(), t.end());
        return t[t.size() / 2];
    };
    m.personen = l[0].personen;
    m.neubau = median(&Messung::neubau);
    m.neubau_plain = median(&Messung::neubau_plain);
    m.wieder = median(&Messung::wieder);
    m.lesen_plain = median(&Messung::lesen_plain);
    std::printf("  list names rebuilt: %.3f s, plain %.3f s: ratio %.2f\n", m.neubau, m.neubau_plain, m.neubau / m.neubau_plain);
    std::printf("  rebuilt again, nothing changed: %.3f s, the plain reads %.3f s: ratio %.2f\n", m.wieder, m.lesen_plain,
                m.wieder / m.lesen_plain);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kd_bench_listnames IN.KD [MORE.KD ...]\n");
        return 2;
    }
    std::vector<Messung> messungen;
    for (int i = 1; i < argc; ++i) {
        QTemporaryDir dir;
        Messung m;
        try {
            if (!messen(argv[i], dir, m))
                return 1;
        } catch (const db::Error& e) {
            std::fprintf(stderr, "%s: %s\n", argv[i], qPrintable(e.text));
            return 1;
        }
        messungen.push_back(m);
    }
    // The growth from the first file to the last.
    if (const Messung& a = messungen.front(), &z = messungen.back(); messungen.size() >= 2)
        std::printf("from %lld to %lld persons: the rebuild %.1f times, its plain yardstick %.1f times, the second run %.1f "
                    "times (n log n %.1f)\n",
                    static_cast<long long>(a.personen), static_cast<long long>(z.personen), z.neubau / a.neubau,
                    z.neubau_plain / a.neubau_plain, z.wieder / a.wieder, kd_bench::nlogn_wachstum(a.personen, z.personen));
    return 0;
}
