// Builds a family database of 100,000 persons with events, names and links in a temporary program
// folder, then times the opening with all record sets, the lowest free record number and a read of
// every person through one prepared statement, its columns by index and by name. Each stands
// beside its yardstick of the same run, printed as the ratio: a warm plain copy of the file (the
// opening), the highest number read by one plain query (the lowest free number), the columns read
// by index (the read by name).
//   bench_database [persons]
#include "bench/common/kopie.h"
#include "base/datenbankmodul.h"
#include "base/datensatz.h"
#include "base/programm.h"
#include "base/schema.h"
#include "base/schema_begleit.h"

#include "ini/registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Divides the nanosecond count as a double, so that fractions of a millisecond survive: 250,000 ns
// gives 0.25. The averages over many short calls depend on this.
double ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

// Fills a new file at pfad in number order: names and places first, then each person together with
// the events and links that refer to it. Every value is computed from the running number, so the
// same count of persons gives the same rows in every run.
void erzeugen(const QString& pfad, int personen)
{
    auto d = db::Database::open(pfad, db::Database::Options{false, false, true});
    Schema::anlegen(*d);
    // One transaction spans all the inserts; without it SQLite would commit each statement by
    // itself, which would dominate the time of generating.
    db::Transaction tr(*d);
    // The references below are taken as p % namen + 1 and p % orte + 1, which stay within 1..2000
    // and 1..1000 and so meet the Counters inserted here. Both loops must keep running from 1 up
    // to these bounds.
    const int namen = 2000, orte = 1000;
    for (int i = 1; i <= namen; ++i)
        d->execute(QStringLiteral(
                       "INSERT INTO Namen (Counter, Namen, Soundex, Vorkommen, Obername) VALUES (?1, ?2, ' ', '__________', 0)"),
                   {db::Value(i), db::Value(QStringLiteral("Name%1").arg(i))});
    for (int i = 1; i <= orte; ++i)
        d->execute(QStringLiteral("INSERT INTO Ort (Counter, Name, Oberort, marker) VALUES (?1, ?2, 0, 0)"),
                   {db::Value(i), db::Value(QStringLiteral("Ort %1").arg(i))});
    // Runs on over all persons and is not reset per person, as it is the Counter of the event and
    // also the Ziel of its link.
    qint64 ereignis = 0;
    for (int p = 1; p <= personen; ++p) {
        // Persons 1 and 2 have no parents (0). From 3 on, two neighbours share a pair: 3 and 4 get
        // 1 and 2, 5 and 6 get 2 and 3. Both parent numbers are below p, so their rows are already
        // there.
        const qint64 vater = p > 2 ? (p - 1) / 2 : 0, mutter = p > 2 ? (p - 1) / 2 + 1 : 0;
        // Births lie in 10000..39999. Where p is divisible by 3, tod is a date 25000 later (p = 3:
        // 10003 and 35003); otherwise it is 767011, the value that Lebt and the event loop below
        // compare with. The comparison is exact, as a double holds these whole numbers without
        // rounding.
        const double geburt = 10000 + (p % 30000), tod = p % 3 ? 767011 : geburt + 25000;
        d->execute(
            QStringLiteral("INSERT INTO Daten (Counter, vnamen, nnamen, geschlecht, geburtsdatum, geburt_XX, sterbedatum, "
                           "sterbe_XX, vater, mutter, ort, bild, referenz, listname, Lebt, marker, GUID) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, '__________', ?6, '__________', ?7, ?8, ?9, 0, 0, ?10, ?11, 0, ?12)"),
            {db::Value(p), db::Value(QStringLiteral("Vorname%1").arg(p % 500)),
             db::Value(QStringLiteral("Name%1").arg(p % namen + 1)), db::Value(p % 2 ? "M" : "W"), db::Value(geburt),
             db::Value(tod), db::Value(vater), db::Value(mutter), db::Value(p % orte + 1),
             db::Value(QStringLiteral("Name%1, Vorname%2").arg(p % namen + 1).arg(p % 500)), db::Value(tod == 767011),
             db::Value(QStringLiteral("{%1}").arg(p, 36, 10, QLatin1Char('0')))});
        // Birth and, for two in three, death: the event, its main person, the person's name words.
        for (int k = 0; k < (tod == 767011 ? 1 : 2); ++k) {
            ++ereignis;
            d->execute(QStringLiteral("INSERT INTO Ereignis (Counter, Art, datum_von, datum_von_xx, Listentext, Ort, marker) "
                                      "VALUES (?1, ?2, ?3, '__________', ?4, ?5, 0)"),
                       {db::Value(ereignis), db::Value(k ? 5 : 1), db::Value(k ? tod : geburt),
                        db::Value(QStringLiteral("Ereignis %1").arg(ereignis)), db::Value(p % orte + 1)});
            d->execute(QStringLiteral("INSERT INTO Ereignis_DS (Quelle, Ziel, Ursprung) VALUES (?1, ?2, 'd')"),
                       {db::Value(p), db::Value(ereignis)});
        }
        // The number and the text must name the same row of Namen: Counter i was given the text
        // "Name" followed by i, so person 1 gets 2 and "Name2".
        d->execute(QStringLiteral(
                       "INSERT INTO Namen_DS (Quelle, Ziel, Namen, Art, Stellung, Ursprung) VALUES (?1, ?2, ?3, ' ', 1, 'D')"),
                   {db::Value(p), db::Value(p % namen + 1), db::Value(QStringLiteral("Name%1").arg(p % namen + 1))});
        // Each even person is linked to the one just before it, whose row already exists.
        if (p % 2 == 0)
            d->execute(QStringLiteral("INSERT INTO Daten_DS (Quelle, Ziel, Art, Personart) VALUES (?1, ?2, 'E', 0)"),
                       {db::Value(p), db::Value(p - 1)});
    }
    tr.commit();
    d->close();
}

