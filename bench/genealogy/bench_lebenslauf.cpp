// bench_lebenslauf IN.KD [--count N]
// The person-by-person computations of the record windows over a family database (only read): the
// life history with relatives and its date check, the relationship walk, the link lists of a
// person, and the event sentence of every event. Prints the time of each over every person (the
// first N with --count) and every event, with a checksum of what it computed (equal sums: two
// builds computed the same). Beside each its yardstick of the same run, printed as the ratio: the
// rows it reads for every person (or event) read by one plain query a table and hashed the same
// way (events with their list texts and the persons' relatives; the event dates and life dates;
// the parent columns; the source, note and keyword links; every event with its place's name).
#include "genealogy/ereignistext.h"
#include "genealogy/lebenslauf.h"
#include "genealogy/verknuepfung.h"
#include "genealogy/verwandtschaft.h"

#include "base/saetze/ereignis_satz.h"
#include "base/saetze/person_satz.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace ZIVIR1;

namespace {

// Opens the file read only and runs every step.
int laufen(const QString& datei, qint64 hoechstens)
{
    auto kd = db::Database::open(datei, db::Database::Options{false, true, false});
    std::vector<qint64> personen;
    Saetze::Personen::alle(*kd, [&](const Saetze::Person& p) {
        if (hoechstens < 0 || qint64(personen.size()) < hoechstens)
            personen.push_back(p.nummer);
    });
    std::vector<qint64> ereignisse;
    for (const Saetze::Ereignis& e : Saetze::Ereignisse::alle(*kd))
        ereignisse.push_back(e.nummer);
    const Ereignisarten arten;
    const qint64 start = personen.empty() ? 0 : personen.front();

    QCryptographicHash summe(QCryptographicHash::Sha1);
    auto dazu = [&](const QString& t) { summe.addData(t.toUtf8().append('\n')); };
    // The yardstick of a step: its rows read by one plain query a table, each row's columns hashed.
    const auto plain = [&](std::initializer_list<const char*> abfragen) {
        QCryptographicHash h(QCryptographicHash::Sha1);
        QElapsedTimer uhr;
        uhr.start();
        for (const char* sql : abfragen) {
            db::Statement q(*kd, sql);
            const int spalten = q.columnCount();
            while (q.step()) {
                QString z;
                for (int i = 0; i < spalten; ++i)
                    z += q.text(i) + u'|';
                h.addData(z.toUtf8().append('\n'));
            }
        }
        return double(uhr.nsecsElapsed()) / 1e6;
    };
    auto messen = [&](const char* was, size_t n, std::initializer_list<const char*> abfragen,
                      const std::function<qint64()>& lauf) {
        summe.reset();
        QElapsedTimer uhr;
        uhr.start();
        const qint64 zeilen = lauf();
        const double ms = double(uhr.nsecsElapsed()) / 1e6;
        const double p = plain(abfragen);
        std::printf("%-28s %7zu runs, %8lld rows, %7.0f ms, sum %s; plain %6.0f ms: ratio %.1f\n", was, n, qlonglong(zeilen), ms,
                    summe.result().toHex().left(12).constData(), p, ms / p);
    };
    messen("life history with relatives", personen.size(),
           {"SELECT d.Quelle, d.Ursprung, e.Counter, e.Art, e.datum_von, e.Listentext FROM Ereignis_DS d JOIN Ereignis e "
            "ON e.Counter = d.Ziel",
            "SELECT Counter, vater, mutter, listname, geburtsdatum, sterbedatum FROM Daten",
            "SELECT Quelle, Ziel, Art FROM Daten_DS"},
           [&] {
               qint64 z = 0;
               for (qint64 p : personen)
                   for (const Lebenslaufzeile& l : Lebenslauf_laden(*kd, arten, p, true)) {
                       dazu(l.schluessel + l.text + l.bild + l.satz + l.zusatz);
                       ++z;
                   }
               return z;
           });
    messen("date check", personen.size(),
           {"SELECT d.Quelle, e.Art, e.datum_von, e.datum_bis FROM Ereignis_DS d JOIN Ereignis e ON e.Counter = d.Ziel",
            "SELECT Counter, geburtsdatum, sterbedatum FROM Daten"},
           [&] {
               qint64 z = 0;
               for (qint64 p : personen)
                   for (int b : Lebenslauf_befunde(*kd, p)) {
                       dazu(QStringLiteral("%1 %2").arg(p).arg(b));
                       ++z;
                   }
               return z;
           });
    messen("relationship walk", personen.size(), {"SELECT Counter, vater, mutter, geschlecht FROM Daten"}, [&] {
        qint64 z = 0;
        Verwandtschaftsgrade grade;
        grade.n0 = 10;
        for (int i = 0; i < 30; ++i) {  // every cell names its place, so the text tells the walk's end
            grade.zeilen.emplace_back();
            for (int g = 0; g < 2; ++g)
                for (int k = 0; k < Verwandtschaftsgrade::Spalten; ++k)
                    grade.zeilen.back()[size_t(g)][size_t(k)] = QStringLiteral("%1/%2/%3").arg(i + 1).arg(g + 1).arg(k + 1);
        }
        for (qint64 p : personen) {
            const QString t = Verwandtschaft_text(*kd, grade, p, start);
            dazu(t);
            z += t.isEmpty() ? 0 : 1;
        }
        return z;
    });
    messen("link lists", personen.size(), {"SELECT * FROM Quellen_DS", "SELECT * FROM Stichwort_DS", "SELECT * FROM Adressen_DS"},
           [&] {
               qint64 z = 0;
               for (qint64 p : personen) {
                   for (const auto& l :
                        {Quellenliste_laden(*kd, p, QStringLiteral("D")), Verweisliste_laden(*kd, p, QStringLiteral("D"))})
                       for (const Verknuepfungseintrag& e : l) {
                           dazu(e.schluessel + e.text);
                           ++z;
                       }
                   for (const Listeneintrag& e : Stichwortliste_laden(*kd, p, QStringLiteral("D"))) {
                       dazu(e.text);
                       ++z;
                   }
               }
               return z;
           });
    messen("event sentences", ereignisse.size(), {"SELECT e.*, o.Name FROM Ereignis e LEFT JOIN Ort o ON o.Counter = e.Ort"},
           [&] {
               qint64 z = 0;
               for (qint64 e : ereignisse) {
                   QString ort;
                   int art = 0;
                   const QString t = Ereignistext_bilden(*kd, arten, e, 0, Modus_Ltext, ort, QString(), QString(), art);
                   dazu(t);
                   z += t.isEmpty() ? 0 : 1;
               }
               return z;
           });
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        std::fprintf(stderr, "bench_lebenslauf IN.KD [--count N]\n");
        return 2;
    }
    qint64 hoechstens = -1;
    if (const qsizetype i = a.indexOf(QStringLiteral("--count")); i > 0 && i + 1 < a.size())
        hoechstens = a[i + 1].toLongLong();
    try {
        return laufen(a[1], hoechstens);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(a[1]), qPrintable(e.text));
        return 1;
    }
}