// Average time of the highest number read plainly over n calls.
double hoechsteZeit(db::Database& d, int n)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        d.scalar(QStringLiteral("SELECT MAX(Counter) FROM Daten"));
    return ms(t) / n;
}

// Average time of the lowest free number over n calls, and the number found.
std::pair<double, qint64> counterZeit(db::Database& d, const QString& tabelle, int n)
{
    // This first call stays outside the timer, so that its cost of loading pages does not enter
    // the average.
    qint64 c = Datensatz::naechster_Counter(d, tabelle);  // warm
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        c = Datensatz::naechster_Counter(d, tabelle);
    return {ms(t) / n, c};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and the lower bound turns that, like a negative
    // count, into one person.
    const int personen = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    // The folder and all the databases in it are deleted when dir goes out of scope, on each
    // return from main.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The program folder and the settings store are both pointed into the temporary folder before
    // the first database is made or opened.
    Programm::zustand().programmordner = dir.path();
    registry::setStorePath(dir.filePath(QStringLiteral("registry.ini")));
    try {
        // The companion databases are made with their schema alone and closed again; they lie in
        // the same folder that the opening is given below.
        for (auto b : {SchemaBegleit::Datenbank::Ereignis, SchemaBegleit::Datenbank::Geschichte, SchemaBegleit::Datenbank::Namen,
                       SchemaBegleit::Datenbank::Orte}) {
            auto d = db::Database::open(dir.filePath(SchemaBegleit::dateiname(b)), db::Database::Options{false, false, true});
            SchemaBegleit::anlegen(*d, b);
            d->close();
        }
        const QString kd = dir.filePath(QStringLiteral("Gross.KD"));
        QElapsedTimer t;
        t.start();
        erzeugen(kd, personen);
        std::printf("generate %d persons with events, names and links: %.0f ms\n", personen, ms(t));
        // The yardstick of the opening: the file copied once to read it into the cache, then measured.
        const QString kopie = dir.filePath(QStringLiteral("Kopie.KD"));
        double kopieren = kd_bench::datei_kopieren(kd, kopie);
        if (kopieren >= 0) {
            QFile::remove(kopie);
            // Only this second copy counts; the first one must be removed before it. The factor
            // 1000 brings the result to milliseconds, the unit of zeit (0.12 becomes 120). A
            // negative result stays negative, so the one test below catches a failure of either
            // copy.
            kopieren = kd_bench::datei_kopieren(kd, kopie) * 1000;
        }
        QFile::remove(kopie);
        if (kopieren < 0) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(kd));
            return 1;
        }

        for (int lauf = 1; lauf <= 3; ++lauf) {
            t.restart();
            const bool ok = Datenbankmodul::Datenbank_oeffnen_intern(dir.path(), QStringLiteral("Gross.KD"));
            // Taken before moveFirst, so that the step to the first person is not part of the
            // opening's time.
            const double zeit = ms(t);
            auto& o = Datenbankmodul::offen();
            o.Daten->moveFirst();
            std::printf("open with all record sets, run %d: %.1f ms (target < 1000 ms), a plain copy of the file %.1f ms: ratio "
                        "%.2f%s\n",
                        lauf, zeit, kopieren, zeit / kopieren, ok ? "" : " FAILED");
        }
        auto& o = Datenbankmodul::offen();
        std::printf("  persons %lld, events %lld, event links %lld\n",
                    static_cast<long long>(o.kd->scalar(QStringLiteral("SELECT count(*) FROM Daten")).toInt()),
                    static_cast<long long>(o.kd->scalar(QStringLiteral("SELECT count(*) FROM Ereignis")).toInt()),
                    static_cast<long long>(o.kd->scalar(QStringLiteral("SELECT count(*) FROM Ereignis_DS")).toInt()));

        // Lowest free number on 100,000 rows: no gap, gaps spread over the table, one gap near the end.
        db::Database& d = *o.kd;
        const int n = 200;
        // Measured once, on the full table, and used as the divisor of all three ratios below, so
        // they can be compared with each other.
        const double hoechste = hoechsteZeit(d, n);
        std::printf("highest Counter read plainly:                    %.3f ms\n", hoechste);
        // Persons hold 1 to personen without a gap here, so the number expected is personen + 1,
        // 100001 by default.
        auto [z0, c0] = counterZeit(d, QStringLiteral("Daten"), n);
        std::printf("lowest free Counter, %d rows, no gap:            %.3f ms -> %lld (target < 1 ms): ratio %.2f\n", personen,
                    z0, static_cast<long long>(c0), z0 / hoechste);
        // With 100,000 persons this frees 99990, the number the next measurement should print.
        d.execute(QStringLiteral("DELETE FROM Daten WHERE Counter = ?1"), {db::Value(personen - 10)});
        auto [z1, c1] = counterZeit(d, QStringLiteral("Daten"), n);
        std::printf("lowest free Counter, one gap near the end:        %.3f ms -> %lld (target < 1 ms): ratio %.2f\n", z1,
                    static_cast<long long>(c1), z1 / hoechste);
        // Frees 50, 147, 244 and so on, 1031 rows of 100,000, so the lowest free number becomes
        // 50. The earlier gap stays, which leaves 98,968 persons for the reads below.
        d.execute(QStringLiteral("DELETE FROM Daten WHERE Counter % 97 = 50"));
        auto [z2, c2] = counterZeit(d, QStringLiteral("Daten"), n);
        std::printf("lowest free Counter, a gap every 97 rows:         %.3f ms -> %lld (target < 1 ms): ratio %.2f\n", z2,
                    static_cast<long long>(c2), z2 / hoechste);

        // Every person through one prepared statement: columns by index, then by name.
        double nach_index = 0;
        // The pass by index has to come first, as its best time is the divisor of the ratio
        // printed by the pass by name.
        for (const bool namentlich : {false, true}) {
            double best = 1e9;
            qint64 summe = 0, zeilen = 0;
            for (int lauf = 0; lauf < 3; ++lauf) {
                // Prepared anew for each run and before the timer restarts, so that only stepping
                // and fetching are timed. The order of the columns here fixes the indexes 0 to 5
                // used below.
                db::Statement q(d, "SELECT Counter, nnamen, vnamen, vater, mutter, geburtsdatum FROM Daten");
                t.restart();
                // Reset per run, so that the printed sum and row count belong to one run and not
                // to three.
                summe = zeilen = 0;
                while (q.step()) {
                    // Both branches must fetch the same six columns, texts counted by their
                    // length; the two printed sums then agree, which shows that both ways read the
                    // same data.
                    if (namentlich)
                        summe += q.integer("Counter") + q.text("nnamen").size() + q.text("vnamen").size() + q.integer("vater") +
                                 q.integer("mutter") + qint64(q.real("geburtsdatum"));
                    else
                        summe +=
                            q.integer(0) + q.text(1).size() + q.text(2).size() + q.integer(3) + q.integer(4) + qint64(q.real(5));
                    ++zeilen;
                }
                // The fastest of the three runs is kept, which leaves out delays from other load
                // on the machine.
                best = std::min(best, ms(t));
            }
            // best is in milliseconds, hence the factor 1e6 for nanoseconds per row: 50 ms over
            // 98,968 rows is about 505 ns.
            std::printf("read %lld persons, six columns by %s: %.1f ms (%.0f ns per row, sum %lld)",
                        static_cast<long long>(zeilen), namentlich ? "name " : "index", best, best * 1e6 / double(zeilen),
                        static_cast<long long>(summe));
            if (namentlich)
                std::printf(": ratio %.2f to the read by index", best / nach_index);
            else
                nach_index = best;
            std::printf("\n");
        }
        // Closes the databases before dir removes their files at the end of main.
        o.schliessen();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "error %d: %s\n", e.number, qPrintable(e.text));
        return 1;
    }
    return 0;
}
